/*
 * Paints a filled card with its border, through a static function that can draw on any painter or
 * through the widget, which passes its own rectangle and tokens.
 */
#include "theme/RoundedCardBackground.hpp"

#include <QPainter>

#include "theme/ChipStyles.hpp"
#include "theme/QtTheme.hpp"

namespace stackyard {

RoundedCardBackground::RoundedCardBackground(QWidget* parent) : KitWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void RoundedCardBackground::paint(QPainter& painter, const QRectF& rect, const Tokens& tokens) {
    const CardBackgroundStyle style = cardBackgroundStyle(tokens);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(painter, rect, style.cornerRadius, toQColor(style.fill));
    strokeRoundedRectCentred(painter, rect, style.cornerRadius, toQColor(style.border), style.borderWidth);
    painter.restore();
}

void RoundedCardBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The border is centred on the edge, so this inset keeps the outer half of a line up to 1 wide
    // inside the widget.
    paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), tokens());
}

}  // namespace stackyard
