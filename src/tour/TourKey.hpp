#pragma once
// The keys the tour window reacts to, by macOS key code (the form the key events carry).
#include <cstdint>
#include <optional>

namespace stackyard {

enum class TourKey { enter, escape, space, left, right, up, down };

// Return and keypad Enter are `enter`; Escape, Space and the four arrows their own key;
// every other code is no tour key.
std::optional<TourKey> tourKeyForKeyCode(std::uint32_t macKeyCode);

}  // namespace stackyard
