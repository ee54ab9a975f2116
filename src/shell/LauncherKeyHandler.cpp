/*
 * Turns a key press into a launcher action in three steps: read the focused field, let the key
 * table choose from that and the state, then perform the choice. The handler stores no key data
 * between calls. It holds plain references to the state and the effects, so both must outlive it.
 */
#include "shell/LauncherKeyHandler.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>

#include "keys/KeyRouter.hpp"
#include "state/AppState.hpp"

namespace stackyard {

LauncherKeyHandler::LauncherKeyHandler(AppState& state, LauncherKeyEffects& effects, QWidget& panel)
    : state_(state), effects_(effects), panel_(&panel) {
    KeyRouter::instance().push(*this);
}

LauncherKeyHandler::~LauncherKeyHandler() {
    // Once the application object is gone, the router is left alone.
    if (QCoreApplication::instance()) KeyRouter::instance().remove(*this);
}

LauncherKey LauncherKeyHandler::launcherKey(const RoutedKey& key) {
    return {.macKeyCode = key.press.macKeyCode,
            .modifiers = key.combo(),
            .isRepeat = key.isRepeat(),
            .text = key.text,
            .unmodifiedText = key.unmodifiedText};
}

KeyAnswer LauncherKeyHandler::handleKey(const RoutedKey& key) {
    // The panel pointer turns null when the panel is destroyed, so a late key passes instead of
    // reaching a dead widget.
    if (key.isRelease() || !panel_) return KeyAnswer::pass;
    LauncherKeyContext window;
    window.inLauncherPanel = key.window == KeyRouter::windowOf(panel_);
    // This focus is application-wide and may lie outside the panel, which is why the window is
    // compared separately above.
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        window.searchFieldFocused = true;
        window.searchFieldEmpty = line->text().isEmpty();
        window.fieldHasSelection = line->hasSelectedText();
        window.composing = KeyRouter::instance().composing();
    } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        // A multi-line field counts as the search field too, but composing keeps its default here.
        window.searchFieldFocused = true;
        window.searchFieldEmpty = text->document()->isEmpty();
        window.fieldHasSelection = text->textCursor().hasSelection();
    }
    const LauncherKeyDecision decision = decideLauncherKey(launcherKey(key), launcherKeyContext(state_, window));
    if (!decision.consumed()) return KeyAnswer::pass;
    performLauncherKey(decision, state_, effects_);
    return KeyAnswer::handled;
}

void LauncherKeyHandler::heldModifiersChanged(KeyCombo held) {
    // Repeated reports of the same modifiers, such as a fresh read on each show, stop here.
    if (held != state_.heldModifiers()) state_.setHeldModifiers(held);
}

}  // namespace stackyard
