/*
 * Draws a root as a clickable card, its icon above its wrapped name, both centred as one block.
 * The static-style paint takes everything from its arguments, while paintEvent feeds it the card's
 * stored look, the nearest tokens and the current scale. Selection picks the colours and font
 * weight; selection and keyboard focus together set the outline's width.
 */
#include "sheets/RootCard.hpp"

#include <QPainter>

#include <cmath>

#include "core/DisplayText.hpp"
#include "core/UIScale.hpp"
#include "theme/CatalogIconGlyph.hpp"
#include "theme/KitWidget.hpp"
#include "theme/QtTheme.hpp"

namespace stackyard {

namespace {

constexpr double kGlyph = 15, kSpacing = 6, kPadding = 12, kCardRadius = 10;

QFont nameFont(bool selected, double scale, double dpiY) {
    return appQFont(false, selected ? FontWeight::semibold : FontWeight::medium, 11 * scale, dpiY);
}

// Walks up from the widget itself to the nearest KitWidget and uses its tokens. The fallback is
// static because a reference to it is returned.
const Tokens& widgetTokens(const QWidget* widget) {
    static const Tokens fallback;
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (const auto* kit = qobject_cast<const KitWidget*>(w)) return kit->tokens();
    return fallback;
}

}  // namespace

RootCard::RootCard(RootConfig root, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), root_(std::move(root)) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setAccessibleName(toQString(displayText(root_.displayName())));
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
}

void RootCard::setLook(bool selected, bool keyboardFocused) {
    if (selected == selected_ && keyboardFocused == keyboardFocused_) return;
    selected_ = selected;
    keyboardFocused_ = keyboardFocused;
    update();
}

// Focus wins over selection, so a card with both gets 2. The outline's colour follows selection
// alone.
double RootCard::outlineWidth(bool selected, bool keyboardFocused) { return keyboardFocused ? 2 : selected ? 1.5 : 1; }

QSize RootCard::sizeHint() const {
    const double scale = currentUIScale();
    // Measured in the semibold font whatever the selection, so selecting a card does not change
    // its size hint.
    const TextBox text = measureText(nameFont(true, scale, screenDpiY()), toQString(displayText(root_.displayName())));
    // With a text height of 14 the card is 2 * 12 + 15 + 6 + 14 = 59 high.
    return {static_cast<int>(std::ceil(text.width + 24)),
            static_cast<int>(std::ceil(2 * kPadding + kGlyph + kSpacing + text.height))};
}

void RootCard::paint(QPainter& painter, const QRectF& rect, const RootConfig& root, bool selected, bool keyboardFocused,
                     const Tokens& tokens, double scale, double dpiY) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(painter, rect, kCardRadius,
                    toQColor(selected ? tokens.accentSoft() : tokens.surface().withOpacity(0.6)));
    strokeRoundedRectInside(painter, rect, kCardRadius, toQColor(selected ? tokens.accent() : tokens.border()),
                            outlineWidth(selected, keyboardFocused));
    const QFont font = nameFont(selected, scale, dpiY);
    const QString name = toQString(displayText(root.displayName()));
    // The height of 1000 is only room for wrapping; the bounds measured in it give the height the
    // name really takes.
    const QRectF textArea(rect.left() + 6, 0, rect.width() - 12, 1000);
    const QRectF bounds = QFontMetricsF(font).boundingRect(textArea, Qt::AlignHCenter | Qt::TextWordWrap, name);
    const double contentHeight = kGlyph + kSpacing + bounds.height();
    // In a card 59 high with a name 14 high, the content is 35 and starts 12 below the top. A name
    // that wraps to more lines moves the icon up.
    const double top = rect.top() + (rect.height() - contentHeight) / 2;
    CatalogIconGlyph::paint(painter, QRectF(rect.left(), top, rect.width(), kGlyph), root.icon, "folder", kGlyph,
                            toQColor(tokens.colorForColorID(root.colorID)), FontWeight::medium);
    painter.setFont(font);
    painter.setPen(toQColor(selected ? tokens.text() : tokens.muted()));
    painter.drawText(QRectF(textArea.left(), top + kGlyph + kSpacing, textArea.width(), bounds.height() + 1),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, name);
    painter.restore();
}

void RootCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Set before paint, whose save and restore keep this opacity in force for everything it draws.
    if (isDown()) painter.setOpacity(0.7);
    paint(painter, QRectF(rect()), root_, selected_, keyboardFocused_, widgetTokens(this), currentUIScale(),
          screenDpiY());
}

}  // namespace stackyard
