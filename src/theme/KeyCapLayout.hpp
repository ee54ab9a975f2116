#pragma once
// The measures and layout of a keycap: a rounded face with a glyph (and maybe a word), on a
// darker base that shows as a ledge below it and that the face sinks onto while pressed.
#include <optional>
#include <string>

#include "theme/Color.hpp"
#include "theme/Geometry.hpp"
#include "theme/Tokens.hpp"

namespace stackyard {

struct KeyCapMetrics {
    double cornerRadius = 0;
    double horizontalSpace = 0;  // inside the face, left and right
    double verticalSpace = 0;    // inside the face, above and below
    double minimumFaceHeight = 0;
    double depth = 0;          // the ledge of the base, at least one point
    double glyphFontSize = 0;  // monospaced semibold
    double labelFontSize = 0;  // text face medium
    double stackedGap = 0;     // glyph above label
    double besideGap = 0;      // glyph then label on one baseline

    // `size` in points before the UI scale `scale`; `compact` is the form used inside text.
    static KeyCapMetrics make(double size, bool compact, bool stacked, double scale);
};

struct KeyCapLayout {
    RectF face;   // where the face is drawn (moved down by the depth while pressed)
    RectF base;   // the base, always one depth below the unmoved face
    RectF glyph;  // glyph text box, inside the face
    std::optional<RectF> label;
    SizeF size;  // the space the keycap takes: the face plus the depth below it

    bool operator==(const KeyCapLayout&) const = default;
};

// Lays out a keycap's glyph and optional label. `minimumWidth` is already scaled.
KeyCapLayout layoutKeyCap(const KeyCapMetrics& metrics, const TextBox& glyph, const std::optional<TextBox>& label,
                          bool stacked, bool pressed, std::optional<double> minimumWidth);

struct KeyCapColors {
    Color glyph, label, face, outline, base;
    double outlineWidth = 1;
};
KeyCapColors keyCapColors(const Tokens& tokens, bool pressed);

// The key of one rendered Return keycap look: size, scale, four palette colours and the dark
// flag, joined by "|" ("13.0|1.15|16777215|...|false").
std::string returnKeycapCacheKey(const Tokens& tokens, double size, double scale);

}  // namespace stackyard
