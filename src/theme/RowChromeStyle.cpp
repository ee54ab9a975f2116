/*
 * Picks a row's colours from the tokens and works out where its leading bar goes, without drawing
 * anything. A treatment that names no shadow or bar leaves that optional empty, which tells the
 * painter to skip it.
 */
#include "theme/RowChromeStyle.hpp"

#include <algorithm>

namespace stackyard {

RowChromeStyle rowChromeStyle(const Tokens& tokens, RowTreatment treatment) {
    const bool dark = tokens.isDark;
    switch (treatment) {
        case RowTreatment::cursor:
            return {.fill = dark ? tokens.surface2() : tokens.surface(),
                    .outline = dark ? tokens.accent().withOpacity(0.45) : Color::clear(),
                    .shadow = Color::black(dark ? 0.24 : 0.12),
                    .bar = tokens.accent()};
        case RowTreatment::resting:
            return {.fill = dark ? tokens.surface2().withOpacity(0.6) : Color::clear(),
                    .outline = dark ? tokens.muted().withOpacity(0.6) : tokens.border(),
                    .bar = tokens.faint()};
        case RowTreatment::hover: return {.fill = tokens.translucentSurface2(), .outline = Color::clear()};
        case RowTreatment::none: break;
    }
    return {.fill = Color::clear(), .outline = Color::clear()};
}

RectF rowChromeBar(const RectF& row, double scale) {
    const double inset = 9 * scale;
    // At scale 1, a row 40 high gets a bar 22 high starting 9 down. A row of 16 would give -2, so
    // the height stops at 0.
    return {row.x + 1.5, row.y + inset, 3, std::max(row.height - 2 * inset, 0.0)};
}

}  // namespace stackyard
