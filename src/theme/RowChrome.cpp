/*
 * Paints a row in two passes that each look up the same style, so both need the same row,
 * treatment and radius. The caller draws its content between them, which leaves the outline and
 * bar on top.
 */
#include "theme/RowChrome.hpp"

#include <QPainter>

#include "theme/QtTheme.hpp"
#include "theme/SoftShadow.hpp"

namespace stackyard::RowChrome {

void paintBehind(QPainter& painter, const QRectF& row, const Tokens& tokens, RowTreatment treatment, double radius) {
    const RowChromeStyle style = rowChromeStyle(tokens, treatment);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadow goes first so that the fill covers the part under the row; a translucent fill
    // lets it show through.
    if (style.shadow)
        SoftShadow::paint(painter, row, radius, RowChromeStyle::shadowBlur, RowChromeStyle::shadowOffsetY,
                          toQColor(*style.shadow));
    if (!style.fill.isClear()) fillRoundedRect(painter, row, radius, toQColor(style.fill));
    painter.restore();
}

void paintOver(QPainter& painter, const QRectF& row, const Tokens& tokens, RowTreatment treatment, double radius,
               double scale) {
    const RowChromeStyle style = rowChromeStyle(tokens, treatment);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    strokeRoundedRectCentred(painter, row, radius, toQColor(style.outline), RowChromeStyle::outlineWidth);
    if (style.bar) {
        const RectF bar = rowChromeBar({row.x(), row.y(), row.width(), row.height()}, scale);
        // A row no taller than twice the bar's inset yields height 0 and gets no bar.
        if (bar.height > 0) fillRoundedRect(painter, toQRectF(bar), rowChromeBarRadius, toQColor(*style.bar));
    }
    painter.restore();
}

}  // namespace stackyard::RowChrome
