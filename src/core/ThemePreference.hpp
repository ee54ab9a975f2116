/*
 * Declares the themes and the functions that turn them into texts and back.
 */
#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace stackyard {

// The colour theme setting, stored by its text.
enum class ThemePreference {
    system,
    light,
    cloud,
    mist,
    blush,
    sage,
    lilac,
    sand,
    graphite,
    // The dark themes start here: isDark() takes this value and those after it as dark, so a new
    // light theme belongs above, with its table row at the same position.
    dark,
    carbon,
    frost,
    abyss,
    evergreen,
    nocturne,
    bordeaux,
    tide,
    rosePine,
    gruvbox,
    zinc,
    cobalt,
};

const std::vector<ThemePreference>& allThemePreferences();
std::string_view rawValue(ThemePreference theme);
std::optional<ThemePreference> themePreferenceFromRawValue(std::string_view text);
std::string_view title(ThemePreference theme);
std::string_view subtitle(ThemePreference theme);
bool isDark(ThemePreference theme);

}  // namespace stackyard
