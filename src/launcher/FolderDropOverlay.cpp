/*
 * Paints a centred card with a symbol, a title and a subtitle over a soft shadow, sized afresh
 * from the scaled fonts on each paint. The widget keeps no state and starts hidden; its owner
 * shows it.
 */
#include "launcher/FolderDropOverlay.hpp"

#include <QPainter>

#include "core/UIScale.hpp"
#include "launcher/RootOverlays.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

FolderDropOverlay::FolderDropOverlay(QWidget* parent) : QWidget(parent) {
    // Mouse events pass through to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void FolderDropOverlay::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont titleFont = appQFont(false, FontWeight::semibold, 15 * scale);
    const QFont subFont = appQFont(false, FontWeight::regular, 11.5 * scale);
    const QString title = toQString(RootOverlays::dropTitle);
    const QString sub = toQString(RootOverlays::dropSubtitle);
    const double textWidth =
        std::max(QFontMetricsF(titleFont).horizontalAdvance(title), QFontMetricsF(subFont).horizontalAdvance(sub));
    const double symbol = 28, th = QFontMetricsF(titleFont).height(), sh = QFontMetricsF(subFont).height();
    // The height adds up the steps taken below: 22 above the symbol, 8 after it, 8 after the title
    // and 22 at the bottom, which makes 16 + 44. The width leaves 28 on each side of the longer
    // text.
    const QSizeF card(textWidth + 56, symbol + th + sh + 16 + 44);
    const QRectF r(width() / 2.0 - card.width() / 2, height() / 2.0 - card.height() / 2, card.width(), card.height());
    const QPainterPath path = roundedRectPath(r, 16);
    // Three translucent shapes, 18, 12 and 6 larger than the card on each side and moved down by
    // 8. They overlap towards the card, so the shadow is darkest next to it. In a light theme each
    // has an opacity of 0.18 / 6 = 0.03.
    for (int i = 3; i > 0; --i)
        p.fillPath(roundedRectPath(r.translated(0, 8).adjusted(-i * 6, -i * 6, i * 6, i * 6), 16 + i * 6),
                   toQColor(Color::black((tokens.isDark ? 0.45 : 0.18) / 6)));
    p.fillPath(path, toQColor(tokens.surface().withOpacity(0.97)));
    QPen dash(toQColor(tokens.accent()), 2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    dash.setDashPattern({3, 2});  // 6 drawn, 4 left out, in units of the line width
    p.setPen(dash);
    p.drawPath(path);
    double y = r.top() + 22;
    p.setPen(toQColor(tokens.accentSoftText()));
    SymbolImages::paint(p, QRectF(r.left(), y, r.width(), symbol), "folder.badge.plus", symbol,
                        toQColor(tokens.accentSoftText()), FontWeight::medium);
    y += symbol + 8;
    p.setFont(titleFont);
    p.drawText(QRectF(r.left(), y, r.width(), th), Qt::AlignCenter, title);
    y += th + 8;
    p.setFont(subFont);
    p.setPen(toQColor(tokens.muted()));
    p.drawText(QRectF(r.left(), y, r.width(), sh), Qt::AlignCenter, sub);
}

}  // namespace stackyard
