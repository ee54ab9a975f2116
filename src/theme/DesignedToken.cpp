#include "theme/DesignedToken.hpp"

#include <QPainter>

#include <cmath>

#include "theme/ApplicationIcon.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/UIScale.hpp"

namespace stackyard {

namespace {

DesignedTokenState stateOf(const DesignedTokenSpec& spec, bool hovering) {
    return {.mono = spec.mono, .open = spec.open, .focused = spec.focused, .warning = spec.warning,
            .accent = spec.accent, .muted = spec.muted, .hovering = hovering};
}

struct Item {
    QString name;  // a symbol, "app:<id>" or empty for the text
    double width;
    Color color;
};

std::vector<Item> layoutItems(const DesignedTokenSpec& spec, const DesignedTokenStyle& style, double textWidth,
                              double scale) {
    std::vector<Item> items;
    if (spec.leadingSymbol)
        items.push_back({toQString(*spec.leadingSymbol), style.leadingSymbolSize, style.leadingSymbolColor});
    if (spec.warning)
        items.push_back({QStringLiteral("exclamationmark.triangle.fill"), style.warningSymbolSize, style.warningColor});
    if (spec.app) items.push_back({QStringLiteral("app:") + toQString(spec.app->id), style.appIconSize * scale, {}});
    else if (spec.symbol) items.push_back({toQString(*spec.symbol), style.symbolSize, style.symbolColor});
    items.push_back({QString(), textWidth, style.font.color});
    items.push_back({QStringLiteral("chevron.down"), style.chevronSize, style.chevronColor});
    return items;
}

}  // namespace

DesignedToken::DesignedToken(DesignedTokenSpec spec, QWidget* parent) : KitWidget(parent), spec_(std::move(spec)) {}

void DesignedToken::setSpec(DesignedTokenSpec spec) {
    spec_ = std::move(spec);
    updateGeometry();
    update();
}

QStringList DesignedToken::items(const DesignedTokenSpec& spec) {
    QStringList names;
    for (const Item& item : layoutItems(spec, designedTokenStyle(defaultTokens(), stateOf(spec, false), 1), 0, 1))
        if (!item.name.isEmpty()) names << item.name;
    return names;
}

QSizeF DesignedToken::measure(const DesignedTokenSpec& spec, const Tokens& tokens, double scale, double dpiY) {
    const DesignedTokenStyle style = designedTokenStyle(tokens, stateOf(spec, false), scale);
    const TextBox text = measureText(appQFont(style.font, dpiY), spec.text);
    const auto items = layoutItems(spec, style, text.width, scale);
    double width = 2 * style.sideMargin + style.spacing * static_cast<double>(items.size() - 1);
    for (const Item& item : items) width += item.width;
    return {width, std::max(style.height, text.height)};
}

void DesignedToken::paint(QPainter& painter, const QRectF& rect, const DesignedTokenSpec& spec, bool hovering,
                          const Tokens& tokens, double scale, double dpiY) {
    const DesignedTokenStyle style = designedTokenStyle(tokens, stateOf(spec, hovering), scale);
    const QFont font = appQFont(style.font, dpiY);
    const auto items = layoutItems(spec, style, measureText(font, spec.text).width, scale);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(painter, rect, style.cornerRadius, toQColor(style.fill));
    if (!style.hoverOverlay.isClear()) fillRoundedRect(painter, rect, style.cornerRadius, toQColor(style.hoverOverlay));
    strokeRoundedRectInside(painter, rect, style.cornerRadius, toQColor(style.border.color), style.border.width);
    double x = rect.x() + style.sideMargin;
    for (const Item& item : items) {
        const QRectF slot(x, rect.y(), item.width, rect.height());
        if (item.name.isEmpty()) {
            painter.setFont(font);
            painter.setPen(toQColor(item.color));
            painter.drawText(slot, Qt::AlignCenter | Qt::TextDontClip, spec.text);
        } else if (item.name.startsWith(QStringLiteral("app:")) && spec.app) {
            const QRectF square(slot.center().x() - item.width / 2, slot.center().y() - item.width / 2, item.width,
                                item.width);
            ApplicationIcon::paint(painter, square, *spec.app, std::nullopt, tokens);
        } else {
            SymbolImages::paint(painter, slot, item.name.toStdString(), item.width, toQColor(item.color));
        }
        x += item.width + style.spacing;
    }
    painter.restore();
}

QSize DesignedToken::sizeHint() const {
    const QSizeF size = measure(spec_, tokens(), currentUIScale(), dpiY());
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void DesignedToken::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QSizeF size = measure(spec_, tokens(), currentUIScale(), dpiY());
    paint(painter, QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size), spec_,
          hovering(), tokens(), currentUIScale(), dpiY());
}

}  // namespace stackyard
