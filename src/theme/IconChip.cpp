/*
 * Draws an icon centred on a rounded square, either as a widget or straight onto another painter.
 * The static paint does all the drawing from the options, tokens and scale it is given; the widget
 * only supplies its own and picks the position.
 */
#include "theme/IconChip.hpp"

#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/CatalogIconGlyph.hpp"
#include "theme/ChipStyles.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"

namespace stackyard {

IconChip::IconChip(IconChipOptions options, QWidget* parent) : KitWidget(parent), options_(std::move(options)) {}

std::string IconChip::glyphName(const IconChipOptions& options) {
    return options.iconID ? CatalogIconGlyph::imageName(options.iconID, "folder") : options.symbol;
}

void IconChip::paint(QPainter& painter, const QPointF& topLeft, const IconChipOptions& options, const Tokens& tokens,
                     double scale) {
    const IconChipStyle style = iconChipStyle(tokens, options.color, options.size, options.filled, scale);
    const QRectF square(topLeft, QSizeF(style.side, style.side));
    // Save and restore keep the clip and the render hint from leaking into the caller's later
    // drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill below is a plain rectangle; this clip is what rounds its corners, and it bounds the
    // icon too.
    painter.setClipPath(roundedRectPath(square, style.cornerRadius));
    if (!style.background.isClear()) painter.fillRect(square, toQColor(style.background));
    SymbolImages::paint(painter, square, glyphName(options), style.glyphSize, toQColor(style.foreground));
    painter.restore();
}

QSize IconChip::sizeHint() const {
    // Rounds up so the chip isn't cut off: 24 points at scale 1.15 is 27.6, giving 28.
    const int side = static_cast<int>(std::ceil(options_.size * currentUIScale()));
    return {side, side};
}

void IconChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double side = options_.size * currentUIScale();
    paint(painter, QPointF((width() - side) / 2, (height() - side) / 2), options_, tokens(), currentUIScale());
}

}  // namespace stackyard
