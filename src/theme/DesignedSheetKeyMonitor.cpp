#include "theme/DesignedSheetKeyMonitor.hpp"

#include <QApplication>
#include <QKeyEvent>

#include "platform/qt/QtKeyEvents.hpp"

namespace stackyard {

namespace {

// A key event is delivered first to the focus widget of its window (or the window when
// nothing there has focus) and then, while ignored, to each parent in turn; the monitor acts
// on that first delivery only.
bool isFirstReceiver(const QWidget* widget) {
    const QWidget* window = widget->window();
    if (const QWidget* grabber = QWidget::keyboardGrabber()) return widget == grabber;
    const QWidget* focus = window->focusWidget();
    return focus ? widget == focus : widget == window;
}

}  // namespace

DesignedSheetKeyMonitor::DesignedSheetKeyMonitor(QWidget* host, SheetKeyCallback onKey)
    : QObject(host), host_(host), onKey_(std::move(onKey)) {
    if (qApp) {
        qApp->installEventFilter(this);
        active_ = true;
    }
}

DesignedSheetKeyMonitor::~DesignedSheetKeyMonitor() { remove(); }

void DesignedSheetKeyMonitor::remove() {
    if (!active_) return;
    if (qApp) qApp->removeEventFilter(this);
    active_ = false;
}

bool DesignedSheetKeyMonitor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !isFirstReceiver(widget)) return false;
    const KeyPress press = keyPressFromEvent(*static_cast<QKeyEvent*>(event));
    if (!press.macKeyCode) return false;
    const MonitoredKeyEvent key{.macKeyCode = *press.macKeyCode,
                                .qtModifiers = press.qtModifiers,
                                .isKeyUp = press.isKeyUp,
                                .isAutoRepeat = press.isAutoRepeat,
                                .window = widget->window()};
    const QWidget* hostWindow = host_ ? host_->window() : nullptr;
    return routeSheetKey(key, hostWindow, onKey_);
}

}  // namespace stackyard
