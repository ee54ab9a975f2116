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
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    if (suspended_) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !isFirstReceiver(widget)) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);

    // A press first comes as a shortcut check: the sheet is offered the key there, before the
    // window's shortcuts. A key it takes overrides them and its press is swallowed; a key it
    // declines may still run a shortcut, or reaches the focused control without a second offer.
    if (type == QEvent::KeyPress && offered_ && offered_->qtKey == keyEvent->key() &&
        offered_->timestamp == keyEvent->timestamp()) {
        const bool handled = offered_->handled;
        offered_.reset();
        return handled;
    }
    const KeyPress press = keyPressFromEvent(*keyEvent);
    if (!press.macKeyCode) return false;
    const MonitoredKeyEvent key{.macKeyCode = *press.macKeyCode,
                                .qtModifiers = press.qtModifiers,
                                .isKeyUp = type == QEvent::KeyRelease,
                                .isAutoRepeat = press.isAutoRepeat,
                                .window = widget->window()};
    const QWidget* hostWindow = host_ ? host_->window() : nullptr;
    bool wasOffered = false;
    const SheetKeyCallback offer = [&](SheetKey sheetKey, bool isRepeat, bool isKeyUp) {
        wasOffered = true;
        return onKey_ && onKey_(sheetKey, isRepeat, isKeyUp);
    };
    const bool handled = routeSheetKey(key, hostWindow, offer);
    if (type != QEvent::ShortcutOverride) return handled;
    offered_.reset();
    if (!wasOffered) return false;
    offered_ = OfferedPress{.qtKey = keyEvent->key(), .timestamp = keyEvent->timestamp(), .handled = handled};
    if (handled) event->accept();  // no shortcut takes it; the press follows and is swallowed
    return handled;
}

}  // namespace stackyard
