#pragma once
// The resolved theme every view draws with: the theme in force (never "system"), whether it
// is dark, and its palette, with the colours that many views derive from them.
#include <string_view>

#include "core/ThemePreference.hpp"
#include "theme/Color.hpp"
#include "theme/ThemePalette.hpp"

namespace stackyard {

struct Tokens {
    ThemePreference theme = ThemePreference::light;
    bool isDark = false;
    ThemePalette themePalette = paletteForTheme(ThemePreference::light);

    bool operator==(const Tokens&) const = default;

    // Palette fields as colours.
    Color base() const { return paletteColor(themePalette.base); }
    Color surface() const { return paletteColor(themePalette.surface); }
    Color surface2() const { return paletteColor(themePalette.surface2); }
    Color border() const { return paletteColor(themePalette.border); }
    Color text() const { return paletteColor(themePalette.text); }
    Color muted() const { return paletteColor(themePalette.muted); }
    Color faint() const { return paletteColor(themePalette.faint); }
    Color accent() const { return paletteColor(themePalette.accent); }
    Color accentSoft() const { return paletteColor(themePalette.accentSoft); }
    Color accentSoftText() const { return paletteColor(themePalette.accentSoftText); }
    Color accentText() const { return paletteColor(themePalette.accentText); }
    Color secondary() const { return paletteColor(themePalette.secondary); }
    Color buttonBG() const { return paletteColor(themePalette.buttonBG); }
    Color buttonText() const { return paletteColor(themePalette.buttonText); }
    Color searchBG() const { return paletteColor(themePalette.searchBG); }
    Color searchBorder() const { return paletteColor(themePalette.searchBorder); }

    Color dangerColor() const;
    Color successColor() const;
    LinearGradient accentGradient() const;
    Color accentWash() const;
    Color translucentSurface2() const;
    // The colour a location or favourite shows for its colour id: the catalogue colour of
    // this lightness, or `accent` for an id the catalogue does not know.
    Color colorForColorID(std::string_view colorID) const;
};

// `system` follows the system appearance; every other theme stands as it is.
Tokens makeTokens(ThemePreference theme, bool systemAppearanceIsDark);

// The tokens of a view shown outside a themed root: the light theme.
const Tokens& defaultTokens();

}  // namespace stackyard
