/*
 * One constant table, with a row for each theme, answers the questions about a theme: its stored
 * text, its title, its subtitle and its place in the list. Lookups by theme index the table with
 * the enum's value, while the lookup by text scans it. The darkness test uses the enum's order
 * alone and reads no row.
 */
#include "core/ThemePreference.hpp"

#include <array>

namespace stackyard {

namespace {

struct ThemeRow {
    ThemePreference theme;
    std::string_view raw, title, subtitle;
};

// Rows must stand in the enum's order, since row() indexes by value: cobalt is 20 and finds the
// last of 21 rows. Swapping two rows would give each theme the other's texts. A row left out would
// leave an empty one at the end, with no compile error.
constexpr std::array<ThemeRow, 21> kThemes{{
    {ThemePreference::system, "system", "System", "Ember Paper by day, Ember Dark when the desktop is dark"},
    {ThemePreference::light, "light", "Ember Paper", "Warm paper & ember"},
    {ThemePreference::cloud, "cloud", "Cloud", "Cool neutral gray, indigo accent"},
    {ThemePreference::mist, "mist", "Mist", "Airy blue tint, sky & teal"},
    {ThemePreference::blush, "blush", "Blush", "Warm rosé, soft rose accent"},
    {ThemePreference::sage, "sage", "Sage", "Pale green, forest & clay"},
    {ThemePreference::lilac, "lilac", "Lilac", "Soft lavender, violet accent"},
    {ThemePreference::sand, "sand", "Sand", "Warm tan, terracotta & olive"},
    {ThemePreference::graphite, "graphite", "Graphite", "Near-mono, minimal ink accent"},
    {ThemePreference::dark, "dark", "Ember Dark", "Warm espresso & ember"},
    {ThemePreference::carbon, "carbon", "Carbon", "True-black OLED, high contrast"},
    {ThemePreference::frost, "frost", "Frost", "Cool slate, arctic steel-blue"},
    {ThemePreference::abyss, "abyss", "Abyss", "Deep midnight navy, azure"},
    {ThemePreference::evergreen, "evergreen", "Evergreen", "Forest green, emerald & amber"},
    {ThemePreference::nocturne, "nocturne", "Nocturne", "Purple dusk, violet & cyan"},
    {ThemePreference::bordeaux, "bordeaux", "Bordeaux", "Deep wine, rose & gold"},
    {ThemePreference::tide, "tide", "Tide", "Deep teal, aqua & amber"},
    {ThemePreference::rosePine, "rose-pine", "Rosé Pine", "Dusky mauve, rose & foam"},
    {ThemePreference::gruvbox, "gruvbox", "Gruvbox", "Retro warm, aqua & orange"},
    {ThemePreference::zinc, "zinc", "Zinc", "Clean neutral black, indigo"},
    {ThemePreference::cobalt, "cobalt", "Cobalt", "Deep cobalt, signature yellow"},
}};

// No bounds check: a value cast from an unknown number would read past the table.
const ThemeRow& row(ThemePreference theme) { return kThemes[static_cast<size_t>(theme)]; }

}  // namespace

// Built from the table on the first call, then shared, so the reference stays valid until the
// program exits.
const std::vector<ThemePreference>& allThemePreferences() {
    static const std::vector<ThemePreference> all = [] {
        std::vector<ThemePreference> v;
        v.reserve(kThemes.size());
        for (const auto& r : kThemes) v.push_back(r.theme);
        return v;
    }();
    return all;
}

std::string_view rawValue(ThemePreference theme) { return row(theme).raw; }
std::string_view title(ThemePreference theme) { return row(theme).title; }
std::string_view subtitle(ThemePreference theme) { return row(theme).subtitle; }
// Compares positions: dark is 9, so graphite (8) is light and carbon (10) dark. system (0) gives
// false even when the desktop is dark.
bool isDark(ThemePreference theme) { return static_cast<int>(theme) >= static_cast<int>(ThemePreference::dark); }

// The match is exact and case-sensitive: "rose-pine" is found, "Rosé Pine" and "Dark" give
// nothing.
std::optional<ThemePreference> themePreferenceFromRawValue(std::string_view text) {
    for (const auto& r : kThemes)
        if (r.raw == text) return r.theme;
    return std::nullopt;
}

}  // namespace stackyard
