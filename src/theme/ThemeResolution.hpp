#pragma once
// The one decision of how the app looks, from everything that has a say in it: the theme
// setting, the interface scale (core/UIScale.hpp, which the launcher state alone sets) and the
// desktop's appearance (the portal's colour scheme and contrast and the desktop palette). Plain
// values, so it is tested without a display; ThemeResolver applies the result to the app's
// windows.
#include "core/ThemePreference.hpp"
#include "core/UIScale.hpp"
#include "platform/SystemAppearance.hpp"
#include "theme/Tokens.hpp"

namespace stackyard {

struct ThemeInputs {
    ThemePreference theme = ThemePreference::system;
    DesktopAppearance desktop;
    bool operator==(const ThemeInputs&) const = default;
};

struct ResolvedTheme {
    Tokens tokens;
    double uiScale = defaultUIScale;
    bool desktopIsDark = false;
    // The person asked the desktop for high contrast: nothing of ours is translucent.
    bool reducesTransparency = false;
    bool operator==(const ResolvedTheme&) const = default;
};

// "system" takes the light or dark theme the desktop's appearance asks for; every other theme
// stands as it is, on any desktop. `uiScale` is the interface scale the result is drawn at.
ResolvedTheme resolveTheme(const ThemeInputs& inputs, double uiScale);

}  // namespace stackyard
