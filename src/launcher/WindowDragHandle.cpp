#include "launcher/WindowDragHandle.hpp"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

namespace stackyard {

WindowDragHandle::WindowDragHandle(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void WindowDragHandle::setHandleEnabled(bool enabled) {
    enabled_ = enabled;
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    if (!enabled) drag_.reset();
}

void WindowDragHandle::mousePressEvent(QMouseEvent* event) {
    if (!enabled_ || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    event->accept();
    QWidget* top = window();
    // On X11 the handle follows the pointer itself: a move the window manager runs holds the
    // keyboard away from the panel for its whole length, and openbox starts none on request.
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    if (!x11 && top->windowHandle() && top->windowHandle()->startSystemMove()) {
        emit systemMoveStarted();
        return;
    }
    drag_ = std::pair{event->globalPosition(), top->pos()};
}

void WindowDragHandle::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_) return QWidget::mouseMoveEvent(event);
    event->accept();
    const QPointF moved = event->globalPosition() - drag_->first;
    window()->move(drag_->second + moved.toPoint());
}

void WindowDragHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (!drag_) return QWidget::mouseReleaseEvent(event);
    event->accept();
    drag_.reset();
}

}  // namespace stackyard
