/*
 * Adapts WrappingHStack to Qt's layout interface. Qt asks for heightForWidth or a size hint, then
 * calls setGeometry with the final rectangle; each call collects the item sizes afresh and runs
 * them through the same stack. Hidden items take no room, and both itemSizes and setGeometry must
 * skip them in the same way.
 */
#include "theme/WrappingRowLayout.hpp"

#include <QWidget>

#include <cmath>

namespace stackyard {

WrappingRowLayout::WrappingRowLayout(double spacing, double lineSpacing, QWidget* parent)
    : QLayout(parent), stack_{.spacing = spacing, .lineSpacing = lineSpacing} {
    // The measuring and placing below take no account of margins, so the style's default ones are
    // cleared.
    setContentsMargins(0, 0, 0, 0);
}

// QLayout leaves its items to the subclass. takeAt returns null once the list is empty, which ends
// the loop.
WrappingRowLayout::~WrappingRowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void WrappingRowLayout::addItem(QLayoutItem* item) { items_.append(item); }

// Qt walks a layout by raising the index until it gets null, so an index out of range is a normal
// call.
QLayoutItem* WrappingRowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* WrappingRowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

std::vector<SizeF> WrappingRowLayout::itemSizes() const {
    std::vector<SizeF> sizes;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        sizes.push_back({static_cast<double>(hint.width()), static_cast<double>(hint.height())});
    }
    return sizes;
}

int WrappingRowLayout::heightForWidth(int width) const {
    return static_cast<int>(std::ceil(stack_.measure(static_cast<double>(width), itemSizes()).height));
}

QSize WrappingRowLayout::sizeHint() const {
    // An open width never wraps, so the preferred size is one single row.
    const SizeF size = stack_.measure(std::nullopt, itemSizes());
    return {static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height))};
}

QSize WrappingRowLayout::minimumSize() const {
    QSize widest;
    // The narrowest useful width is that of the widest item, with one item to a row. The height is
    // only the tallest item's; heightForWidth supplies the height of the wrapped rows.
    for (const QLayoutItem* item : items_) widest = widest.expandedTo(item->sizeHint());
    return {widest.width(), widest.height()};
}

void WrappingRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const auto frames = stack_.place({static_cast<double>(rect.x()), static_cast<double>(rect.y()),
                                      static_cast<double>(rect.width()), static_cast<double>(rect.height())},
                                     itemSizes());
    std::size_t next = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        // Frames exist only for the items that are not empty, so they need a counter of their own.
        // With the second of three items hidden, the third takes frame 1.
        const RectF& f = frames[next++];
        item->setGeometry(QRect(static_cast<int>(std::lround(f.x)), static_cast<int>(std::lround(f.y)),
                                static_cast<int>(f.width), static_cast<int>(f.height)));
    }
}

}  // namespace stackyard
