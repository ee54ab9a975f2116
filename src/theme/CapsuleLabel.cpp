/*
 * Measures and paints a capsule from the values capsuleLabelStyle() decides, adding no look of its
 * own. Both steps are static and take tokens, scale and dpi as arguments, so CapsuleButton shares
 * them with the widget here. A caller measures first and passes the resulting rectangle to
 * paint(), which fills whatever it is given without measuring again.
 */
#include "theme/CapsuleLabel.hpp"

#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/FocusRing.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SoftShadow.hpp"

namespace stackyard {

CapsuleLabel::CapsuleLabel(CapsuleKind kind, QString title, QWidget* parent)
    : KitWidget(parent), kind_(kind), title_(std::move(title)) {}

void CapsuleLabel::setFocusedLook(bool focused) {
    focused_ = focused;
    update();
}

QSizeF CapsuleLabel::measure(CapsuleKind kind, const QString& title, const Tokens& tokens, double scale, double dpiY) {
    // The default state is enough, since no kind varies its font size, weight, margin or height
    // with the state.
    const CapsuleLabelStyle style = capsuleLabelStyle(tokens, kind, {}, scale);
    const TextBox box = measureText(appQFont(style.font, dpiY), title);
    // Width follows the text, and 40 pixels of it in a quiet capsule at scale 1 gives 40 + 2 × 13
    // = 66. Height is a minimum that taller text stretches.
    return {box.width + 2 * style.sideMargin, std::max(style.height, box.height)};
}

void CapsuleLabel::paint(QPainter& painter, const QRectF& rect, CapsuleKind kind, const QString& title,
                         const CapsuleState& state, const Tokens& tokens, double scale, double dpiY) {
    const CapsuleLabelStyle style = capsuleLabelStyle(tokens, kind, state, scale);
    // Half the shorter side makes the ends full half circles: 15 for a capsule of 100 by 30.
    const double radius = std::min(rect.width(), rect.height()) / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Layers go from back to front; a fill painted later would cover the shadow's inner part, the
    // hover tint and the border.
    if (style.shadow)
        SoftShadow::paint(painter, rect, radius, CapsuleLabelStyle::shadowBlur, CapsuleLabelStyle::shadowOffsetY,
                          toQColor(*style.shadow));
    const QBrush fill = std::holds_alternative<LinearGradient>(style.fill)
                            ? gradientBrush(std::get<LinearGradient>(style.fill), rect)
                            : QBrush(toQColor(std::get<Color>(style.fill)));
    fillRoundedRect(painter, rect, radius, fill);
    if (!style.hoverOverlay.isClear()) fillRoundedRect(painter, rect, radius, toQColor(style.hoverOverlay));
    if (style.border)
        strokeRoundedRectInside(painter, rect, radius, toQColor(style.border->color), style.border->width);
    if (style.focusRing) paintCapsuleFocusRing(painter, rect, toQColor(*style.focusRing));
    painter.setFont(appQFont(style.font, dpiY));
    painter.setPen(toQColor(style.font.color));
    painter.drawText(rect, Qt::AlignCenter, title);
    painter.restore();
}

QSize CapsuleLabel::sizeHint() const {
    const QSizeF size = measure(kind_, title_, tokens(), currentUIScale(), dpiY());
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void CapsuleLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Measured anew at each paint, so changed tokens or scale count from the next repaint.
    const QSizeF size = measure(kind_, title_, tokens(), currentUIScale(), dpiY());
    const QRectF capsule(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    paint(painter, capsule, kind_, title_, {.enabled = isEnabled(), .focused = focused_, .hovering = hovering()},
          tokens(), currentUIScale(), dpiY());
}

}  // namespace stackyard
