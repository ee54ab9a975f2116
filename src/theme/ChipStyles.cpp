/*
 * Computes the looks of small labels, chips, fields and cards from tokens and a few flags,
 * returning plain values and keeping no state. A chip with a given size first scales it to one
 * side length and derives its glyph and other measures from that, so they grow together. Where a
 * ground colour is passed in, the fill changes if the chip or its outline would blend into what
 * lies beneath.
 */
#include "theme/ChipStyles.hpp"

#include <algorithm>

#include "core/Unicode.hpp"

namespace stackyard {

SectionLabelStyle sectionLabelStyle(const Tokens& tokens, std::string_view text, double scale) {
    return {.text = unicode::uppercased(text),
            .font = {.mono = true,
                     .weight = FontWeight::semibold,
                     .size = 10 * scale,
                     .letterSpacing = 1.6,
                     .color = tokens.muted()}};
}

KeyChipStyle keyChipStyle(const Tokens& tokens, bool prominent, bool quiet, double scale) {
    Color background = tokens.surface2();
    if (prominent) {
        // On the accent fill the chip darkens a light accentText's ground and lightens a dark one.
        background = relativeLuminance(tokens.accentText()) > 0.5 ? Color::black(0.15) : Color::white(0.25);
    }
    return {.font = {.mono = true,
                     .weight = quiet ? FontWeight::medium : FontWeight::semibold,
                     .size = 10 * scale,
                     .color = prominent ? tokens.accentText() : tokens.muted()},
            .background = background};
}

KeyChipStyle keyChipStyle(const Tokens& tokens, bool prominent, bool quiet, double scale, const Color& ground) {
    KeyChipStyle style = keyChipStyle(tokens, prominent, quiet, scale);
    // A surface2 chip on a surface2 ground would have no visible edge, so it takes base. The test
    // is exact equality, and a merely similar ground keeps the usual fill.
    if (!prominent && style.background == ground) style.background = tokens.base();
    return style;
}

HeldKeysFieldStyle heldKeysFieldStyle(const Tokens& tokens, const Color& ground) {
    HeldKeysFieldStyle style{
        .fill = tokens.surface().withOpacity(0.28), .outline = tokens.border(), .text = tokens.muted()};
    // A step of luminance the eye still sees between the outline and what lies under it.
    constexpr double visibleContrast = 1.1;
    // A clear ground offers no colour to compare, so the check is skipped. The ratio is 1 for
    // equal colours and 21 for black on white, so 1.1 catches only near matches; the fill changes
    // then and the outline stays.
    if (!ground.isClear() && contrastRatio(style.outline, ground) < visibleContrast) style.fill = tokens.base();
    return style;
}

IconChipStyle iconChipStyle(const Tokens& tokens, const Color& color, double size, bool filled, double scale) {
    // Size 20 at scale 1.5 gives a side of 30, a glyph of 13.2 and a corner radius of 9.
    const double side = size * scale;
    return {.side = side,
            .glyphSize = 0.44 * side,
            .cornerRadius = 0.3 * side,
            .background = filled ? color.withOpacity(tokens.isDark ? 0.22 : 0.14) : Color::clear(),
            .foreground = color};
}

FolderChipStyle folderChipStyle(const Tokens& tokens, const Color& color, bool hasIcon, std::optional<bool> filled,
                                double size, double bodyDrop, double scale) {
    const double side = size * scale;
    // Left unset, the fill follows hasIcon; an explicit true without an icon gives a solid chip
    // with no glyph.
    const bool solid = filled.value_or(hasIcon);
    FolderChipStyle style{.side = side,
                          .filled = solid,
                          .glyphSize = 0.34 * side,
                          .glyphDrop = side * bodyDrop,
                          .glyphColor = folderGlyphColor};
    if (solid) {
        style.fill = color;
        style.showsGlyph = hasIcon;
    } else {
        style.fill = color.withOpacity(tokens.isDark ? 0.16 : 0.10);
        // The floor takes over below a side of 26: 20 would give 1.0 and is raised to 1.3, while
        // 40 gives 2.
        style.outlineWidth = std::max(0.05 * side, 1.3);
        style.outline = color;
    }
    return style;
}

CardBackgroundStyle cardBackgroundStyle(const Tokens& tokens) {
    return {.fill = tokens.surface().withOpacity(tokens.isDark ? 0.55 : 0.75), .border = tokens.border()};
}

}  // namespace stackyard
