/*
 * Lays out and draws the capsule from one set of scaled measures. The static measure() and paint()
 * need no widget, so other code can draw the same face with its own painter; the widget merely
 * adds its two flags, its size hint and the capsule's place inside it. Both functions walk the
 * same row of plus, title and key chip, so a change to one needs the same change in the other.
 */
#include "theme/AddLocationCapsuleLabel.hpp"

#include <QPainter>

#include <cmath>

#include "core/LinuxWords.hpp"
#include "core/UIScale.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/FocusRing.hpp"
#include "theme/KeyChip.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SoftShadow.hpp"
#include "theme/SymbolImages.hpp"

namespace stackyard {

namespace {

const QString kTitle = QStringLiteral("Add a location");
// The length is passed along with the bytes, so the text need not end in a NUL.
const QString kChip =
    QString::fromUtf8(LinuxWords::returnKey.data(), static_cast<qsizetype>(LinuxWords::returnKey.size()));

struct Metrics {
    double plus, spacing, leftMargin, rightMargin, height;
    QFont font;
};

// Every measure grows with the scale: at 1.5 the plus is 15 wide and the capsule at least 45 high.
Metrics metrics(double scale, double dpiY) {
    return {.plus = 10 * scale,
            .spacing = 7 * scale,
            .leftMargin = 13 * scale,
            .rightMargin = 8 * scale,
            .height = 30 * scale,
            .font = appQFont(false, FontWeight::semibold, 12.5 * scale, dpiY)};
}

}  // namespace

AddLocationCapsuleLabel::AddLocationCapsuleLabel(QWidget* parent) : KitWidget(parent) {}

// Neither flag enters measure(), so a repaint is enough and the layout need not be told.
void AddLocationCapsuleLabel::setFocusedLook(bool focused) {
    focused_ = focused;
    update();
}

void AddLocationCapsuleLabel::setHoveringLook(bool hovering) {
    hovering_ = hovering;
    update();
}

QSizeF AddLocationCapsuleLabel::measure(const Tokens& tokens, double scale, double dpiY) {
    const Metrics m = metrics(scale, dpiY);
    const TextBox text = measureText(m.font, kTitle);
    const QSizeF chip = KeyChip::measure(kChip, tokens, true, false, scale, dpiY);
    // At scale 1 the fixed parts come to 13 + 10 + 7 + 7 + 8 = 45, so a title 90 wide and a chip
    // 20 wide make a capsule of 155. The height is 30 unless the text or the chip is taller.
    const double width = m.leftMargin + m.plus + m.spacing + text.width + m.spacing + chip.width() + m.rightMargin;
    return {width, std::max({m.height, text.height, chip.height()})};
}

void AddLocationCapsuleLabel::paint(QPainter& painter, const QRectF& capsule, bool focused, bool hovering,
                                    const Tokens& tokens, double scale, double dpiY) {
    const Metrics m = metrics(scale, dpiY);
    const double radius = capsule.height() / 2;
    // The painter may be the caller's, so its font, pen and render hints are put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!tokens.accentWash().isClear())
        SoftShadow::paint(painter, capsule, radius, shadowBlur, shadowOffsetY, toQColor(tokens.accentWash()));
    // Painting order is stacking order: the shadow lies under this fill, the hover wash over it,
    // and the plus, title and chip on top, untouched by the wash.
    fillRoundedRect(painter, capsule, radius, gradientBrush(tokens.accentGradient(), capsule));
    if (hovering) fillRoundedRect(painter, capsule, radius, toQColor(Color::white(tokens.isDark ? 0.08 : 0.1)));
    if (focused)
        paintCapsuleFocusRing(
            painter, capsule,
            toQColor(*capsuleLabelStyle(tokens, CapsuleKind::primary, {.focused = true}, scale).focusRing));
    const QColor ink = toQColor(tokens.accentText());
    double x = capsule.left() + m.leftMargin;
    SymbolImages::paint(painter, QRectF(x, capsule.top(), m.plus, capsule.height()), "plus", m.plus, ink);
    x += m.plus + m.spacing;
    const TextBox text = measureText(m.font, kTitle);
    painter.setFont(m.font);
    painter.setPen(ink);
    // The box is one unit wider than the measured text, but x moves on by the measured width, so
    // the chip stays where measure() counts it.
    painter.drawText(QRectF(x, capsule.top(), text.width + 1, capsule.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     kTitle);
    x += text.width + m.spacing;
    const QSizeF chip = KeyChip::measure(kChip, tokens, true, false, scale, dpiY);
    // Centred on the capsule's height: a chip 18 high in a capsule of 30 starts 6 below its top.
    KeyChip::paint(painter, QPointF(x, capsule.center().y() - chip.height() / 2), kChip, tokens, true, false, scale,
                   dpiY);
    painter.restore();
}

QSize AddLocationCapsuleLabel::sizeHint() const {
    // Room below for the shadow, which falls 2 points down and blurs 6 around.
    const QSizeF size = measure(tokens(), currentUIScale(), dpiY());
    // The shadow's reach is not scaled, here or in paint(). A capsule of 155 by 30 asks for 167 by
    // 44: 6 on each side, and 2 more in height for the offset.
    const double pad = shadowBlur;
    return {static_cast<int>(std::ceil(size.width() + 2 * pad)),
            static_cast<int>(std::ceil(size.height() + 2 * pad + shadowOffsetY))};
}

void AddLocationCapsuleLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QSizeF size = measure(tokens(), currentUIScale(), dpiY());
    // Taking the offset off the height before centring leaves the spare room below. In a widget 44
    // high, a capsule of 30 starts at (44 - 2 - 30) / 2 = 6 and has 8 beneath it for the shadow.
    const QRectF capsule(QPointF((width() - size.width()) / 2, (height() - shadowOffsetY - size.height()) / 2), size);
    paint(painter, capsule, focused_, hovering_, tokens(), currentUIScale(), dpiY());
}

}  // namespace stackyard
