/*
 * Paints the tour's buttons, application tiles, page dots and text labels by hand, looking up
 * colours in the window's tokens at each paint. Pointer events do no more than flip a hover flag
 * and request a repaint, and clicks leave through QAbstractButton::clicked to the function given
 * at construction. Size hints and painting share fonts, fixed margins and the UI scale, so a
 * change to one side needs the same change on the other. Within a paint the order matters:
 * background first, then the label at the pressed opacity, then marks and focus rings at full
 * opacity.
 */
#include "tour/TourControls.hpp"

#include <QEnterEvent>
#include <QPainter>

#include <cmath>

#include "core/DisplayText.hpp"
#include "core/LinuxWords.hpp"
#include "core/UIScale.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/LabelInk.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {
namespace {

// Keeps a pointer to a Tokens member function instead of a finished colour, so each paint resolves
// it against the tokens in force at that moment.
class TourTextLabel : public QLabel {
public:
    TourTextLabel(const QString& text, Color (Tokens::*color)() const, QWidget* parent)
        : QLabel(parent), color_(color) {
        // Left to itself QLabel guesses the format, and text that looks like markup would be drawn
        // as rich text.
        setTextFormat(Qt::PlainText);
        setText(text);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The colour has to be set before the base class paints, since QLabel draws the text
        // itself.
        setLabelColor(this, (ThemeEnvironment::tokensFor(this).*color_)());
        QLabel::paintEvent(event);
    }

private:
    Color (Tokens::*color_)() const;
};

}  // namespace

QLabel* tourText(const QString& text, bool mono, FontWeight weight, double size, Color (Tokens::*color)() const,
                 QWidget* parent) {
    auto* label = new TourTextLabel(text, color, parent);
    // The font is computed once, at the UI scale of this moment; only the colour is looked up
    // again when painting.
    label->setFont(appQFont(mono, weight, size * currentUIScale(), screenDpiY()));
    label->setAlignment(Qt::AlignCenter);
    // Gives the label a colour from the default tokens until its first paint picks the one of its
    // window.
    setLabelColor(label, (defaultTokens().*color)());
    return label;
}

// ----- TourButton -----

TourButton::TourButton(Style style, const QString& title, const std::function<void()>& action, QString symbol,
                       QWidget* parent)
    : QAbstractButton(parent), style_(style), symbol_(std::move(symbol)) {
    // The base class stores the title but draws nothing; sizeHint and paintEvent both read it back
    // through text().
    setText(title);
    setAccessibleName(title);
    if (style == Style::solid) setAccessibleDescription("Return");
    // The tour's keys drive the pages; only the page's own large buttons take the focus.
    setFocusPolicy(style == Style::primary || style == Style::outline ? Qt::TabFocus : Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // Calling an empty std::function throws, so a button without an action is left unconnected.
    // The lambda owns a copy of the action, and the connection ends with the button.
    if (action) connect(this, &QAbstractButton::clicked, this, [action] { action(); });
}

// Used for measuring as well as drawing: a weight or size changed anywhere else would make the
// hint disagree with the painted title.
QFont TourButton::titleFont() const {
    const double scale = currentUIScale();
    switch (style_) {
        case Style::primary: return appQFont(false, FontWeight::semibold, 13.5 * scale, screenDpiY());
        case Style::solid: return appQFont(false, FontWeight::semibold, 12.5 * scale, screenDpiY());
        default: return appQFont(false, FontWeight::medium, 12.5 * scale, screenDpiY());
    }
}

// The two large styles have a fixed width whatever their title, 320 pixels at a scale of 1.15, so
// a long title does not widen them. The quiet and solid styles follow the text: a title 50 wide
// gives 62 and 82, which leaves 6 and 16 on either side once it is centred.
QSize TourButton::sizeHint() const {
    const double scale = currentUIScale();
    const QFontMetricsF metrics(titleFont());
    const double textWidth = metrics.horizontalAdvance(text());
    const double textHeight = metrics.height();
    switch (style_) {
        case Style::primary: {
            const double maxWidth = 320 * scale / 1.15;
            return QSizeF(maxWidth, textHeight + 22).toSize();
        }
        case Style::outline: return QSizeF(320 * scale / 1.15, textHeight + 20).toSize();
        case Style::quiet: return QSizeF(textWidth + 12, textHeight + 8).toSize();
        case Style::solid: return QSizeF(textWidth + 32, textHeight + 16).toSize();
    }
    // Each Style has returned by now; this covers a value outside the enumeration.
    return {};
}

void TourButton::focusInEvent(QFocusEvent* event) {
    // focusLook_ sees the event here and is asked in paintEvent whether the ring shows, so
    // skipping this call would leave it unaware of how focus arrived.
    focusLook_.focusIn(event);
    QAbstractButton::focusInEvent(event);
}

void TourButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TourButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TourButton::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side lets a stroke of width 1 centred on the edge stay inside the
    // widget: at a width of 100 the rectangle runs from 0.5 to 99.5 and the stroke covers 0 to
    // 100.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor titleColor;
    switch (style_) {
        case Style::primary: {
            p.fillPath(capsulePath(r), gradientBrush(tokens.accentGradient(), r));
            // Hover is a white wash over the gradient, about 8% strong in a dark theme and 10% in
            // a light one.
            if (hovering_) p.fillPath(capsulePath(r), QColor(255, 255, 255, tokens.isDark ? 20 : 26));
            titleColor = toQColor(tokens.accentText());
            break;
        }
        case Style::outline: {
            QColor fill = toQColor(tokens.surface());
            // Scales the surface's own alpha instead of replacing it, so a translucent surface
            // stays translucent: 0.5 becomes 0.3 at rest and returns to 0.5 under the pointer.
            fill.setAlphaF(fill.alphaF() * (hovering_ ? 1.0F : 0.6F));
            p.fillPath(roundedRectPath(r, 22), fill);
            strokeRoundedRectCentred(p, r, 22, toQColor(tokens.border()), 1);
            titleColor = toQColor(tokens.text());
            break;
        }
        case Style::quiet:
            if (hovering_) p.fillPath(roundedRectPath(r, 7), toQColor(tokens.translucentSurface2()));
            titleColor = toQColor(hovering_ ? tokens.text() : tokens.muted());
            break;
        case Style::solid: {
            p.fillPath(capsulePath(r), toQColor(tokens.buttonBG()));
            if (hovering_) {
                QColor over = toQColor(tokens.buttonText());
                over.setAlphaF(0.1);
                p.fillPath(capsulePath(r), over);
            }
            titleColor = toQColor(tokens.buttonText());
            break;
        }
    }
    // Set after the background is filled, so pressing fades the title and symbol but not the
    // capsule behind them.
    p.setOpacity(isDown() ? tourPressedOpacity : 1.0);
    p.setFont(titleFont());
    p.setPen(titleColor);
    if (style_ == Style::primary && !symbol_.isEmpty()) {
        // Symbol, gap and title are centred as one group. At a scale of 1.15 the symbol is 13
        // wide, so with a title of 60 the group is 81 wide and starts 40.5 left of the centre. The
        // title's rectangle is 2 wider than measured, which leaves slack for rounding.
        const double side = 13 * scale / 1.15;
        const double textWidth = QFontMetricsF(titleFont()).horizontalAdvance(text());
        const double total = side + 8 + textWidth;
        const double left = r.center().x() - total / 2;
        SymbolImages::paint(p, QRectF(left, r.center().y() - side / 2, side, side), symbol_.toStdString(), side,
                            titleColor, FontWeight::semibold);
        p.drawText(QRectF(left + side + 8, r.top(), textWidth + 2, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text());
    } else {
        p.drawText(r, Qt::AlignCenter, text());
    }
    // Only the page's large buttons take the keyboard: on the accent capsule the ring is drawn
    // in its text colour, as the kit's primary capsule draws it; on the outline, in the accent.
    if (focusLook_.shows(this)) {
        // Undoes the pressed opacity, or the ring would fade along with the title.
        p.setOpacity(1);
        if (style_ == Style::primary)
            paintCapsuleFocusRing(
                p, r, toQColor(*capsuleLabelStyle(tokens, CapsuleKind::primary, {.focused = true}, scale).focusRing));
        else
            paintFocusRing(p, QRectF(rect()), 22, tokens);
    }
}

// ----- TourAppTile -----

TourAppTile::TourAppTile(std::optional<ConnectiveApp> app, bool selected, bool keyboardFocused,
                         const std::function<void()>& action, QWidget* parent)
    : QAbstractButton(parent), app_(std::move(app)), selected_(selected && app_), keyboardFocused_(keyboardFocused) {
    // Qt focus stays off the tiles: the focused look is a constructor argument, and with no setter
    // for it or for the selection, a change of either takes a new tile. The initialiser of
    // selected_ tests the member app_, which must therefore stay declared before it; without an
    // application a tile is never selected.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    if (app_) {
        // The file manager's spoken name ends in ", always available", the counterpart of the
        // "always here" that paintAppLabel draws.
        const std::string title = displayText(LinuxWords::openerTitle(app_->id, app_->title));
        setAccessibleName(QString::fromStdString(
            title + (app_->id == LinuxWords::fileManagerOpenerID ? std::string(", always available") : std::string())));
    } else {
        setAccessibleName("Other app");
        setAccessibleDescription("Choose any app on this computer");
    }
    // A click runs the action without toggling anything; the chosen look comes from selected_
    // alone.
    setCheckable(false);
    if (action) connect(this, &QAbstractButton::clicked, this, [action] { action(); });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TourAppTile::sizeHint() const {
    // At a scale of 1 this is 125 by 51, the drawn tile plus the check mark's room. The height is
    // rounded up so the tile is not cut short: at 1.15, 57.9 becomes 58. The width is a starting
    // value, as the size policy lets the layout stretch it.
    return QSize(static_cast<int>(120 * currentUIScale() + checkMarkRoom),
                 static_cast<int>(std::ceil(46 * currentUIScale() + checkMarkRoom)));
}

void TourAppTile::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TourAppTile::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TourAppTile::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Room for the check mark that stands out of the top trailing corner.
    const QRectF r = QRectF(rect()).adjusted(0, checkMarkRoom, -checkMarkRoom, 0);
    if (app_) {
        paintAppFrame(p, r, tokens);
    } else {
        paintOtherFrame(p, r, tokens);
    }

    // Comes after the frame, so a press dims the icon and name while the fill and edge keep their
    // strength.
    p.setOpacity(isDown() ? tourPressedOpacity : 1.0);
    const double iconSide = 26 * scale;
    // With a drawn tile 120 wide at a scale of 1, the icon spans 10 to 36 and the text 44 to 110,
    // which leaves the name 66 pixels before it is elided.
    const QRectF iconRect(r.left() + 10, r.center().y() - iconSide / 2, iconSide, iconSide);
    const double textLeft = iconRect.right() + 8;
    const QRectF textRect(textLeft, r.top(), r.right() - 10 - textLeft, r.height());
    if (app_) {
        paintAppLabel(p, r, iconRect, textRect, tokens);
    } else {
        paintOtherLabel(p, iconRect, textRect, tokens);
    }
}

void TourAppTile::paintAppFrame(QPainter& p, const QRectF& r, const Tokens& tokens) const {
    // A selected tile keeps the accent fill with or without the pointer; hover changes just the
    // unselected one, from 60% of the surface's alpha to all of it.
    const QColor fill = selected_ ? toQColor(tokens.accentSoft()) : [&] {
        QColor c = toQColor(tokens.surface());
        if (!hovering_) c.setAlphaF(c.alphaF() * 0.6F);
        return c;
    }();
    p.fillPath(roundedRectPath(r, 10), fill);
    // Keyboard focus wins over selection: a tile that is both gets the edge of width 2, not 1.5.
    const double width = keyboardFocused_ ? 2 : selected_ ? 1.5 : 1;
    const QColor edge = toQColor(selected_ || keyboardFocused_ ? tokens.accent() : tokens.border());
    strokeRoundedRectInside(p, r, 10, edge, width);
}

void TourAppTile::paintOtherFrame(QPainter& p, const QRectF& r, const Tokens& tokens) const {
    if (hovering_) p.fillPath(roundedRectPath(r, 10), toQColor(tokens.translucentSurface2()));
    QPen pen(toQColor(keyboardFocused_ ? tokens.accent() : tokens.border()), keyboardFocused_ ? 2 : 1);
    // Qt measures dashes in pen widths, so dividing by the width keeps them at 4 pixels with gaps
    // of 3. For the focused pen of width 2 the pattern becomes 2 and 1.5.
    pen.setDashPattern({4.0 / pen.widthF(), 3.0 / pen.widthF()});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Moving the path in by half the pen keeps the stroke within the tile, and taking the same
    // amount off the radius keeps the outer corner at 10: a pen of width 2 gives an inset of 1 and
    // a radius of 9.
    const double inset = pen.widthF() / 2;
    p.drawRoundedRect(r.adjusted(inset, inset, -inset, -inset), 10 - inset, 10 - inset);
}

void TourAppTile::paintAppLabel(QPainter& p, const QRectF& r, const QRectF& iconRect, const QRectF& textRect,
                                const Tokens& tokens) const {
    const double scale = currentUIScale();
    // Dereferences app_ unchecked; paintEvent calls this method only for a tile that has an
    // application.
    ApplicationIcon::paint(p, iconRect, *app_, std::nullopt, tokens);
    const QString name = toQString(displayText(LinuxWords::openerCompactTitle(app_->id, app_->compactTitle)));
    const QFont nameFont = this->nameFont();
    p.setFont(nameFont);
    p.setPen(toQColor(tokens.text()));
    // Measured in the font it is drawn with, so a name that just fits in medium may be elided once
    // selection makes it semibold.
    const QString shown = QFontMetricsF(nameFont).elidedText(name, Qt::ElideRight, textRect.width());
    if (app_->id == LinuxWords::fileManagerOpenerID) {
        // The file manager's name sits above a faint "always here", the two centred together.
        const QFont small = appQFont(true, FontWeight::regular, 9 * scale, screenDpiY());
        const double h1 = QFontMetricsF(nameFont).height();
        const double h2 = QFontMetricsF(small).height();
        // The 1 is the gap between the two lines. With heights of 15 and 11 the block is 27 tall
        // and starts 13.5 above the centre.
        const double top = r.center().y() - (h1 + h2 + 1) / 2;
        p.drawText(QRectF(textRect.left(), top, textRect.width(), h1), Qt::AlignLeft | Qt::AlignVCenter, shown);
        p.setFont(small);
        p.setPen(toQColor(tokens.faint()));
        p.drawText(QRectF(textRect.left(), top + h1 + 1, textRect.width(), h2), Qt::AlignLeft | Qt::AlignVCenter,
                   "always here");
    } else {
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
    if (selected_) {
        // The mark is drawn last and at full opacity, so it covers the corner of the edge and does
        // not fade during a press.
        p.setOpacity(1);
        const double side = 15 * scale;
        // Reaches 4 pixels past the tile at the top and right, within the 5 of checkMarkRoom;
        // moved out further than that, it would be clipped by the widget.
        const QRectF circle(r.right() - side + 4, r.top() - 4, side, side);
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(tokens.accent()));
        p.drawEllipse(circle);
        SymbolImages::paint(p, circle, "checkmark", 7.5 * scale, toQColor(tokens.accentText()), FontWeight::heavy);
    }
}

void TourAppTile::paintOtherLabel(QPainter& p, const QRectF& iconRect, const QRectF& textRect,
                                  const Tokens& tokens) const {
    const double scale = currentUIScale();
    const double dpi = screenDpiY();
    const QColor color = toQColor(hovering_ ? tokens.text() : tokens.muted());
    SymbolImages::paint(p, iconRect, "plus", 11 * scale, color, FontWeight::semibold);
    p.setFont(appQFont(false, FontWeight::medium, 12.5 * scale, dpi));
    p.setPen(color);
    const QFont font = appQFont(false, FontWeight::medium, 12.5 * scale, dpi);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font).elidedText(QString::fromUtf8("Other app\u2026"), Qt::ElideRight, textRect.width()));
}

QFont TourAppTile::nameFont() const {
    return appQFont(false, selected_ ? FontWeight::semibold : FontWeight::medium, 12.5 * currentUIScale(),
                    screenDpiY());
}

// ----- PageDots -----

PageDots::PageDots(int count, int current, QWidget* parent) : QWidget(parent), count_(count), current_(current) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Dots 6 wide with gaps of 6, not scaled with the UI: five dots need 30 + 24 = 54. The test for
// zero avoids a negative width from the gap count.
QSize PageDots::sizeHint() const { return QSize(count_ > 0 ? count_ * 6 + (count_ - 1) * 6 : 0, 6); }

void PageDots::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count_; ++i) {
        // A current index outside 0 to count - 1 matches no dot, so all take the border colour.
        p.setBrush(toQColor(i == current_ ? tokens.accent() : tokens.border()));
        // The step of 12 is one dot and one gap, which must match sizeHint: the fifth dot runs
        // from 48 to 54, the end of the hinted width.
        p.drawEllipse(QRectF(i * 12, (height() - 6) / 2.0, 6, 6));
    }
}

}  // namespace stackyard
