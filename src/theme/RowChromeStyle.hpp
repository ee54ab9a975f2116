#pragma once
// The background, outline, shadow and leading bar of a list row, by the row's treatment.
#include <optional>

#include "theme/Color.hpp"
#include "theme/Geometry.hpp"
#include "theme/Tokens.hpp"

namespace stackyard {

enum class RowTreatment { cursor, resting, hover, none };

struct RowChromeStyle {
    Color fill;                   // clear draws nothing
    Color outline;                // 1 point, centred on the edge
    std::optional<Color> shadow;  // blur radius 11, 4 points down
    std::optional<Color> bar;     // the leading bar, cursor and resting rows only

    static constexpr double shadowBlur = 11, shadowOffsetY = 4, outlineWidth = 1;
};
RowChromeStyle rowChromeStyle(const Tokens& tokens, RowTreatment treatment);

// The bar of a row: 3 wide, 1.5 in from the leading edge, as tall as the row less 9 × scale
// above and below, with corners of radius 1.5.
RectF rowChromeBar(const RectF& row, double scale);
inline constexpr double rowChromeBarRadius = 1.5;

}  // namespace stackyard
