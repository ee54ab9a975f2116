#include "keys/KeyedControl.hpp"

#include "platform/MacKeyCodes.hpp"

namespace stackyard {

namespace {

bool withoutModifiers(const RoutedKey& key) { return (key.press.qtModifiers & ~QtModifier::keypad) == 0; }

ControlKey buttonKey(const RoutedKey& key) {
    // A held Return presses once; its repeats go on to the window.
    return key.isReturn() && withoutModifiers(key) && !key.isRepeat() ? ControlKey::press : ControlKey::pass;
}

ControlKey segmentsKey(const RoutedKey& key) {
    if (!withoutModifiers(key)) return ControlKey::pass;
    if (key.is(MacKeyCodes::leftArrow) || key.is(MacKeyCodes::upArrow)) return ControlKey::previous;
    if (key.is(MacKeyCodes::rightArrow) || key.is(MacKeyCodes::downArrow)) return ControlKey::next;
    return ControlKey::pass;
}

// The strand scrolls sideways only, whatever is held: Up and Down must not scroll it away.
ControlKey strandKey(const RoutedKey& key) {
    if (key.is(MacKeyCodes::leftArrow)) return ControlKey::previous;
    if (key.is(MacKeyCodes::rightArrow)) return ControlKey::next;
    if (key.is(MacKeyCodes::upArrow) || key.is(MacKeyCodes::downArrow)) return ControlKey::swallow;
    return ControlKey::pass;
}

}  // namespace

ControlKey controlKey(ControlKind kind, const RoutedKey& key) {
    if (key.isRelease() || !key.press.macKeyCode) return ControlKey::pass;
    switch (kind) {
        case ControlKind::button: return buttonKey(key);
        case ControlKind::segments: return segmentsKey(key);
        case ControlKind::strand: return strandKey(key);
    }
    return ControlKey::pass;
}

}  // namespace stackyard
