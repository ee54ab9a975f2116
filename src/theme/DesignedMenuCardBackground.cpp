/*
 * Paints a menu's card from back to front, shadow, fill and then outline, within one saved painter
 * state.
 */
#include "theme/DesignedMenuCardBackground.hpp"

#include <QPainter>

#include "theme/QtTheme.hpp"
#include "theme/SoftShadow.hpp"

namespace stackyard::DesignedMenuCardBackground {

void paint(QPainter& painter, const QRectF& card, const Tokens& tokens) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    SoftShadow::paint(painter, card, cornerRadius, shadowBlur, shadowOffsetY,
                      toQColor(Color::black(tokens.isDark ? 0.5 : 0.22)));
    fillRoundedRect(painter, card, cornerRadius, toQColor(tokens.surface()));
    // Drawing in by half the 1-pixel pen keeps the centred stroke from spilling over the card's
    // edge.
    strokeRoundedRectCentred(painter, card.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, toQColor(tokens.border()), 1);
    painter.restore();
}

}  // namespace stackyard::DesignedMenuCardBackground
