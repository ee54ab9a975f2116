#pragma once
// One row of a designed menu: badge or symbol, title, then an optional colour dot, key chip
// and chevron, on a rounded highlight when prominent, hovered or highlighted.
#include <QAbstractButton>

#include <functional>

#include "theme/MenuEntry.hpp"
#include "theme/Tokens.hpp"

class QPainter;

namespace stackyard {

class MenuRowView : public QAbstractButton {
    Q_OBJECT
public:
    MenuRowView(MenuEntry entry, bool highlighted, std::function<void()> action, std::function<void(bool)> onHover,
                QWidget* parent = nullptr);

    const MenuEntry& entry() const { return entry_; }
    void setHighlighted(bool highlighted);
    bool hovering() const { return hovering_; }
    QSize sizeHint() const override;

    // A row's measures, which the menus the kit's style draws share.
    static constexpr double outerMargin = 5, innerMargin = 9, spacing = 8, cornerRadius = 7, badgeSize = 20;
    // The title ends at least this far before the first trailing item.
    static constexpr double titleReserve = spacing + 10;
    static QFont titleFont(bool prominent, double scale, double dpiY);
    // The highlight of a hovered or chosen row.
    static Color highlightColor(const Tokens& tokens) { return tokens.accentSoft().withOpacity(0.8); }

    static double rowHeight(const Tokens& tokens, double scale, double dpiY);
    // Where the title may be drawn in a row: after the badge or symbol, ending 26 points before
    // the first trailing item (the stack's spacing, its spacer of at least 10, the spacing).
    static QRectF titleRect(const QRectF& row, const MenuEntry& entry, const Tokens& tokens, double scale, double dpiY);
    static void paint(QPainter& painter, const QRectF& row, const MenuEntry& entry, bool highlighted, bool hovering,
                      const Tokens& tokens, double scale, double dpiY);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    MenuEntry entry_;
    bool highlighted_;
    bool hovering_ = false;
    std::function<void(bool)> onHover_;
};

}  // namespace stackyard
