#pragma once
// One anchored card of the Edit Location sheet: a header over its rows (template rows,
// designed menu rows and separator lines). The rows scroll when the card is given less room
// than they need, keep the highlighted row in view and fade at the bottom edge. A click on a
// row hands its choice index to the owner; the owner draws the card's background.
#include <functional>
#include <optional>
#include <vector>

#include "sheets/EditRootSheet.hpp"
#include "theme/KitWidget.hpp"

class QScrollArea;

namespace stackyard {

class EditRootSheetCardView : public KitWidget {
    Q_OBJECT
public:
    // `width` before the UI scale; a row that needs more room widens the card up to `maxWidth`.
    EditRootSheetCardView(QString header, double width, double maxWidth,
                          const std::vector<EditRootSheet::CardRow>& rows, std::optional<int> highlighted,
                          const std::function<void(int)>& onChoose, QWidget* parent = nullptr);

    // The card's height when it is given at most `available`.
    int heightFor(int available) const;
    bool scrolls() const;
    // The row of a choice index (named "row-<index>"), when the card has one.
    QWidget* rowWidget(int index) const;
    // Words each with an initial capital: how the header is read out.
    static QString capitalized(const QString& header);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;  // a click on the card is not a click beside it

private:
    double headerHeight() const;
    int rowsHeight() const;
    void scrollToHighlight();

    QString header_;
    std::optional<int> highlighted_;
    QScrollArea* scroll_;
    QWidget* column_;
    QWidget* fade_;
    std::vector<QWidget*> rows_;  // every line, separators included
};

}  // namespace stackyard
