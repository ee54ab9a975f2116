#pragma once
// The sixteen colours of one theme, each 0xRRGGBB, and the table of all 21 themes.
#include <cstdint>

#include "core/ThemePreference.hpp"

namespace stackyard {

struct ThemePalette {
    std::uint32_t base = 0;            // sheet and card backgrounds
    std::uint32_t surface = 0;         // keycap face, card fill
    std::uint32_t surface2 = 0;        // key chip background, hover rows in dark themes
    std::uint32_t border = 0;          // keycap and card outlines
    std::uint32_t text = 0;            // primary text
    std::uint32_t muted = 0;           // secondary text, section labels
    std::uint32_t faint = 0;           // tertiary marks
    std::uint32_t accent = 0;          // accent fills, the brand tile
    std::uint32_t accentSoft = 0;      // pressed keycap face
    std::uint32_t accentSoftText = 0;  // text on accentSoft
    std::uint32_t accentText = 0;      // text and marks on accent
    std::uint32_t secondary = 0;       // a second accent colour
    std::uint32_t buttonBG = 0;        // solid buttons
    std::uint32_t buttonText = 0;      // text on buttonBG
    std::uint32_t searchBG = 0;        // search rows
    std::uint32_t searchBorder = 0;    // outline of search rows

    bool operator==(const ThemePalette&) const = default;
};

// The theme's row of the palette table; "system" has the row of "light".
const ThemePalette& paletteForTheme(ThemePreference theme);

}  // namespace stackyard
