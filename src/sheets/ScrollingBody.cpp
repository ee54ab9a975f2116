#include "sheets/ScrollingBody.hpp"

#include <QApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace stackyard {

ScrollingBody::ScrollingBody(QWidget* content, int width, QWidget* parent) : QScrollArea(parent), contentWidth_(width) {
    setObjectName("scrollingBody");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    // The bar lies beside the content, in the sheet's margin, so that the rows keep their width
    // whether it shows or not.
    setFixedWidth(width + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar()));
    // It gives way when the sheet is held shorter; a taller sheet leaves the room below it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    setWidget(content);
    content->installEventFilter(this);
    fitContent();
    keepFocusInView(this);
}

int ScrollingBody::contentHeight(int width) const {
    const QWidget* content = widget();
    if (!content) return 0;
    return content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
}

QSize ScrollingBody::sizeHint() const { return {width(), contentHeight(contentWidth_)}; }

// The content keeps its width and its whole height (a scroll area left to size it would squash
// it to its least height before scrolling).
void ScrollingBody::fitContent() {
    if (QWidget* content = widget()) content->resize(contentWidth_, contentHeight(contentWidth_));
}

// Also told of every new size of the viewport (a scroll bar that came or went).
void ScrollingBody::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    fitContent();
}

QSize ScrollingBody::minimumSizeHint() const {
    return {width(), std::min(sizeHint().height(), 4 * fontMetrics().height())};
}

// The content's rows changed (a section opened, a text wrapped): so did the body's height.
bool ScrollingBody::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        fitContent();
    }
    return QScrollArea::eventFilter(watched, event);
}

void ScrollingBody::scrollToShowWhole(QScrollArea* area, const QWidget* child) {
    // Not QScrollArea::ensureWidgetVisible, which shows only the caret of a text field.
    const QRect shown(child->mapTo(area->widget(), QPoint(0, 0)), child->size());
    QScrollBar* bar = area->verticalScrollBar();
    const int room = area->viewport()->height();
    const int top = shown.top() - focusMargin, bottom = shown.bottom() + 1 + focusMargin;
    if (bottom - bar->value() > room) bar->setValue(bottom - room);
    if (top < bar->value()) bar->setValue(top);  // a control taller than the room shows its top
}

void ScrollingBody::keepFocusInView(QScrollArea* area) {
    const auto inside = [area](const QWidget* focus) {
        return focus && area->widget() && area->widget()->isAncestorOf(focus);
    };
    connect(qApp, &QApplication::focusChanged, area, [area, inside](QWidget*, QWidget* now) {
        if (!inside(now)) return;
        // On the next turn: a control made anew and focused at once is placed by then.
        QTimer::singleShot(0, area, [area, inside] {
            if (QWidget* focus = QApplication::focusWidget(); inside(focus)) scrollToShowWhole(area, focus);
        });
    });
}

}  // namespace stackyard
