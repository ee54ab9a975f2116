/*
 * Draws a folder shape with an optional glyph in its body. folderChipStyle decides the fill,
 * outline and glyph, and the static paint carries that out at any point without needing a widget.
 * The widget uses the same side, size times UI scale, for its size hint and for centring the chip.
 */
#include "theme/FolderChip.hpp"

#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/BrandMark.hpp"
#include "theme/CatalogIconGlyph.hpp"
#include "theme/ChipStyles.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"

namespace stackyard {

FolderChip::FolderChip(FolderChipOptions options, QWidget* parent) : KitWidget(parent), options_(std::move(options)) {}

void FolderChip::paint(QPainter& painter, const QPointF& topLeft, const FolderChipOptions& options,
                       const Tokens& tokens, double scale) {
    const bool hasIcon = options.icon || options.catalogIconID;
    const FolderChipStyle style =
        folderChipStyle(tokens, options.color, hasIcon, options.filled, options.size, options.bodyDrop, scale);
    const QRectF square(topLeft, QSizeF(style.side, style.side));
    const QPainterPath folder = folderMarkPainterPath(square);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(folder, toQColor(style.fill));
    // The pen is centred on the path, so half the outline's width falls outside the folder.
    if (style.outlineWidth) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(toQColor(style.outline), *style.outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(folder);
    }
    if (style.showsGlyph) {
        // Moving the whole square moves the glyph's centre: a side of 28 with the default drop of
        // 0.035 lowers it by about 1 pixel.
        const QRectF glyphRect = square.translated(0, style.glyphDrop);
        const QColor glyphColor = toQColor(style.glyphColor);
        // Without a catalogue id `icon` is dereferenced, which relies on showsGlyph being set only
        // when hasIcon is true.
        if (options.catalogIconID)
            CatalogIconGlyph::paint(painter, glyphRect, options.catalogIconID, "folder", style.glyphSize, glyphColor);
        else
            SymbolImages::paint(painter, glyphRect, *options.icon, style.glyphSize, glyphColor);
    }
    painter.restore();
}

QSize FolderChip::sizeHint() const {
    const int side = static_cast<int>(std::ceil(options_.size * currentUIScale()));
    return {side, side};
}

void FolderChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double side = options_.size * currentUIScale();
    // The side stays unrounded here: at 30.8 in a widget 31 wide, the chip starts at 0.1.
    paint(painter, QPointF((width() - side) / 2, (height() - side) / 2), options_, tokens(), currentUIScale());
}

}  // namespace stackyard
