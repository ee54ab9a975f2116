#pragma once
// The five keys that steer a sheet's keyboard-driven menus and cards. The sheets' menu state
// uses this type as its key (`NewProjectOpenerMenuState::Key`).
#include <cstdint>
#include <optional>

namespace stackyard {

enum class SheetKey { escape, up, down, space, enter };

// Escape, the up and down arrows, Space, and Return or keypad Enter, by macOS key code.
std::optional<SheetKey> sheetKeyForKeyCode(std::uint32_t macKeyCode);

}  // namespace stackyard
