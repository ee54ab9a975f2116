#pragma once
// The window palette a chosen theme gives the standard Qt widgets inside a themed window
// (drop-downs, menus, tooltips, text fields), so they agree with the designed views around
// them. The "system" theme leaves the window to the desktop's own palette.
#include <optional>

#include "core/ThemePreference.hpp"

class QWidget;

namespace stackyard {

// The light or dark appearance a theme forces on a window: none for "system".
std::optional<bool> forcedDarkAppearance(ThemePreference theme);

// Gives `window` the palette of `theme`, or gives it back the desktop's for "system".
void applyThemeWindowPalette(QWidget* window, ThemePreference theme);

}  // namespace stackyard
