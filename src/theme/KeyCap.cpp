#include "theme/KeyCap.hpp"

#include <QPainter>

#include <cmath>

#include "theme/QtTheme.hpp"
#include "theme/UIScale.hpp"

namespace stackyard {

namespace {

struct Fonts {
    QFont glyph, label;
};

Fonts fontsFor(const KeyCapMetrics& metrics, double dpiY) {
    return {appQFont(true, FontWeight::semibold, metrics.glyphFontSize, dpiY),
            appQFont(false, FontWeight::medium, metrics.labelFontSize, dpiY)};
}

KeyCapMetrics metricsFor(const KeyCapSpec& spec, double scale) {
    return KeyCapMetrics::make(spec.size, spec.compact, spec.stacked, scale);
}

}  // namespace

KeyCap::KeyCap(KeyCapSpec spec, QWidget* parent) : KitWidget(parent), spec_(std::move(spec)) {}

void KeyCap::setSpec(KeyCapSpec spec) {
    if (spec == spec_) return;
    spec_ = std::move(spec);
    updateGeometry();
    update();
}

void KeyCap::setPressed(bool pressed) {
    KeyCapSpec spec = spec_;
    spec.pressed = pressed;
    setSpec(std::move(spec));
}

KeyCapLayout KeyCap::layout(const KeyCapSpec& spec, double scale, double dpiY) {
    const KeyCapMetrics metrics = metricsFor(spec, scale);
    const Fonts fonts = fontsFor(metrics, dpiY);
    std::optional<TextBox> label;
    if (spec.label) label = measureText(fonts.label, *spec.label);
    std::optional<double> minWidth;
    if (spec.minWidth) minWidth = *spec.minWidth * scale;
    return layoutKeyCap(metrics, measureText(fonts.glyph, spec.glyph), label, spec.stacked, spec.pressed, minWidth);
}

void KeyCap::paint(QPainter& painter, const QPointF& topLeft, const KeyCapSpec& spec, const Tokens& tokens, double scale,
                   double dpiY) {
    const KeyCapMetrics metrics = metricsFor(spec, scale);
    const Fonts fonts = fontsFor(metrics, dpiY);
    const KeyCapLayout frames = layout(spec, scale, dpiY);
    const KeyCapColors colors = keyCapColors(tokens, spec.pressed);
    painter.save();
    painter.translate(topLeft);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(painter, toQRectF(frames.base), metrics.cornerRadius, toQColor(colors.base));
    const QRectF face = toQRectF(frames.face);
    fillRoundedRect(painter, face, metrics.cornerRadius, toQColor(colors.face));
    strokeRoundedRectInside(painter, face, metrics.cornerRadius, toQColor(colors.outline), colors.outlineWidth);
    painter.setPen(toQColor(colors.glyph));
    painter.setFont(fonts.glyph);
    painter.drawText(toQRectF(frames.glyph), Qt::AlignCenter | Qt::TextDontClip, spec.glyph);
    if (spec.label && frames.label) {
        painter.setPen(toQColor(colors.label));
        painter.setFont(fonts.label);
        painter.drawText(toQRectF(*frames.label), Qt::AlignCenter | Qt::TextDontClip, *spec.label);
    }
    painter.restore();
}

QSize KeyCap::sizeHint() const {
    const SizeF size = layout(spec_, currentUIScale(), dpiY()).size;
    return {static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height))};
}

void KeyCap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const SizeF size = layout(spec_, currentUIScale(), dpiY()).size;
    paint(painter, QPointF((width() - size.width) / 2, (height() - size.height) / 2), spec_, tokens(), currentUIScale(),
          dpiY());
}

}  // namespace stackyard
