#pragma once
// The looks of the small shared views (section labels, key chips, icon and folder chips, the
// card background) as plain values: what a painter needs, decided from the tokens.
#include <optional>
#include <string>
#include <string_view>

#include "theme/AppFonts.hpp"
#include "theme/Color.hpp"
#include "theme/Tokens.hpp"

namespace stackyard {

struct TextStyle {
    bool mono = false;
    FontWeight weight = FontWeight::regular;
    double size = 0;           // pixels, already multiplied by the UI scale where it says so
    double letterSpacing = 0;  // extra pixels between letters
    Color color;

    bool operator==(const TextStyle&) const = default;
};

// The upper-cased caption above a group of fields.
struct SectionLabelStyle {
    std::string text;
    TextStyle font;
};
SectionLabelStyle sectionLabelStyle(const Tokens& tokens, std::string_view text, double scale);

// A key or key combination on a small rounded chip; `prominent` sits on an accent fill.
struct KeyChipStyle {
    TextStyle font;
    double horizontalPadding = 5, verticalPadding = 2.5, cornerRadius = 5;
    Color background;
};
KeyChipStyle keyChipStyle(const Tokens& tokens, bool prominent, bool quiet, double scale);
// The same, for a chip laid on `ground` (a selected row's fill, say): a plain chip whose fill
// would vanish into its ground is sunk into the theme's base instead, so it still reads as a key.
KeyChipStyle keyChipStyle(const Tokens& tokens, bool prominent, bool quiet, double scale, const Color& ground);

// The field of the held keys beside a selected row's open button: surface at 0.28 outlined in
// the border colour. On a ground that outline vanishes into (a selected row of a dark theme)
// it is sunk into the theme's base instead, as a key chip is, so it still reads as a key.
struct HeldKeysFieldStyle {
    Color fill, outline, text;
    bool operator==(const HeldKeysFieldStyle&) const = default;
};
HeldKeysFieldStyle heldKeysFieldStyle(const Tokens& tokens, const Color& ground);

// A glyph on an optionally tinted square of side `size` × scale.
struct IconChipStyle {
    double side = 0, glyphSize = 0, cornerRadius = 0;
    Color background;  // clear unless filled
    Color foreground;
};
IconChipStyle iconChipStyle(const Tokens& tokens, const Color& color, double size, bool filled, double scale);

// A location's or favourite's folder: solid with an optional glyph, or a tinted outline.
struct FolderChipStyle {
    double side = 0;
    bool filled = false;
    Color fill;
    std::optional<double> outlineWidth;  // the outline, drawn only when not filled
    Color outline;
    bool showsGlyph = false;
    double glyphSize = 0;
    double glyphDrop = 0;  // the glyph is moved down into the folder's body
    Color glyphColor;
};
FolderChipStyle folderChipStyle(const Tokens& tokens, const Color& color, bool hasIcon, std::optional<bool> filled,
                                double size, double bodyDrop, double scale);

// The rounded card behind grouped controls; it spans the full width it is offered.
struct CardBackgroundStyle {
    double cornerRadius = 9;
    Color fill;
    Color border;
    double borderWidth = 1;
};
CardBackgroundStyle cardBackgroundStyle(const Tokens& tokens);

// The fixed warm white of glyphs on a solid folder, the same in every theme.
inline constexpr Color folderGlyphColor = Color::rgb255(251, 244, 232);

}  // namespace stackyard
