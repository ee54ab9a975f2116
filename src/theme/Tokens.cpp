/*
 * Turns a theme preference into the tokens views draw with, and derives the colours that depend on
 * more than one palette field or on the theme's lightness. makeTokens settles "system" first, so
 * the derived colours need only look at isDark. Colours from the icon catalogue arrive as text and
 * pass through hexValue before they become a Color.
 */
#include "theme/Tokens.hpp"

#include <cctype>
#include <cstdint>

#include "core/IconCatalog.hpp"

namespace stackyard {

namespace {

// Leading hexadecimal digits after every "#" is removed; no digits read as 0. Only the low
// 24 bits matter, so overlong texts keep their last six digits' worth.
std::uint32_t hexValue(std::string_view text) {
    // Each digit shifts the earlier ones up by four bits: "#1A2" gives 1, then 0x1A, then 0x1A2.
    // The value is unsigned, so bits pushed past the top are simply dropped.
    std::uint32_t value = 0;
    for (char c : text) {
        if (c == '#') continue;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                      : -1;
        // The first other character ends the number: "12G4" reads as 0x12.
        if (digit < 0) break;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

}  // namespace

Color Tokens::dangerColor() const { return isDark ? Color::rgb255(238, 119, 114) : Color::rgb255(192, 90, 58); }

Color Tokens::successColor() const { return isDark ? Color::rgb255(131, 190, 122) : Color::rgb255(95, 158, 87); }

LinearGradient Tokens::accentGradient() const {
    if (isDark) return {.top = accent(), .bottom = accent().withOpacity(0.92)};
    return {.top = accent(), .bottom = accentSoftText()};
}

Color Tokens::accentWash() const { return isDark ? Color::clear() : accentSoftText().withOpacity(0.22); }

Color Tokens::translucentSurface2() const { return surface2().withOpacity(isDark ? 0.7 : 0.55); }

Color Tokens::colorForColorID(std::string_view colorID) const {
    const IconCatalog::PaletteColor* entry = IconCatalog::paletteColorWithID(colorID);
    // The catalogue answers an unknown id with null, which must be caught before its hex texts are
    // read.
    if (!entry) return accent();
    return paletteColor(hexValue(isDark ? entry->hexDark : entry->hexLight));
}

Tokens makeTokens(ThemePreference theme, bool systemAppearanceIsDark) {
    // The system's appearance counts only for "system": a light theme stays light on a dark
    // desktop.
    const ThemePreference resolved = theme != ThemePreference::system ? theme
                                     : systemAppearanceIsDark         ? ThemePreference::dark
                                                                      : ThemePreference::light;
    return {.theme = resolved, .isDark = isDark(resolved), .themePalette = paletteForTheme(resolved)};
}

const Tokens& defaultTokens() {
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference.
    static const Tokens tokens = makeTokens(ThemePreference::light, false);
    return tokens;
}

}  // namespace stackyard
