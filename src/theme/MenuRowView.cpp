/*
 * Lays out, measures and paints one menu row, and reports clicks and hovering through the
 * callbacks given at construction. The drawing is in static functions that take everything as
 * arguments, so a row can be painted without a widget; paintEvent only supplies the current state,
 * tokens and scale. The same item widths appear in sizeHint, in titleRect through its helpers, and
 * in paint, and they have to agree or the title is elided too early or runs into the trailing
 * items. Margins and spacing stay fixed while badge, symbol, dot, chevron and font grow with the
 * UI scale.
 */
#include "theme/MenuRowView.hpp"

#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/KeyChip.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

constexpr double kOuterMargin = MenuRowView::outerMargin, kInnerMargin = MenuRowView::innerMargin,
                 kSpacing = MenuRowView::spacing, kRadius = MenuRowView::cornerRadius,
                 kBadgeSize = MenuRowView::badgeSize;
// The stack's spacer after the title is at least 10 long, with the spacing on both sides of it:
// the title ends 26 points before the first trailing item (18 before the edge without one).
constexpr double kTitleReserve = MenuRowView::titleReserve;

QFont entryTitleFont(const MenuEntry& entry, double scale, double dpiY) {
    return MenuRowView::titleFont(entry.prominent, scale, dpiY);
}

}  // namespace

MenuRowView::MenuRowView(MenuEntry entry, bool highlighted, std::function<void()> action,
                         std::function<void(bool)> onHover, QWidget* parent)
    : QAbstractButton(parent), entry_(std::move(entry)), highlighted_(highlighted), onHover_(std::move(onHover)) {
    // Clicking a row leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The title is painted by hand and never set as the button's text, so assistive tools would
    // find no name without this.
    setAccessibleName(QString::fromStdString(entry_.title));
    // An empty function is not connected, because calling one would throw.
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

QFont MenuRowView::titleFont(bool prominent, double scale, double dpiY) {
    return appQFont(false, prominent ? FontWeight::semibold : FontWeight::medium, 12.5 * scale, dpiY);
}

void MenuRowView::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    update();
}

// The taller of badge and title, with 5.5 × scale above and below: at scale 1 a font no taller
// than 20 gives 20 + 11 = 31. The plain weight is measured for prominent rows too.
double MenuRowView::rowHeight(const Tokens&, double scale, double dpiY) {
    const double content = std::max({kBadgeSize * scale, QFontMetricsF(titleFont({}, scale, dpiY)).height()});
    return content + 2 * 5.5 * scale;
}

namespace {

// A badge wins over a symbol when an entry has both, as it does in paint.
double leadingWidth(const MenuEntry& entry, double scale) {
    if (entry.badge) return kBadgeSize * scale + kSpacing;
    if (entry.symbol) return 20 * scale + kSpacing;
    return 0;
}

// The entry must have a chip, since the optional is read unchecked.
double chipWidth(const MenuEntry& entry, const Tokens& tokens, double scale, double dpiY) {
    return KeyChip::measure(QString::fromStdString(*entry.chip), tokens, false, false, scale, dpiY).width();
}

// The room the trailing items take from the inner edge inwards, each with its spacing.
double trailingWidth(const MenuEntry& entry, const Tokens& tokens, double scale, double dpiY) {
    double width = 0;
    if (entry.chevron) width += 8.5 * scale + kSpacing;
    if (entry.chip) width += chipWidth(entry, tokens, scale, dpiY) + kSpacing;
    if (entry.trailingDotColorID) width += 9 * scale + kSpacing;
    return width;
}

}  // namespace

// With a badge and a chevron at scale 1, a row 300 wide has its label from 5 to 295. The title
// starts at 5 + 9 + 28 = 42, the trailing room leaves 295 - 9 - 16.5 = 269.5, and taking off the
// reserve of 18 ends the title at 251.5, which is 26 before the chevron at 277.5.
QRectF MenuRowView::titleRect(const QRectF& row, const MenuEntry& entry, const Tokens& tokens, double scale,
                              double dpiY) {
    const QRectF label = row.adjusted(kOuterMargin, 0, -kOuterMargin, 0);
    const double x = label.x() + kInnerMargin + leadingWidth(entry, scale);
    const double right = label.right() - kInnerMargin - trailingWidth(entry, tokens, scale, dpiY);
    return {x, label.y(), std::max(right - kTitleReserve - x, 0.0), label.height()};
}

void MenuRowView::paint(QPainter& painter, const QRectF& row, const MenuEntry& entry, bool highlighted, bool hovering,
                        const Tokens& tokens, double scale, double dpiY) {
    const QRectF label = row.adjusted(kOuterMargin, 0, -kOuterMargin, 0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A prominent row keeps its full accent ground, so hovering does not change how it looks.
    if (entry.prominent)
        fillRoundedRect(painter, label, kRadius, toQColor(tokens.accentSoft()));
    else if (hovering || highlighted)
        fillRoundedRect(painter, label, kRadius, toQColor(highlightColor(tokens)));

    double x = label.x() + kInnerMargin;
    const double midY = label.center().y();
    if (entry.badge) {
        const double side = kBadgeSize * scale;
        ApplicationIcon::paint(painter, QRectF(x, midY - side / 2, side, side), *entry.badge, std::nullopt, tokens);
        x += side + kSpacing;
    } else if (entry.symbol) {
        const double frame = 20 * scale;
        SymbolImages::paint(painter, QRectF(x, label.y(), frame, label.height()), *entry.symbol, 10.5 * scale,
                            toQColor(entry.prominent ? tokens.accentSoftText() : tokens.muted()), FontWeight::medium);
        x += frame + kSpacing;
    }

    // Trailing items, from the right edge inwards.
    double right = label.right() - kInnerMargin;
    if (entry.chevron) {
        const double side = 8.5 * scale;
        SymbolImages::paint(painter, QRectF(right - side, label.y(), side, label.height()), "chevron.right", side,
                            toQColor(tokens.faint()), FontWeight::semibold);
        right -= side + kSpacing;
    }
    if (entry.chip) {
        const QString chip = QString::fromStdString(*entry.chip);
        const QSizeF size = KeyChip::measure(chip, tokens, false, false, scale, dpiY);
        KeyChip::paint(painter, QPointF(right - size.width(), midY - size.height() / 2), chip, tokens, false, false,
                       scale, dpiY);
        right -= size.width() + kSpacing;
    }
    if (entry.trailingDotColorID) {
        const double dot = 9 * scale;
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(tokens.colorForColorID(*entry.trailingDotColorID)));
        painter.drawEllipse(QRectF(right - dot, midY - dot / 2, dot, dot));
        right -= dot + kSpacing;
    }

    // Destructive comes first: an entry that is also prominent has danger-coloured text on the
    // accent ground.
    const Color titleColor = entry.destructive ? tokens.dangerColor()
                             : entry.prominent ? tokens.accentSoftText()
                                               : tokens.text();
    const QFont font = entryTitleFont(entry, scale, dpiY);
    painter.setFont(font);
    painter.setPen(toQColor(titleColor));
    // The bounds come from titleRect rather than from the positions stepped through above, so a
    // new width for a leading or trailing item has to be entered in leadingWidth or trailingWidth
    // as well.
    const QRectF titleRect = MenuRowView::titleRect(row, entry, tokens, scale, dpiY);
    painter.drawText(
        titleRect, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(font).elidedText(QString::fromStdString(entry.title), Qt::ElideRight, titleRect.width()));
    painter.restore();
}

// At scale 1 a title 100 wide with a badge and a chevron needs 28 + 100 + 18 + 28 + 16.5 = 190.5,
// rounded up to 191. In a row of that width titleRect leaves 100.5, enough to show the title
// whole.
QSize MenuRowView::sizeHint() const {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    const QFont font = entryTitleFont(entry_, scale, logicalDpiY());
    double width = 2 * (kOuterMargin + kInnerMargin) +
                   QFontMetricsF(font).horizontalAdvance(QString::fromStdString(entry_.title)) + kTitleReserve;
    if (entry_.badge || entry_.symbol) width += 20 * scale + kSpacing;
    if (entry_.chip)
        width +=
            KeyChip::measure(QString::fromStdString(*entry_.chip), tokens, false, false, scale, logicalDpiY()).width() +
            kSpacing;
    if (entry_.trailingDotColorID) width += 9 * scale + kSpacing;
    if (entry_.chevron) width += 8.5 * scale + kSpacing;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(rowHeight(tokens, scale, logicalDpiY())))};
}

void MenuRowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The hover flag is kept while the row is disabled but not shown, so a row enabled under a
    // resting pointer lights up when it is next painted.
    paint(painter, QRectF(rect()), entry_, highlighted_, hovering_ && isEnabled(), ThemeEnvironment::tokensFor(this),
          currentUIScale(), logicalDpiY());
}

void MenuRowView::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    // The callback must not delete the row, because the base handler still runs on it afterwards;
    // the same holds when the pointer leaves.
    if (onHover_ && isEnabled()) onHover_(true);
    QAbstractButton::enterEvent(event);
}

void MenuRowView::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    if (onHover_ && isEnabled()) onHover_(false);
    QAbstractButton::leaveEvent(event);
}

}  // namespace stackyard
