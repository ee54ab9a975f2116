/*
 * Filters key events for the whole application, picks the first delivery of each and translates it
 * into a TourKeyEvent for the router. The router's answer becomes the filter's result, and true
 * stops Qt from delivering the event further.
 */
#include "tour/TourKeyMonitor.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "platform/qt/QtKeyEvents.hpp"

namespace stackyard {
namespace {

bool isModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R: return true;
        default: return false;
    }
}

// A key event passes the filter once for each widget it propagates to: it is the tour's only
// at the widget that receives it first.
bool isFirstReceiver(const QWidget* widget) {
    // A keyboard grabber receives keys ahead of the focus widget; with neither, the window itself
    // is the first receiver.
    if (const QWidget* grabber = QWidget::keyboardGrabber()) return widget == grabber;
    const QWidget* window = widget->window();
    const QWidget* focus = window->focusWidget();
    return focus ? widget == focus : widget == window;
}

// Drops Qt's other flags, such as the one for keypad keys, which would otherwise make equal
// modifiers compare as different.
std::uint32_t modifierBits(Qt::KeyboardModifiers modifiers) {
    return static_cast<std::uint32_t>(modifiers.toInt()) &
           (QtModifier::shift | QtModifier::control | QtModifier::alt | QtModifier::meta);
}

}  // namespace

TourKeyMonitor::TourKeyMonitor(QWidget* host, TourKeyRouter::OnKey onKey, TourKeyRouter::OnModifiers onModifiers)
    : QObject(host), host_(host), router_(std::move(onKey), std::move(onModifiers)) {
    qApp->installEventFilter(this);
}

TourKeyMonitor::~TourKeyMonitor() {
    router_.remove();
    // qApp is null once the application object is gone, which can happen before this destructor
    // runs.
    if (qApp) qApp->removeEventFilter(this);
}

void TourKeyMonitor::setTracking(bool on) {
    if (!router_.setTracking(on)) return;
    // Having this as context cancels the call if the monitor is destroyed first. Tracking is
    // tested again because it may have been switched off before the timer fires.
    QTimer::singleShot(0, this, [this] {
        if (router_.tracking()) router_.reportCurrentModifiers(modifierBits(QGuiApplication::queryKeyboardModifiers()));
    });
}

bool TourKeyMonitor::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver || !isFirstReceiver(receiver)) return false;
    return route(receiver, *static_cast<QKeyEvent*>(event), type == QEvent::KeyRelease);
}

bool TourKeyMonitor::route(QWidget* receiver, const QKeyEvent& event, bool isKeyUp) {
    // Looked up for each event, since the host can move to another window; a destroyed host reads
    // as null through QPointer.
    const void* hostWindow = host_ ? host_->window() : nullptr;
    TourKeyEvent tourEvent{.window = receiver->window()};
    // Handled before releases are discarded, because letting go of a modifier also changes what is
    // held.
    if (isModifierKey(event.key())) {
        tourEvent.type = TourKeyEvent::Type::modifiersChanged;
        tourEvent.qtModifiers = modifierBits(event.modifiers());
        return router_.handle(tourEvent, hostWindow);
    }
    if (isKeyUp) return false;
    const KeyPress press = keyPressFromEvent(event);
    // A key without a macOS code cannot be matched to a tour key, so it goes on to the controls.
    if (!press.macKeyCode) return false;
    tourEvent.type = TourKeyEvent::Type::keyDown;
    tourEvent.macKeyCode = *press.macKeyCode;
    tourEvent.qtModifiers = press.qtModifiers;
    tourEvent.isAutoRepeat = press.isAutoRepeat;
    return router_.handle(tourEvent, hostWindow);
}

}  // namespace stackyard
