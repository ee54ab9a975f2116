#pragma once
// One key event as the app's key router hands it to its handlers: read once from the toolkit's
// event, without the toolkit. The key is its macOS virtual key code (the form stored keys
// keep), the modifiers are those held while it went down or came up.
#include <cstdint>
#include <optional>
#include <string>

#include "core/KeyCombo.hpp"
#include "platform/KeyPress.hpp"
#include "platform/MacKeyCodes.hpp"

namespace stackyard {

struct RoutedKey {
    KeyPress press;                // key code, held modifiers (QtModifier bits), release, repeat
    std::string text;              // what the key types, with its modifiers
    std::string unmodifiedText;    // what it types without them, lower-cased
    const void* window = nullptr;  // the top-level window the key is for; none for no window of ours

    bool isRelease() const { return press.isKeyUp; }
    bool isRepeat() const { return press.isAutoRepeat; }
    bool is(std::uint32_t macKeyCode) const { return press.macKeyCode == macKeyCode; }
    // Return or the keypad's Enter.
    bool isReturn() const { return is(MacKeyCodes::returnKey) || is(MacKeyCodes::keypadEnter); }
    // Ctrl, which stands for Command: such keys belong to menus and shortcuts.
    bool holdsCommand() const { return (press.qtModifiers & QtModifier::control) != 0; }
    // The open key the held modifiers make.
    KeyCombo combo() const { return keyComboFromModifierFlags(press.qtModifiers); }
};

// The modifiers held after a press or release of `qtKey` (a Qt key code): the event's own
// modifiers, corrected for the modifier key itself, since X reports the state from before the
// key changed it (the release of Alt still carries Alt).
std::uint32_t modifiersAfterKey(int qtKey, bool isPress, std::uint32_t qtModifiers);

}  // namespace stackyard
