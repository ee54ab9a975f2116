/*
 * Sees the application's key events before their targets do, turns them into launcher key
 * decisions and carries out those the launcher takes. eventFilter keeps the composing flag and
 * held modifiers current and passes key presses and shortcut overrides to route. There a key is
 * described by launcherKey, joined with facts about window and focus, decided once, and performed
 * through the effects. The outcome is remembered in last_, so later deliveries of the same key
 * repeat the answer without repeating the action.
 */
#include "app/LauncherKeyFilter.hpp"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

#include "app/SheetPresence.hpp"
#include "platform/qt/QtKeyEvents.hpp"
#include "state/AppState.hpp"

namespace stackyard {

namespace {

KeyCombo heldCombo(Qt::KeyboardModifiers modifiers) {
    return keyComboFromModifierFlags(static_cast<std::uint32_t>(modifiers.toInt()));
}

}  // namespace

LauncherKeyFilter::LauncherKeyFilter(AppState& state, LauncherKeyEffects& effects, Window window)
    : state_(state), effects_(effects), window_(std::move(window)) {
    // Installed on the application, so events for its other windows and dialogs arrive too; route
    // therefore has to work out whether a key belongs to the panel.
    qApp->installEventFilter(this);
}

LauncherKeyFilter::~LauncherKeyFilter() {
    // qApp is null once the application object is gone, and then there is nothing to unregister
    // from.
    if (qApp) qApp->removeEventFilter(this);
}

LauncherKey LauncherKeyFilter::launcherKey(const QKeyEvent& event) {
    const KeyPress press = keyPressFromEvent(event);
    LauncherKey key{.macKeyCode = press.macKeyCode,
                    .modifiers = keyComboFromModifierFlags(press.qtModifiers),
                    .isRepeat = event.isAutoRepeat(),
                    .text = event.text().toStdString()};
    // What the key types without its modifiers: Qt names printable keys by their character.
    const int qtKey = event.key();
    // Limited to printable ASCII: Shift+A has key 0x41 and gives "a", while Escape (0x01000000)
    // falls outside the range and leaves unmodifiedText empty.
    if (qtKey >= 0x20 && qtKey < 0x7f) key.unmodifiedText = QString(QChar(qtKey)).toLower().toStdString();
    return key;
}

bool LauncherKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: return route(watched, static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            // An input method composes while it shows pre-edit text, until it commits.
            composing_ = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
            return false;
        case QEvent::FocusOut: composing_ = false; return false;
        case QEvent::KeyRelease: {
            last_ = {};  // the next press is a new key event, whatever its time says
            // Held modifiers for the open rows and footer, from any window of the app.
            const KeyCombo held = heldCombo(static_cast<QKeyEvent*>(event)->modifiers());
            if (held != state_.heldModifiers()) state_.setHeldModifiers(held);
            return false;
        }
        case QEvent::MouseButtonPress: {
            QWidget* panel = window_.panel ? window_.panel() : nullptr;
            auto* widget = qobject_cast<QWidget*>(watched);
            // Activates the panel just for clicks on its own widgets while it is inactive. The
            // same click delivered to a QWindow fails the widget cast and is passed over.
            if (panel && widget && widget->window() == panel && !panel->isActiveWindow() && window_.activatePanel)
                window_.activatePanel();
            return false;  // the click still reaches the view
        }
        default: return false;
    }
}

bool LauncherKeyFilter::route(QObject* watched, QKeyEvent* event) {
    // Tested before last_ is touched, so a key sent while an action runs neither triggers a second
    // action nor overwrites the record of the outer one.
    if (current_) return false;  // a key handed on by the routing itself
    if (event->type() == QEvent::KeyPress) {
        const KeyCombo held = heldCombo(event->modifiers());
        if (held != state_.heldModifiers()) state_.setHeldModifiers(held);
    }
    // The same key event again: its press after its override, or on its way to a parent.
    const bool matches = last_.event && last_.timestamp == event->timestamp() && last_.key == event->key() &&
                         last_.scanCode == event->nativeScanCode() && last_.repeat == event->isAutoRepeat();
    // An address alone proves little, since a new event may reuse it, so the key's data must match
    // as well. A Return override taken at time 5000 is followed by a press object with the same
    // data, which gets the stored answer. A second, separate press object after that press is
    // decided afresh.
    if (matches &&
        (last_.event == event || (event->type() == QEvent::KeyPress && last_.type == QEvent::ShortcutOverride))) {
        last_.event = event;
        last_.type = event->type();
        // Qt reads the accepted flag of an override, so a repeated delivery has to set it again.
        if (event->type() == QEvent::ShortcutOverride && last_.consumed) event->accept();
        return last_.consumed;
    }
    QWidget* panel = window_.panel ? window_.panel() : nullptr;
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* window = qobject_cast<QWindow*>(watched);
    if (!widget && !window) return false;

    LauncherKeyContext windowFacts;
    // A window without a focused widget takes its keys itself.
    windowFacts.inLauncherPanel =
        panel && ((widget && widget->window() == panel) || (window && window == panel->windowHandle()));
    const SheetPresence* sheets = window_.sheets ? window_.sheets() : nullptr;
    windowFacts.sheetAttached = sheets && sheets->hasAttachedSheet();
    QWidget* focus = QApplication::focusWidget();
    // Any focused line edit counts here, not one particular field.
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        windowFacts.searchFieldFocused = true;
        windowFacts.searchFieldEmpty = line->text().isEmpty();
        windowFacts.fieldHasSelection = line->hasSelectedText();
        windowFacts.composing = composing_;
    } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        windowFacts.searchFieldFocused = true;
        windowFacts.searchFieldEmpty = text->document()->isEmpty();
        windowFacts.fieldHasSelection = text->textCursor().hasSelection();
    }
    const int paletteCount = window_.paletteActionCount ? window_.paletteActionCount() : 0;
    const LauncherKeyDecision decision =
        decideLauncherKey(launcherKey(*event), launcherKeyContext(state_, windowFacts, paletteCount));

    // Recorded before the early return, so a key the launcher leaves alone is also not decided
    // again on its way to a parent.
    last_ = {.event = event,
             .type = event->type(),
             .timestamp = event->timestamp(),
             .key = event->key(),
             .scanCode = event->nativeScanCode(),
             .repeat = event->isAutoRepeat(),
             .consumed = decision.consumed()};
    if (!decision.consumed()) return false;
    if (event->type() == QEvent::ShortcutOverride) event->accept();  // no shortcut takes it
    // A taken key acts at its first delivery, usually the override; the press that follows is then
    // swallowed by the match above.
    current_ = event;
    performLauncherKey(decision, state_, effects_);
    current_ = nullptr;
    return true;
}

}  // namespace stackyard
