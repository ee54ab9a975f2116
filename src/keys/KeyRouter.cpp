#include "keys/KeyRouter.hpp"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "platform/qt/QtKeyEvents.hpp"

namespace stackyard {

namespace {

constexpr std::uint32_t modifierBits = QtModifier::shift | QtModifier::control | QtModifier::alt | QtModifier::meta;
constexpr int pollInterval = 1000 / 30;

std::uint32_t bitsOf(Qt::KeyboardModifiers modifiers) { return static_cast<std::uint32_t>(modifiers.toInt()); }

// Whether the window system can be asked which keys are held: on X it is asked itself; elsewhere
// (offscreen) Qt only echoes the last key event, which tells less than the events themselves.
bool canAskTheWindowSystem() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The top-level widget a key for `watched` is for: the window of a widget, or the widget of a
// window (the window system hands a press to the window before the window hands it on).
const QWidget* windowFor(QObject* watched) {
    if (auto* widget = qobject_cast<QWidget*>(watched)) return widget->window();
    if (auto* window = qobject_cast<QWindow*>(watched)) {
        for (QWidget* topLevel : QApplication::topLevelWidgets())
            if (topLevel->windowHandle() == window) return topLevel;
    }
    return nullptr;
}

}  // namespace

KeyRouter& KeyRouter::instance() {
    static QPointer<KeyRouter> router;
    if (!router) router = new KeyRouter(QCoreApplication::instance());
    return *router;
}

KeyRouter::KeyRouter(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
    poll_.setInterval(pollInterval);
    connect(&poll_, &QTimer::timeout, this, [this] {
        pollHeldModifiers();
        followHeldModifiers();
    });
    // A window of the app gains the focus: keys held or let go elsewhere count from now.
    if (qGuiApp) connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { readHeldModifiers(); });
}

const void* KeyRouter::windowOf(const QWidget* widget) { return widget ? widget->window() : nullptr; }

KeyedControl* KeyRouter::focusedControl(const QWidget* window) {
    QWidget* focus = QApplication::focusWidget();
    if (!window || !focus || focus->window() != window) return nullptr;
    return dynamic_cast<KeyedControl*>(focus);
}

bool KeyRouter::focusedControlAnswers(const RoutedKey& key, const QWidget* window) {
    const KeyedControl* control = focusedControl(window);
    return control && controlKey(control->controlKind(), key) != ControlKey::pass;
}

bool KeyRouter::keyFocusedControlOnce(QObject* watched, const QKeyEvent* event) {
    // The press itself, once no shortcut of the window took it (as a control's own key would come
    // after the shortcuts); its shortcut check is no press yet, and a press handed on to the
    // control's parents is the same press.
    if (event->type() != QEvent::KeyPress || last_.controlAsked) return false;
    last_.controlAsked = true;
    const QWidget* window = windowFor(watched);
    KeyedControl* control = focusedControl(window);
    if (!control) return false;
    const RoutedKey key = routedKey(*event, window);
    const ControlKey action = controlKey(control->controlKind(), key);
    if (action == ControlKey::pass) return false;
    if (action != ControlKey::swallow) control->applyControlKey(action);
    return true;
}

void KeyRouter::push(KeyHandler& handler) {
    stack_.push(handler);
    followHeldModifiers();
}

void KeyRouter::remove(KeyHandler& handler) {
    stack_.remove(handler);
    followHeldModifiers();
}

void KeyRouter::readHeldModifiers() {
    if (!canAskTheWindowSystem()) return;
    polled_ = keyComboFromModifierFlags(bitsOf(QGuiApplication::queryKeyboardModifiers()));
    stack_.setHeldModifiers(polled_);
}

void KeyRouter::pollHeldModifiers() {
    // Only a change of the window system's reading counts: key events heard since the last
    // reading are newer than an unchanged one.
    const KeyCombo reading = keyComboFromModifierFlags(bitsOf(QGuiApplication::queryKeyboardModifiers()));
    if (reading == polled_) return;
    polled_ = reading;
    stack_.setHeldModifiers(reading);
}

void KeyRouter::followHeldModifiers() {
    const bool wanted = stack_.followsHeldModifiers() && canAskTheWindowSystem();
    if (wanted && !poll_.isActive()) {
        readHeldModifiers();
        poll_.start();
    } else if (!wanted && poll_.isActive()) {
        poll_.stop();
    }
}

RoutedKey KeyRouter::routedKey(const QKeyEvent& event, const QWidget* window) {
    RoutedKey key{.press = keyPressFromEvent(event), .text = event.text().toStdString(), .window = window};
    // What the key types without its modifiers: Qt names printable keys by their character.
    const int qtKey = event.key();
    if (qtKey >= 0x20 && qtKey < 0x7f) key.unmodifiedText = QString(QChar(qtKey)).toLower().toStdString();
    return key;
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return route(watched, static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            // An input method composes while it shows pre-edit text, until it commits.
            composing_ = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
            return false;
        case QEvent::FocusOut: composing_ = false; return false;
        default: return false;
    }
}

bool KeyRouter::seenBefore(const QKeyEvent* event, bool* handled) {
    const bool same = last_.event && last_.timestamp == event->timestamp() && last_.key == event->key() &&
                      last_.scanCode == event->nativeScanCode() && last_.modifiers == event->modifiers().toInt() &&
                      last_.repeat == event->isAutoRepeat();
    // On its way to the next receiver (the window's focused control, or a parent), or the press
    // that follows its own shortcut check.
    const bool again = same && ((last_.event == event && last_.type == event->type()) ||
                                (event->type() == QEvent::KeyPress && last_.type == QEvent::ShortcutOverride));
    if (!again) return false;
    last_.event = event;
    last_.type = event->type();
    *handled = last_.handled;
    return true;
}

bool KeyRouter::route(QObject* watched, QKeyEvent* event) {
    if (resending_) return false;
    if (watched->isWindowType()) emit keyReachingWindow();
    const bool release = event->type() == QEvent::KeyRelease;
    if (event->type() != QEvent::ShortcutOverride) emit keyEventArrived(event->timestamp(), !release);
    // The press itself tells the modifiers held (its shortcut check may not: Qt makes that one
    // anew from the press, and reads a modifier key's own bit out of it twice).
    if (event->type() != QEvent::ShortcutOverride)
        stack_.setHeldModifiers(keyComboFromModifierFlags(
            modifiersAfterKey(event->key(), !release, bitsOf(event->modifiers()) & modifierBits)));
    bool handled = false;
    if (seenBefore(event, &handled)) {
        if (handled && event->type() == QEvent::ShortcutOverride) event->accept();
        if (!handled && keyFocusedControlOnce(watched, event)) handled = last_.handled = true;
        return handled;
    }
    const QWidget* window = windowFor(watched);
    if (!window && !qobject_cast<QWindow*>(watched)) return false;

    last_ = {.event = event,
             .type = event->type(),
             .timestamp = event->timestamp(),
             .key = event->key(),
             .scanCode = event->nativeScanCode(),
             .modifiers = event->modifiers().toInt(),
             .repeat = event->isAutoRepeat()};
    // A held key's repeats come as releases and presses: only the presses are the key's.
    if (release && event->isAutoRepeat()) return false;

    current_ = event;
    handled = stack_.offer(routedKey(*event, window)) == KeyAnswer::handled || keyFocusedControlOnce(watched, event);
    current_ = nullptr;
    last_.handled = handled;
    // Taken at its shortcut check, the key runs no shortcut; the press that follows is swallowed.
    if (handled && event->type() == QEvent::ShortcutOverride) event->accept();
    return handled;
}

void KeyRouter::resendCurrentKey(QWidget* widget) {
    if (!current_ || !widget) return;
    // The very key, not its characters: the field and its input method take it as typed.
    QKeyEvent again(QEvent::KeyPress, current_->key(), current_->modifiers(), current_->nativeScanCode(),
                    current_->nativeVirtualKey(), current_->nativeModifiers(), current_->text(),
                    current_->isAutoRepeat(), current_->count());
    resending_ = true;
    QCoreApplication::sendEvent(widget, &again);
    resending_ = false;
}

}  // namespace stackyard
