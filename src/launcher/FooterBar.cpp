#include "launcher/FooterBar.hpp"

#include <QPainter>

#include <cmath>
#include <vector>

#include "core/UIScale.hpp"
#include "launcher/FooterHints.hpp"
#include "state/AppState.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

FooterBar::FooterBar(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setFixedHeight(static_cast<int>(std::ceil(36 * currentUIScale())));
}

void FooterBar::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont glyph = appQFont(true, FontWeight::medium, 10.5 * scale);
    const QFont label = appQFont(false, FontWeight::regular, 11 * scale);
    const QFontMetricsF g(glyph), l(label);
    auto hintsWidth = [&](const std::vector<FooterHint>& hints, int variant) {
        double w = 0;
        for (const auto& hint : hints)
            w += g.horizontalAdvance(toQString(hint.glyph)) + 10 +
                 (hint.label.empty() ? 0 : 5 + l.horizontalAdvance(toQString(hint.label))) +
                 FooterHints::spacing(variant);
        return w;
    };
    std::vector<double> widths;
    for (int v = 0; v < FooterHints::variantCount; ++v) widths.push_back(hintsWidth(FooterHints::hints(state_, v), v));
    const int variant = FooterHints::chooseVariant(widths, width() - 40.0);
    const auto hints = FooterHints::hints(state_, variant);
    double leading = 20;
    double trailing = width() - 20;
    const double cy = height() / 2.0;
    auto drawHint = [&](const FooterHint& hint, double x) {
        const double gw = g.horizontalAdvance(toQString(hint.glyph)) + 10;
        const QRectF cap(x, cy - 9 * scale, gw, 18 * scale);
        fillRoundedRect(p, cap, 5, toQColor(tokens.surface2().withOpacity(hint.enabled ? 1 : 0.5)));
        p.setFont(glyph);
        p.setPen(toQColor(tokens.muted()));
        p.drawText(cap, Qt::AlignCenter, toQString(hint.glyph));
        if (!hint.label.empty()) {
            p.setFont(label);
            p.setPen(toQColor(hint.enabled ? tokens.muted() : tokens.faint()));
            p.drawText(QPointF(cap.right() + 5, cy + l.ascent() / 2 - 1), toQString(hint.label));
        }
    };
    for (const auto& hint : hints) {
        const double w = g.horizontalAdvance(toQString(hint.glyph)) + 10 +
                         (hint.label.empty() ? 0 : 5 + l.horizontalAdvance(toQString(hint.label)));
        if (hint.leading) {
            drawHint(hint, leading);
            leading += w + FooterHints::spacing(variant);
        }
    }
    std::vector<const FooterHint*> tail;
    for (const auto& hint : hints)
        if (!hint.leading) tail.push_back(&hint);
    for (auto it = tail.rbegin(); it != tail.rend(); ++it) {
        const FooterHint& hint = **it;
        const double w = g.horizontalAdvance(toQString(hint.glyph)) + 10 +
                         (hint.label.empty() ? 0 : 5 + l.horizontalAdvance(toQString(hint.label)));
        trailing -= w;
        drawHint(hint, trailing);
        trailing -= FooterHints::spacing(variant);
    }
}

}  // namespace stackyard
