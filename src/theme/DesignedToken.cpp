/*
 * Lays out a chip as a row of items (symbols or an app icon, the text, a chevron) and paints them
 * from left to right. Sizing and painting both build that row through layoutItems, so the widths
 * measure adds up are the slots paint steps through. The static functions need no widget; the
 * widget measures its options, centres the result in its own area and hands it to paint.
 */
#include "theme/DesignedToken.hpp"

#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"

namespace stackyard {

namespace {

// Hovering is passed in separately because it is not an option: measure and items pass false, so
// the pointer has no say in the chip's size.
DesignedTokenState stateOf(const DesignedTokenOptions& options, bool hovering) {
    return {.mono = options.mono,
            .open = options.open,
            .focused = options.focused,
            .warning = options.warning,
            .accent = options.accent,
            .muted = options.muted,
            .hovering = hovering};
}

struct Item {
    QString name;  // a symbol, "app:<id>" or empty for the text
    double width;
    Color color;
    FontWeight weight = FontWeight::regular;  // of a symbol
};

std::vector<Item> layoutItems(const DesignedTokenOptions& options, const DesignedTokenStyle& style, double textWidth,
                              double scale) {
    std::vector<Item> items;
    if (options.leadingSymbol)
        items.push_back(
            {toQString(*options.leadingSymbol), style.leadingSymbolSize, style.leadingSymbolColor, FontWeight::bold});
    if (options.warning)
        items.push_back({QStringLiteral("exclamationmark.triangle.fill"), style.warningSymbolSize, style.warningColor});
    // An app takes the symbol's place. Its icon size is multiplied by the scale here, while the
    // other sizes are used as the style gives them.
    if (options.app)
        items.push_back({QStringLiteral("app:") + toQString(options.app->id), style.appIconSize * scale, {}});
    else if (options.symbol)
        items.push_back({toQString(*options.symbol), style.symbolSize, style.symbolColor, FontWeight::semibold});
    // The text and the chevron are added whatever the options say, so the row has at least two
    // items.
    items.push_back({QString(), textWidth, style.font.color});
    items.push_back({QStringLiteral("chevron.down"), style.chevronSize, style.chevronColor, FontWeight::bold});
    return items;
}

}  // namespace

DesignedToken::DesignedToken(DesignedTokenOptions options, QWidget* parent)
    : KitWidget(parent), options_(std::move(options)) {}

QStringList DesignedToken::items(const DesignedTokenOptions& options) {
    QStringList names;
    // Only the names are wanted and they depend on the options alone, so default tokens, a scale
    // of 1 and a text width of 0 will do.
    for (const Item& item : layoutItems(options, designedTokenStyle(defaultTokens(), stateOf(options, false), 1), 0, 1))
        if (!item.name.isEmpty()) names << item.name;
    return names;
}

QSizeF DesignedToken::measure(const DesignedTokenOptions& options, const Tokens& tokens, double scale, double dpiY) {
    const DesignedTokenStyle style = designedTokenStyle(tokens, stateOf(options, false), scale);
    const TextBox text = measureText(appQFont(style.font, dpiY), options.text);
    const auto items = layoutItems(options, style, text.width, scale);
    // There is one gap fewer than there are items: a symbol, the text and the chevron take two
    // spacings plus both side margins. The row is never empty, so the unsigned subtraction cannot
    // wrap.
    double width = 2 * style.sideMargin + style.spacing * static_cast<double>(items.size() - 1);
    for (const Item& item : items) width += item.width;
    // Text taller than the style's height makes the chip grow.
    return {width, std::max(style.height, text.height)};
}

void DesignedToken::paint(QPainter& painter, const QRectF& rect, const DesignedTokenOptions& options, bool hovering,
                          const Tokens& tokens, double scale, double dpiY) {
    const DesignedTokenStyle style = designedTokenStyle(tokens, stateOf(options, hovering), scale);
    const QFont font = appQFont(style.font, dpiY);
    const auto items = layoutItems(options, style, measureText(font, options.text).width, scale);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(painter, rect, style.cornerRadius, toQColor(style.fill));
    // The hover overlay lies over the fill but under the outline and the items, so it tints
    // neither.
    if (!style.hoverOverlay.isClear()) fillRoundedRect(painter, rect, style.cornerRadius, toQColor(style.hoverOverlay));
    strokeRoundedRectInside(painter, rect, style.cornerRadius, toQColor(style.border.color), style.border.width);
    // Items are placed from the left margin on, so `rect` should have the size measure gives for
    // the same options, scale and DPI; spare width would all end up on the right.
    double x = rect.x() + style.sideMargin;
    for (const Item& item : items) {
        const QRectF slot(x, rect.y(), item.width, rect.height());
        if (item.name.isEmpty()) {
            painter.setFont(font);
            painter.setPen(toQColor(item.color));
            // The slot is exactly as wide as the measured text, so clipping could cut ink that
            // reaches past the advance width.
            painter.drawText(slot, Qt::AlignCenter | Qt::TextDontClip, options.text);
        } else if (item.name.startsWith(QStringLiteral("app:")) && options.app) {
            // The slot is as tall as the chip, so the icon gets a square of the item's width
            // around the slot's centre.
            const QRectF square(slot.center().x() - item.width / 2, slot.center().y() - item.width / 2, item.width,
                                item.width);
            ApplicationIcon::paint(painter, square, *options.app, std::nullopt, tokens);
        } else {
            SymbolImages::paint(painter, slot, item.name.toStdString(), item.width, toQColor(item.color), item.weight);
        }
        x += item.width + style.spacing;
    }
    painter.restore();
}

QSize DesignedToken::sizeHint() const {
    const QSizeF size = measure(options_, tokens(), currentUIScale(), dpiY());
    // Rounded up so that a fractional size still fits: 61.2 × 22 asks for 62 × 22.
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void DesignedToken::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QSizeF size = measure(options_, tokens(), currentUIScale(), dpiY());
    paint(painter, QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size), options_,
          hovering(), tokens(), currentUIScale(), dpiY());
}

}  // namespace stackyard
