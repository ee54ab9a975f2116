/*
 * Translates between two sizes of one widget: the full one Qt gives it and the smaller drawn shape
 * the layout works with. Sizes and geometry reported to the layout have the room taken off, and
 * setGeometry adds it back.
 */
#include "theme/ShadowRoomItem.hpp"

#include <QBoxLayout>
#include <QWidget>

namespace stackyard {

ShadowRoomItem::ShadowRoomItem(QWidget* widget, QMargins room) : QWidgetItem(widget), room_(room) {}

// Kept from going negative when the room exceeds the hint, as with an empty item, whose hint is
// zero.
QSize ShadowRoomItem::sizeHint() const { return QWidgetItem::sizeHint().shrunkBy(room_).expandedTo({0, 0}); }

QSize ShadowRoomItem::minimumSize() const { return QWidgetItem::minimumSize().shrunkBy(room_).expandedTo({0, 0}); }

QSize ShadowRoomItem::maximumSize() const {
    const QSize most = QWidgetItem::maximumSize();
    // An unbounded side stays unbounded.
    return {
        most.width() >= QLAYOUTSIZE_MAX ? most.width() : std::max(0, most.width() - room_.left() - room_.right()),
        most.height() >= QLAYOUTSIZE_MAX ? most.height() : std::max(0, most.height() - room_.top() - room_.bottom())};
}

QRect ShadowRoomItem::geometry() const { return QWidgetItem::geometry().marginsRemoved(room_); }

void ShadowRoomItem::setGeometry(const QRect& rect) {
    if (isEmpty()) return;
    // As any widget item: the whole cell up to the widget's largest size, its hinted size
    // along an aligned direction, centred in the cell unless aligned.
    const QSize hint = sizeHint().expandedTo(minimumSize());
    QSize size = rect.size().boundedTo(maximumSize());
    if (alignment() & Qt::AlignHorizontal_Mask) size.setWidth(std::min(size.width(), hint.width()));
    if (alignment() & Qt::AlignVertical_Mask) size.setHeight(std::min(size.height(), hint.height()));
    int x = rect.x() + (rect.width() - size.width()) / 2;
    int y = rect.y() + (rect.height() - size.height()) / 2;
    if (alignment() & Qt::AlignLeft) x = rect.x();
    // QRect::right() is x + width - 1, hence the 1. In a cell 200 wide from x 0, a shape 100 wide
    // lands at 100; with 10 of room each side the widget then spans 90 to 210, past the cell.
    if (alignment() & Qt::AlignRight) x = rect.right() + 1 - size.width();
    if (alignment() & Qt::AlignTop) y = rect.y();
    if (alignment() & Qt::AlignBottom) y = rect.bottom() + 1 - size.height();
    widget()->setGeometry(QRect(QPoint(x, y), size).marginsAdded(room_));
}

void ShadowRoomItem::add(QBoxLayout* layout, QWidget* widget, QMargins room) {
    if (QWidget* owner = layout->parentWidget(); owner && widget->parentWidget() != owner) widget->setParent(owner);
    // The layout takes ownership of the item and deletes it.
    layout->addItem(new ShadowRoomItem(widget, room));
}

}  // namespace stackyard
