#pragma once
// A colour as the kit computes it, before any toolkit sees it: sRGB channels from 0 to 1 and
// an opacity. Palette values (0xRRGGBB) become colours only through paletteColor, so every
// view converts them the same way.
#include <cstdint>

namespace stackyard {

struct Color {
    double red = 0, green = 0, blue = 0, opacity = 1;

    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color black(double opacity = 1) { return {0, 0, 0, opacity}; }
    static constexpr Color white(double opacity = 1) { return {1, 1, 1, opacity}; }
    static constexpr Color rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1}; }

    // This colour with its opacity multiplied by `factor`.
    constexpr Color withOpacity(double factor) const { return {red, green, blue, opacity * factor}; }
    constexpr bool isClear() const { return opacity == 0; }

    bool operator==(const Color&) const = default;
};

// The low 24 bits of `value` as red, green and blue; opaque.
constexpr Color paletteColor(std::uint32_t value) {
    return Color::rgb255(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                         static_cast<int>(value & 0xFF));
}

// WCAG 2 relative luminance of the colour's sRGB channels (opacity ignored).
double relativeLuminance(const Color& color);
// WCAG 2 contrast ratio of two opaque colours, from 1 to 21.
double contrastRatio(const Color& a, const Color& b);

// A top-to-bottom linear gradient with one stop at each end.
struct LinearGradient {
    Color top;
    Color bottom;

    bool operator==(const LinearGradient&) const = default;
};

}  // namespace stackyard
