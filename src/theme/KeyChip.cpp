/*
 * Draws key text on a filled, rounded chip sized to fit it. keyChipStyle supplies font, padding
 * and colours, and KeyText measures and draws the text. The static measure and paint serve callers
 * with their own painter; the widget calls them with its stored text and flags. Equal arguments to
 * both give a chip that matches the space reserved for it.
 */
#include "theme/KeyChip.hpp"

#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/ChipStyles.hpp"
#include "theme/KeyText.hpp"
#include "theme/QtTheme.hpp"

namespace stackyard {

KeyChip::KeyChip(QString text, bool prominent, bool quiet, QWidget* parent)
    : KitWidget(parent), text_(std::move(text)), prominent_(prominent), quiet_(quiet) {}

QSizeF KeyChip::measure(const QString& text, const Tokens& tokens, bool prominent, bool quiet, double scale,
                        double dpiY) {
    // The style already includes the scale, so the padding is added as it is, once for each side:
    // a text 20 wide with padding 5 makes a chip 30 wide.
    const KeyChipStyle style = keyChipStyle(tokens, prominent, quiet, scale);
    const TextBox box = KeyText::measure(appQFont(style.font, dpiY), text, style.font.size);
    return {box.width + 2 * style.horizontalPadding, box.height + 2 * style.verticalPadding};
}

void KeyChip::paint(QPainter& painter, const QPointF& topLeft, const QString& text, const Tokens& tokens,
                    bool prominent, bool quiet, double scale, double dpiY, const std::optional<Color>& ground) {
    const KeyChipStyle style =
        ground ? keyChipStyle(tokens, prominent, quiet, scale, *ground) : keyChipStyle(tokens, prominent, quiet, scale);
    // measure takes no ground, so the chip's size comes from the style without one; font and
    // padding must be the same in both styles for the text to fit.
    const QRectF chip(topLeft, measure(text, tokens, prominent, quiet, scale, dpiY));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(painter, chip, style.cornerRadius, toQColor(style.background));
    KeyText::draw(painter, chip, appQFont(style.font, dpiY), toQColor(style.font.color), text, style.font.size,
                  style.font.weight);
    painter.restore();
}

QSize KeyChip::sizeHint() const {
    // toSize rounds to the nearest pixel and may round down, so one pixel is added: 40.4 becomes
    // 40, then 41, which still holds the chip.
    return measure(text_, tokens(), prominent_, quiet_, currentUIScale(), dpiY()).toSize() + QSize(1, 1);
}

void KeyChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Measured again rather than taken from the size hint, whose rounding and extra pixel would
    // put the chip off centre.
    const QSizeF size = measure(text_, tokens(), prominent_, quiet_, currentUIScale(), dpiY());
    paint(painter, QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), text_, tokens(), prominent_,
          quiet_, currentUIScale(), dpiY());
}

}  // namespace stackyard
