#pragma once
// Stored hot keys keep the macOS virtual key code of the key (49 is Space). This is the one
// table between those codes and X key codes (Linux evdev codes plus 8), by key position:
// the letter keys are named after the US layout, whatever layout is in use.
#include <cstdint>
#include <optional>

namespace stackyard::MacKeyCodes {

inline constexpr std::uint32_t returnKey = 36, tab = 48, space = 49, escape = 53, keypadEnter = 76, pageUp = 116,
                               pageDown = 121, leftArrow = 123, rightArrow = 124, downArrow = 125, upArrow = 126;

// The X key code of a macOS virtual key code, or none for a code with no key here.
std::optional<std::uint32_t> xKeyCode(std::uint32_t macKeyCode);
// The macOS virtual key code of an X key code, or none for a key macOS has no code for.
std::optional<std::uint32_t> macKeyCode(std::uint32_t xKeyCode);

}  // namespace stackyard::MacKeyCodes
