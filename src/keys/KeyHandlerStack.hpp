#pragma once
// The key router's handlers, in the order they came: the last one pushed is offered a key
// first. The held modifiers are kept here too, and told to every handler when they change and
// to a handler as it comes.
#include <optional>
#include <vector>

#include "keys/KeyHandler.hpp"

namespace stackyard {

class KeyHandlerStack {
public:
    // On top of the stack; a handler already on it moves to the top.
    void push(KeyHandler& handler);
    // Nothing happens for a handler that is not on the stack.
    void remove(KeyHandler& handler);
    bool contains(const KeyHandler& handler) const;
    std::size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }

    // Offers the key from the top down until a handler takes or delivers it. A handler that pushes or
    // removes handlers while it answers (a sheet that closes, a capture that ends) changes
    // the stack for the next key; those still to be asked for this one are the ones still on it.
    KeyAnswer offer(const RoutedKey& key);

    // The modifiers held now; every handler hears of a change once.
    void setHeldModifiers(KeyCombo held);
    KeyCombo heldModifiers() const { return held_.value_or(KeyCombo{}); }
    // Whether a handler on the stack shows the held modifiers live.
    bool followsHeldModifiers() const;

private:
    std::vector<KeyHandler*> handlers_;  // bottom first
    std::optional<KeyCombo> held_;
};

}  // namespace stackyard
