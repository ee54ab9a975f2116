#pragma once
// The keys a focused control of ours answers, decided without a toolkit. A key that no handler
// takes (or that a sheet's handler delivers) goes on to the window's focused control: when that
// control, or the control holding it, is a `KeyedControl`, the key router asks `controlKey` what
// the key does there and tells the control. A plain toolkit button presses itself with Space
// alone; ours press with Return and keypad Enter too, as a person expects of a focused button.
#include "keys/RoutedKey.hpp"

namespace stackyard {

enum class ControlKind {
    button,    // Return or keypad Enter presses it
    segments,  // a row of segments: the arrows choose the one beside
    strand,    // the theme strand: Left and Right choose the theme beside, Up and Down do nothing
};

enum class ControlKey { pass, press, previous, next, swallow };

// Presses only; keypad-ness is no modifier (X marks the arrows keypad keys at times).
ControlKey controlKey(ControlKind kind, const RoutedKey& key);

// A control that takes its keys from the router.
class KeyedControl {
public:
    virtual ControlKind controlKind() const = 0;
    // Never called with `pass` or `swallow`.
    virtual void applyControlKey(ControlKey key) = 0;

protected:
    ~KeyedControl() = default;
};

}  // namespace stackyard
