#pragma once
// One key press or release as the kit's rules read it: the key as a macOS virtual key code
// (the form stored keys keep) and the held modifiers as Qt modifier bits.
#include <cstdint>
#include <optional>

namespace stackyard {

struct KeyPress {
    std::optional<std::uint32_t> macKeyCode;  // none for a key macOS has no code for
    std::uint32_t qtModifiers = 0;            // QtModifier bits (core/KeyCombo.hpp)
    bool isKeyUp = false;
    bool isAutoRepeat = false;

    bool operator==(const KeyPress&) const = default;
};

}  // namespace stackyard
