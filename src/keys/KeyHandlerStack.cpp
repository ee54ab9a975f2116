/*
 * Holds plain pointers it does not own and calls handlers from a copy of the list, since a handler
 * may push or remove handlers while it is called.
 */
#include "keys/KeyHandlerStack.hpp"

#include <algorithm>

namespace stackyard {

void KeyHandlerStack::push(KeyHandler& handler) {
    std::erase(handlers_, &handler);
    handlers_.push_back(&handler);
    if (held_) handler.heldModifiersChanged(*held_);
}

void KeyHandlerStack::remove(KeyHandler& handler) { std::erase(handlers_, &handler); }

bool KeyHandlerStack::contains(const KeyHandler& handler) const {
    return std::find(handlers_.begin(), handlers_.end(), &handler) != handlers_.end();
}

KeyAnswer KeyHandlerStack::offer(const RoutedKey& key) {
    const std::vector<KeyHandler*> asked(handlers_.rbegin(), handlers_.rend());
    for (KeyHandler* handler : asked) {
        // A handler removed by an earlier answer may already be destroyed, so its pointer is
        // compared before it is called.
        if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) continue;
        if (const KeyAnswer answer = handler->handleKey(key); answer != KeyAnswer::pass) return answer;
    }
    return KeyAnswer::pass;
}

void KeyHandlerStack::setHeldModifiers(KeyCombo held) {
    if (held_ == held) return;
    // Stored before anyone is told, so a handler pushed during the round hears the new value from
    // push, as the copy below lacks it.
    held_ = held;
    const std::vector<KeyHandler*> told = handlers_;
    for (KeyHandler* handler : told)
        if (std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end())
            handler->heldModifiersChanged(held);
}

bool KeyHandlerStack::followsHeldModifiers() const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [](const KeyHandler* handler) { return handler->followsHeldModifiers(); });
}

}  // namespace stackyard
