#pragma once
// The opener menu of the New Project sheet: a card headed "CREATE & OPEN IN" listing every
// open key with its application, then the applications without a key. A click on a row hands
// its index to the owner; the highlighted row is drawn prominent and kept in view.
#include <functional>
#include <optional>
#include <vector>

#include "sheets/NewProjectOpener.hpp"
#include "theme/KitWidget.hpp"

class QScrollArea;

namespace stackyard {

class MenuRowView;

class OpenerMenuCard : public KitWidget {
    Q_OBJECT
public:
    OpenerMenuCard(std::function<void(int)> onChoose, QWidget* parent = nullptr);
    void setContent(std::vector<NewProjectOpener::MenuItem> items, std::optional<int> highlighted, bool enabled);
    const std::vector<MenuRowView*>& rows() const { return rows_; }
    QScrollArea* rowsArea() const { return scroll_; }
    // The fade over the rows' bottom edge, shown while more rows lie below.
    QWidget* fade() const { return fade_; }
    // The card's height when it is given at most `available`.
    int heightFor(int available) const;
    bool scrolls() const;

    static constexpr double cardWidth = 232;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double headerHeight() const;
    double footerHeight() const;
    int rowsHeight() const;
    void scrollToHighlight();
    int fadeHeight() const;
    void showFadeWhileMoreBelow();

    std::function<void(int)> onChoose_;
    std::vector<NewProjectOpener::MenuItem> items_;
    std::optional<int> highlighted_;
    bool enabled_ = true;
    QScrollArea* scroll_;
    QWidget* column_;
    QWidget* fade_;
    std::vector<MenuRowView*> rows_;
};

}  // namespace stackyard
