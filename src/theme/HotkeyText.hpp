#pragma once
// The stored summon key is a macOS virtual key code (`hotkeyKeyCode`, 49 = Space) with a
// Carbon modifier mask (`hotkeyModifiers`, 2048 = Option). These turn a key press's modifiers
// into that mask and a stored key into the text the app shows for it ("Alt+Space").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/KeyCombo.hpp"

namespace stackyard {

class KeyboardLayout;

namespace CarbonModifier {
inline constexpr std::uint32_t command = 0x100, shift = 0x200, option = 0x800, control = 0x1000;
}

// The Carbon mask of Qt modifier flags (QtModifier bits): Ctrl is Command, Alt is Option,
// Super is Control, Shift is Shift; every other flag is ignored.
std::uint32_t carbonModifiers(std::uint32_t qtModifiers);

// "↵", "Tab", "Space" and "Esc" for Return, Tab, Space and Escape; otherwise what the key types
// in `layout`, upper-cased; otherwise, for a key that types nothing, its label on a PC keyboard
// ("F5", "Home", "Page Up"); otherwise "Key" and the code ("Key50").
std::string keyName(std::uint32_t macKeyCode, const KeyboardLayout& layout);

// The mask's modifiers as Ctrl, Alt, Shift, Super, then the key's name, joined by "+".
std::string hotkeyDisplayString(std::uint32_t macKeyCode, std::uint32_t carbonMask, const KeyboardLayout& layout);

// The combinations of open-key texts, each once, in first-seen order: "cmd", "cmd+return" and
// "return+cmd" are one key. Texts that are no open key are left out.
std::vector<KeyCombo> uniqueKeyCombos(const std::vector<std::string>& openKeyTexts);

}  // namespace stackyard
