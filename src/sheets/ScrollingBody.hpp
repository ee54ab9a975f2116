#pragma once
// The middle of a sheet that may be held shorter than its content (a large interface scale in
// a small panel): its rows scroll under the kit's thin bar while the header and the buttons
// around it stay where they are. As tall as its content while the room allows, never taller;
// a control inside it that takes the focus (by Tab or the arrow keys) is scrolled into view.
#include <QScrollArea>

namespace stackyard {

class ScrollingBody : public QScrollArea {
    Q_OBJECT
public:
    // Takes `content` over, at the sheet's fixed content `width`; the body is wider by the
    // scroll bar (the kit's thin one), which lies in the sheet's margin beside it. The body has no frame and no fill
    // of its own (the sheet shows through) and scrolls only up and down.
    ScrollingBody(QWidget* content, int width, QWidget* parent = nullptr);

    // The content's whole height at the body's width. Not a height-for-width to the layouts
    // around it: those would hold it at that height, where it has to give way.
    QSize sizeHint() const override;
    // A few lines: the header and the footer keep their room first.
    QSize minimumSizeHint() const override;

    // Scrolls `area` so that a control inside it that takes the focus is shown whole, whichever
    // way the focus came.
    static void keepFocusInView(QScrollArea* area);
    // Scrolls `area` (the least it can) to show `child`, a control inside it, whole.
    static void scrollToShowWhole(QScrollArea* area, const QWidget* child);

    // The room kept between a control scrolled into view and the body's edge.
    static constexpr int focusMargin = 8;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int contentHeight(int width) const;
    void fitContent();

    int contentWidth_;
};

}  // namespace stackyard
