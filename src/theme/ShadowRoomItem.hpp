#pragma once
// A layout item for a widget that keeps room around what it draws for its shadow (a capsule
// button, say). The layout sees only the drawn shape: it is sized and aligned like any other
// control, and the room hangs outside the item into whatever lies around it (usually the
// margin of a sheet), so the shape lines up with the content's edges rather than the room.
#include <QMargins>
#include <QWidgetItem>

class QBoxLayout;

namespace stackyard {

class ShadowRoomItem : public QWidgetItem {
public:
    // `room` is the space between the widget's edges and its drawn shape.
    ShadowRoomItem(QWidget* widget, QMargins room);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    QRect geometry() const override;
    void setGeometry(const QRect& rect) override;

    // Adds `widget` to `layout` in such an item; the widget becomes a child of the layout's
    // widget when it has one, as QLayout::addWidget does.
    static void add(QBoxLayout* layout, QWidget* widget, QMargins room);

private:
    QMargins room_;
};

}  // namespace stackyard
