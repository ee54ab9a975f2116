#include "sheets/ModifierKeyMonitor.hpp"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include "platform/qt/QtKeyEvents.hpp"

namespace stackyard {

namespace {

// A key event goes first to the focus widget of its window, then up its parents while
// ignored; the monitor acts on that first delivery only.
bool isFirstReceiver(const QWidget* widget) {
    if (const QWidget* grabber = QWidget::keyboardGrabber()) return widget == grabber;
    const QWidget* focus = widget->window()->focusWidget();
    return focus ? widget == focus : widget == widget->window();
}

}  // namespace

ModifierKeyMonitor::ModifierKeyMonitor(QWidget* host, ModifierKeyCallbacks callbacks, std::function<bool()> composing)
    : QObject(host), host_(host), callbacks_(std::move(callbacks)), composing_(std::move(composing)) {
    if (!qApp) return;
    qApp->installEventFilter(this);
    monitoring_ = true;
    timer_.setInterval(1000 / 30);
    connect(&timer_, &QTimer::timeout, this, &ModifierKeyMonitor::poll);
    timer_.start();
    poll();
}

ModifierKeyMonitor::~ModifierKeyMonitor() { stop(); }

void ModifierKeyMonitor::stop() {
    if (!monitoring_) return;
    if (qApp) qApp->removeEventFilter(this);
    timer_.stop();
    monitoring_ = false;
}

void ModifierKeyMonitor::publishQtModifiers(std::uint32_t qtModifiers) {
    publisher_.publish(keyComboFromModifierFlags(qtModifiers), callbacks_);
}

void ModifierKeyMonitor::poll() {
    if (!monitoring_) return;
    publishQtModifiers(static_cast<std::uint32_t>(QGuiApplication::queryKeyboardModifiers().toInt()));
}

bool ModifierKeyMonitor::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!host_) return false;
    if (type == QEvent::WindowActivate && watched == host_->window()) {
        poll();
        return false;
    }
    if (type == QEvent::WindowDeactivate && watched == host_->window()) {
        // Keys let go while another window has the keyboard are never reported to this one.
        publishQtModifiers(0);
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !isFirstReceiver(widget) || !host_->isEnabled()) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const bool inHostWindow = widget->window() == host_->window();

    if (type != QEvent::ShortcutOverride && inHostWindow)
        publishQtModifiers(modifiersAfterKey(keyEvent->key(), type == QEvent::KeyPress,
                                             static_cast<std::uint32_t>(keyEvent->modifiers().toInt())));
    if (type == QEvent::KeyRelease) return false;

    // A press first comes as a shortcut check: the sheet sees the key there, before the
    // window's shortcuts; the press that follows is not offered again.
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
                                .isKeyUp = false,
                                .isAutoRepeat = press.isAutoRepeat,
                                .window = widget->window()};
    const bool composing = composing_ && composing_();
    const bool handled = routeModifierMonitorKey(key, host_->window(), composing, callbacks_);
    if (type != QEvent::ShortcutOverride) return handled;
    offered_ = OfferedPress{.qtKey = keyEvent->key(), .timestamp = keyEvent->timestamp(), .handled = handled};
    if (handled) event->accept();
    return handled;
}

}  // namespace stackyard
