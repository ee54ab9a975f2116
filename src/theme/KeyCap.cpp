/*
 * Measures and draws a keycap, as a widget or onto any painter. Options and scale become metrics,
 * metrics become fonts, and the measured texts go to layoutKeyCap, whose frames paint then fills.
 * The size hint and the painting both go through layout, so they agree as long as scale and DPI
 * are the same.
 */
#include "theme/KeyCap.hpp"

#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/KeyText.hpp"
#include "theme/QtTheme.hpp"

namespace stackyard {

namespace {

struct Fonts {
    QFont glyph, label;
};

// Shared by layout and paint, so text is drawn in the very fonts it was measured with.
Fonts fontsFor(const KeyCapMetrics& metrics, double dpiY) {
    return {appQFont(true, FontWeight::semibold, metrics.glyphFontSize, dpiY),
            appQFont(false, FontWeight::medium, metrics.labelFontSize, dpiY)};
}

KeyCapMetrics metricsFor(const KeyCapOptions& options, double scale) {
    return KeyCapMetrics::make(options.size, options.compact, options.stacked, scale);
}

}  // namespace

KeyCap::KeyCap(KeyCapOptions options, QWidget* parent) : KitWidget(parent), options_(std::move(options)) {}

void KeyCap::setOptions(KeyCapOptions options) {
    // Setting equal options costs neither a new layout pass nor a repaint.
    if (options == options_) return;
    options_ = std::move(options);
    // Both calls are needed: a new glyph or label can change the size hint, while a press changes
    // the look but not the size.
    updateGeometry();
    update();
}

void KeyCap::setPressed(bool pressed) {
    // Works on a copy, because setOptions compares with options_ and would see no change if the
    // member were edited first.
    KeyCapOptions options = options_;
    options.pressed = pressed;
    setOptions(std::move(options));
}

KeyCapLayout KeyCap::layout(const KeyCapOptions& options, double scale, double dpiY) {
    const KeyCapMetrics metrics = metricsFor(options, scale);
    const Fonts fonts = fontsFor(metrics, dpiY);
    std::optional<TextBox> label;
    if (options.label) label = measureText(fonts.label, *options.label);
    std::optional<double> minWidth;
    // layoutKeyCap expects a scaled minimum, while the option is in unscaled points: 40 at scale
    // 1.5 is passed as 60.
    if (options.minWidth) minWidth = *options.minWidth * scale;
    return layoutKeyCap(metrics, KeyText::measure(fonts.glyph, options.glyph, metrics.glyphFontSize), label,
                        options.stacked, options.pressed, minWidth);
}

void KeyCap::paint(QPainter& painter, const QPointF& topLeft, const KeyCapOptions& options, const Tokens& tokens,
                   double scale, double dpiY) {
    const KeyCapMetrics metrics = metricsFor(options, scale);
    const Fonts fonts = fontsFor(metrics, dpiY);
    const KeyCapLayout frames = layout(options, scale, dpiY);
    const KeyCapColors colors = keyCapColors(tokens, options.pressed);
    painter.save();
    // The frames from layout start at (0, 0), so moving the origin places the whole keycap.
    painter.translate(topLeft);
    painter.setRenderHint(QPainter::Antialiasing);
    // The base goes first; the face then covers all of it but the ledge, or the strip above when
    // pressed down.
    fillRoundedRect(painter, toQRectF(frames.base), metrics.cornerRadius, toQColor(colors.base));
    const QRectF face = toQRectF(frames.face);
    fillRoundedRect(painter, face, metrics.cornerRadius, toQColor(colors.face));
    strokeRoundedRectInside(painter, face, metrics.cornerRadius, toQColor(colors.outline), colors.outlineWidth);
    KeyText::draw(painter, toQRectF(frames.glyph), fonts.glyph, toQColor(colors.glyph), options.glyph,
                  metrics.glyphFontSize, FontWeight::semibold);
    if (options.label && frames.label) {
        painter.setPen(toQColor(colors.label));
        painter.setFont(fonts.label);
        // Without TextDontClip, a rounding difference between measured and drawn text could shave
        // the label's edges.
        painter.drawText(toQRectF(*frames.label), Qt::AlignCenter | Qt::TextDontClip, *options.label);
    }
    painter.restore();
}

QSize KeyCap::sizeHint() const {
    const SizeF size = layout(options_, currentUIScale(), dpiY()).size;
    return {static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height))};
}

void KeyCap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Centres the keycap at its natural size when the widget is given more room; it isn't
    // stretched.
    const SizeF size = layout(options_, currentUIScale(), dpiY()).size;
    paint(painter, QPointF((width() - size.width) / 2, (height() - size.height) / 2), options_, tokens(),
          currentUIScale(), dpiY());
}

}  // namespace stackyard
