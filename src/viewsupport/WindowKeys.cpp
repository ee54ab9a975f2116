/*
 * Ties a key handler to a window's visibility: an event filter pushes it on the router at Show and
 * removes it at Hide. Keys of other windows pass. takeDefaultAnswerKeys builds on this to turn
 * Return in a dialog into its default answer.
 */
#include "viewsupport/WindowKeys.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "keys/DialogKeys.hpp"
#include "keys/KeyRouter.hpp"

namespace stackyard {

WindowKeys::WindowKeys(QWidget& window, Handle handle)
    : QObject(&window), window_(&window), handle_(std::move(handle)) {
    window.installEventFilter(this);
    // A window already shown sends no Show event now, so it joins the router here.
    if (window.isVisible()) KeyRouter::instance().push(*this);
}

WindowKeys::~WindowKeys() {
    if (QCoreApplication::instance()) KeyRouter::instance().remove(*this);
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Show) KeyRouter::instance().push(*this);
    if (watched == window_ && event->type() == QEvent::Hide) KeyRouter::instance().remove(*this);
    return false;
}

KeyAnswer WindowKeys::handleKey(const RoutedKey& key) {
    if (!window_ || key.window != KeyRouter::windowOf(window_)) return KeyAnswer::pass;
    return handle_(key);
}

void takeDefaultAnswerKeys(QWidget& dialog, DefaultAnswer answer) {
    new WindowKeys(dialog, [&dialog, answer = std::move(answer)](const RoutedKey& key) {
        // The router's view of the focused control comes first, then the dialog's own
        // focusTakesKey where one is given.
        const bool focusAnswers =
            KeyRouter::focusedControlAnswers(key, &dialog) || (answer.focusTakesKey && answer.focusTakesKey());
        switch (defaultAnswerKey(key, focusAnswers, !answer.available || answer.available())) {
            case DialogKey::answer: answer.give(); return KeyAnswer::handled;
            case DialogKey::swallow: return KeyAnswer::handled;
            default: return KeyAnswer::pass;
        }
    });
}

}  // namespace stackyard
