/*
 * Paints a centred notice made of an optional mark, a title, an optional body and an optional
 * button, and runs an action when the button is pressed. The kind picks a row of sizes and gaps,
 * and `layout` turns these and the stored texts into rectangles. Nothing measured is kept:
 * painting, hovering and clicking each ask `layout` again, so the area that reacts is the one
 * drawn, also after a resize or a change of UI scale.
 */
#include "launcher/EmptyStateView.hpp"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "core/UIScale.hpp"
#include "theme/AddLocationCapsuleLabel.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// The type and spacing of one kind of notice; sizes are in points before the UI scale unless
// said otherwise.
struct Style {
    const char* symbol = nullptr;  // none: no mark
    double symbolSize = 0;
    FontWeight symbolWeight = FontWeight::regular;
    bool tiled = false;  // the mark sits on a 46-point accent tile
    double titleSize = 12.5;
    double bodySize = 11;
    double bodyMaxWidth = 0;  // 0: the full width
    bool bodyWidthScales = false;
    // Each gap counts only when the part it belongs to is there: a notice without a mark starts at
    // its title, and one without a body has no gap below the title.
    double gapBelowMark = 8, gapBelowTitle = 8, gapBelowBody = 8;  // scaled only where marked
    bool gapsScale = false;
};

// A kind names only what differs from the defaults of `Style`. The first run, for example, keeps
// the 12.5-point title, the 11-point body and the three gaps of 8.
Style styleOf(EmptyStateView::Kind kind) {
    using Kind = EmptyStateView::Kind;
    switch (kind) {
        case Kind::noFavorites: return {};
        case Kind::firstRun:
            return {.symbol = "arrow.up", .symbolSize = 16, .symbolWeight = FontWeight::light, .bodyMaxWidth = 300};
        case Kind::addLocation:
            return {.symbol = "folder.badge.plus",
                    .symbolSize = 19,
                    .symbolWeight = FontWeight::medium,
                    .tiled = true,
                    .titleSize = 15,
                    .bodySize = 12,
                    .bodyMaxWidth = 300,
                    .bodyWidthScales = true,
                    .gapBelowMark = 14,
                    .gapBelowTitle = 6,
                    .gapBelowBody = 18,
                    .gapsScale = true};
        case Kind::grantAccess:
            return {.symbol = "lock.open",
                    .symbolSize = 22,
                    .symbolWeight = FontWeight::light,
                    .gapBelowMark = 10,
                    .gapBelowTitle = 10,
                    .gapBelowBody = 12};  // the stack's 10 and 2 above the button
    }
    return {};
}

// Used both to measure the button in `layout` and to draw its title, so that the capsule fits the
// words.
QFont grantButtonFont() { return appQFont(false, FontWeight::semibold, 12 * currentUIScale()); }

}  // namespace

// Without tracking, move events come only while a mouse button is held, and the button would not
// react to hovering.
EmptyStateView::EmptyStateView(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

// Replaces the whole notice: leaving out the button and the action clears those of the notice
// before.
void EmptyStateView::setTexts(Kind kind, QString title, QString body, QString button, std::function<void()> action) {
    kind_ = kind;
    title_ = std::move(title);
    body_ = std::move(body);
    button_ = std::move(button);
    action_ = std::move(action);
    // The notice is painted: its heading and text are what a screen reader reads.
    setAccessibleName(title_);
    setAccessibleDescription(body_);
    update();
}

// Works in two passes: the first adds up the height of the parts present, the second walks down
// from the top and places them. Both must test the same conditions and add the same gaps, or the
// notice is no longer centred. With 200 of content in a view 400 high, the first part starts at
// 200 - 100 = 100.
EmptyStateView::Layout EmptyStateView::layout() const {
    const double scale = currentUIScale();
    const Style style = styleOf(kind_);
    // At a UI scale of 1.5 the add-location gap of 14 becomes 21, while the access notice's gap of
    // 10 stays 10.
    const double gapScale = style.gapsScale ? scale : 1;
    const QRectF area = QRectF(rect()).adjusted(24, 0, -24, 0);
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);

    // A default `QSizeF` counts as empty, which is how a missing mark or button is told apart
    // below.
    QSizeF mark;
    if (style.symbol) {
        // The tile grows with the UI scale; the plain marks keep their size.
        const double side = style.tiled ? 46 * scale : style.symbolSize;
        mark = {side, side};
    }
    const double titleHeight = QFontMetricsF(appQFont(false, FontWeight::medium, style.titleSize * scale)).height();
    // The limit only narrows the body: a view 400 wide leaves 352 between the insets, cut to 300,
    // while one 280 wide leaves 232, which stays.
    double bodyWidth = area.width();
    if (style.bodyMaxWidth > 0)
        bodyWidth = std::min(bodyWidth, style.bodyMaxWidth * (style.bodyWidthScales ? scale : 1));
    const QFont bodyFont = appQFont(false, FontWeight::regular, style.bodySize * scale);
    // The rectangle is practically endless downwards, so the wrapped text gets its full height.
    // Font, width and flags must match the drawing in `paintEvent`, or the lines break elsewhere
    // than measured.
    const double bodyHeight =
        QFontMetricsF(bodyFont)
            .boundingRect(QRectF(0, 0, bodyWidth, 1e6), Qt::TextWordWrap | Qt::AlignHCenter, body_)
            .height();
    QSizeF button;
    // This kind has its button whatever `button_` holds, since the label measures and draws
    // itself.
    if (kind_ == Kind::addLocation) {
        button = AddLocationCapsuleLabel::measure(tokens, scale, logicalDpiY());
    } else if (!button_.isEmpty()) {
        const QFontMetricsF metrics(grantButtonFont());
        // The title is drawn centred, so this leaves 14 on either side and 7 above and below. Only
        // the font follows the UI scale.
        button = {metrics.horizontalAdvance(button_) + 28, metrics.height() + 14};
    }

    double height = titleHeight + (body_.isEmpty() ? 0 : style.gapBelowTitle * gapScale + bodyHeight);
    if (!mark.isEmpty()) height += mark.height() + style.gapBelowMark * gapScale;
    if (!button.isEmpty()) height += style.gapBelowBody * gapScale + button.height();
    // Content taller than the view gives a negative start, so it runs over equally at the top and
    // the bottom.
    double y = area.center().y() - height / 2;
    const double centre = area.center().x();
    Layout l;
    if (!mark.isEmpty()) {
        l.mark = QRectF(centre - mark.width() / 2, y, mark.width(), mark.height());
        y += mark.height() + style.gapBelowMark * gapScale;
    }
    l.title = QRectF(area.left(), y, area.width(), titleHeight);
    y += titleHeight;
    if (!body_.isEmpty()) {
        y += style.gapBelowTitle * gapScale;
        l.body = QRectF(centre - bodyWidth / 2, y, bodyWidth, bodyHeight);
        y += bodyHeight;
    }
    if (!button.isEmpty()) {
        y += style.gapBelowBody * gapScale;
        l.button = QRectF(centre - button.width() / 2, y, button.width(), button.height());
    }
    // Parts that are absent keep a null rectangle, which contains no point and which `paintEvent`
    // tests as empty.
    return l;
}

QRectF EmptyStateView::buttonRect() const { return layout().button; }

void EmptyStateView::setButtonHovered(bool hovered) {
    // Move events arrive in a stream; only a real change is worth a repaint.
    if (hovered == buttonHovered_) return;
    buttonHovered_ = hovered;
    update();
}

void EmptyStateView::mousePressEvent(QMouseEvent* event) {
    // The action runs on the press, not on the release. A press elsewhere, or with no action set,
    // goes on to the base class.
    if (action_ && buttonRect().contains(event->position())) {
        event->accept();
        action_();
        return;
    }
    QWidget::mousePressEvent(event);
}

void EmptyStateView::mouseMoveEvent(QMouseEvent* event) {
    const bool over = action_ && buttonRect().contains(event->position());
    setButtonHovered(over);
    setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The empty string takes the tooltip away again once the pointer is off the button.
    setToolTip(over && kind_ == Kind::addLocation ? QStringLiteral("Choose the folder that holds your projects (↵)")
                                                  : QString());
    QWidget::mouseMoveEvent(event);
}

void EmptyStateView::leaveEvent(QEvent* event) {
    // No move event follows once the pointer is outside, so the highlight has to be cleared here.
    setButtonHovered(false);
    QWidget::leaveEvent(event);
}

void EmptyStateView::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    const Style style = styleOf(kind_);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Layout l = layout();
    if (style.symbol) {
        if (style.tiled) {
            fillRoundedRect(p, l.mark, 13 * scale, toQColor(tokens.accentSoft()));
            // `l.mark` is the whole tile here, with the symbol smaller inside it: 19 in 46 at a
            // scale of 1. For the plain marks below, rectangle and symbol have the same size.
            SymbolImages::paint(p, l.mark, style.symbol, style.symbolSize * scale, toQColor(tokens.accentSoftText()),
                                style.symbolWeight);
        } else {
            const Color color = kind_ == Kind::firstRun ? tokens.faint() : tokens.muted();
            SymbolImages::paint(p, l.mark, style.symbol, style.symbolSize, toQColor(color), style.symbolWeight);
        }
    }
    p.setFont(appQFont(false, FontWeight::medium, style.titleSize * scale));
    p.setPen(toQColor(tokens.text()));
    p.drawText(l.title, Qt::AlignHCenter | Qt::AlignVCenter, title_);
    if (!body_.isEmpty()) {
        p.setFont(appQFont(false, FontWeight::regular, style.bodySize * scale));
        p.setPen(toQColor(tokens.muted()));
        p.drawText(l.body, Qt::TextWordWrap | Qt::AlignHCenter, body_);
    }
    if (l.button.isEmpty()) return;
    if (kind_ == Kind::addLocation) {
        AddLocationCapsuleLabel::paint(p, l.button, false, buttonHovered_, tokens, scale, logicalDpiY());
        return;
    }
    // Only the add-location label is given the hover state; this capsule looks the same under the
    // pointer.
    p.fillPath(capsulePath(l.button), gradientBrush(tokens.accentGradient(), l.button));
    p.setFont(grantButtonFont());
    p.setPen(toQColor(tokens.accentText()));
    p.drawText(l.button, Qt::AlignCenter, button_);
}

}  // namespace stackyard
