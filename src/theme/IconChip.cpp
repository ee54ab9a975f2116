#include "theme/IconChip.hpp"

#include <QPainter>

#include <cmath>

#include "theme/CatalogIconGlyph.hpp"
#include "theme/ChipStyles.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/UIScale.hpp"

namespace stackyard {

IconChip::IconChip(IconChipSpec spec, QWidget* parent) : KitWidget(parent), spec_(std::move(spec)) {}

std::string IconChip::glyphName(const IconChipSpec& spec) {
    return spec.iconID ? CatalogIconGlyph::imageName(spec.iconID, "folder") : spec.symbol;
}

void IconChip::paint(QPainter& painter, const QPointF& topLeft, const IconChipSpec& spec, const Tokens& tokens, double scale) {
    const IconChipStyle style = iconChipStyle(tokens, spec.color, spec.size, spec.filled, scale);
    const QRectF square(topLeft, QSizeF(style.side, style.side));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(roundedRectPath(square, style.cornerRadius));
    if (!style.background.isClear()) painter.fillRect(square, toQColor(style.background));
    SymbolImages::paint(painter, square, glyphName(spec), style.glyphSize, toQColor(style.foreground));
    painter.restore();
}

QSize IconChip::sizeHint() const {
    const int side = static_cast<int>(std::ceil(spec_.size * currentUIScale()));
    return {side, side};
}

void IconChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double side = spec_.size * currentUIScale();
    paint(painter, QPointF((width() - side) / 2, (height() - side) / 2), spec_, tokens(), currentUIScale());
}

}  // namespace stackyard
