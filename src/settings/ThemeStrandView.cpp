/*
 * Draws the theme cards and chevrons and turns clicks and arrow keys into a chosen theme. A
 * chevron or key goes through move(), which asks the strand for the neighbour; a card click goes
 * straight to choose(). From there setSelection() brings the view up to date, and then the owner's
 * callback runs. The cards, the chevrons and the scroll position all follow selection_, so it is
 * set before they are worked out.
 */
#include "settings/ThemeStrandView.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include "core/UIScale.hpp"
#include "keys/KeyedControl.hpp"
#include "settings/SettingsControls.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "theme/ThemePalette.hpp"

namespace stackyard {

namespace {

// The strand's reel of cards: the arrows the key router hands it choose the theme beside.
class ThemeReel : public QScrollArea, public KeyedControl {
public:
    ThemeReel(std::function<void(int)> move, QWidget* parent) : QScrollArea(parent), move_(std::move(move)) {}
    ControlKind controlKind() const override { return ControlKind::strand; }
    void applyControlKey(ControlKey key) override { move_(key == ControlKey::previous ? -1 : +1); }

private:
    std::function<void(int)> move_;
};

constexpr int chevronWidth = 28, strandSpacing = 8;

QColor paletteQColor(std::uint32_t value) { return toQColor(paletteColor(value)); }

// Lays the panel out with fixed measures from the edges of `rect`, so that it fits both a whole
// miniature and a half. The search field takes what the mark and the button leave, the width less
// 36: 76 in a panel 112 wide, 19.5 in one 55.5 wide. The corners stay square here; the caller's
// clip rounds them.
void paintMiniPanel(QPainter& painter, const QRectF& rect, const ThemePalette& palette) {
    painter.fillRect(rect, paletteQColor(palette.base));
    // Header strip.
    const QRectF header(rect.left(), rect.top(), rect.width(), 8 + 8);
    const double y = header.top() + 4;
    fillRoundedRect(painter, QRectF(header.left() + 4, y, 8, 8), 1.5, paletteQColor(palette.accent));
    const QRectF button(header.right() - 4 - 14, y, 14, 8);
    const QRectF search(header.left() + 4 + 8 + 3, y, button.left() - 3 - (header.left() + 4 + 8 + 3), 8);
    fillRoundedRect(painter, search, 2, paletteQColor(palette.searchBG));
    strokeRoundedRectCentred(painter, search.adjusted(0.25, 0.25, -0.25, -0.25), 2, paletteQColor(palette.searchBorder),
                             0.5);
    fillRoundedRect(painter, button, 2, paletteQColor(palette.buttonBG));
    // Body: three columns, the middle one holding one list row.
    const QRectF body(rect.left(), header.bottom(), rect.width(), rect.bottom() - header.bottom());
    const double middleLeft = body.left() + 19 + 1;
    const double middleRight = body.right() - 22 - 1;
    // The row starts 24 from the left edge and is at most 25 wide. A panel 112 wide has room for
    // 65 and gets the full 25; a half of 55.5 has room for 8.5, and the row shrinks to that.
    const QRectF row(middleLeft + 4, body.center().y() - 3.5, std::min(25.0, middleRight - middleLeft - 4), 7);
    fillRoundedRect(painter, row, 1, paletteQColor(palette.surface));
    painter.fillRect(QRectF(row.left(), row.top(), 2, row.height()), paletteQColor(palette.accent));
    painter.fillRect(QRectF(body.left(), body.top(), body.width(), 0.5), paletteQColor(palette.border));
}

// Previous and next: a chevron on a 28 × 84 tile, dimmed while disabled.
class ThemeChevron : public QAbstractButton {
public:
    ThemeChevron(bool next, QWidget* parent) : QAbstractButton(parent), next_(next) {
        setFixedSize(chevronWidth, ThemeChoiceCard::cardHeight() - 10);
        // A click must not take the keyboard focus: the click handlers give it to the reel, where
        // the arrow keys work.
        setFocusPolicy(Qt::NoFocus);
        setToolTip(next ? QStringLiteral("Next theme") : QStringLiteral("Previous theme"));
        setAccessibleName(toolTip());
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool enabled = isEnabled();
        fillRoundedRect(painter, QRectF(rect()), 9,
                        toQColor(enabled ? tokens.surface2() : tokens.surface2().withOpacity(0.45)));
        SymbolImages::paint(painter, QRectF(rect()), next_ ? "chevron.right" : "chevron.left", 10,
                            toQColor(enabled ? tokens.text() : tokens.faint()), FontWeight::semibold);
    }

private:
    bool next_;
};

}  // namespace

void paintThemeMiniature(QPainter& painter, const QRectF& rect, ThemePreference theme) {
    // Without the save and restore, the clip that rounds the corners would also cut off what the
    // caller paints next, such as the card's title.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(roundedRectPath(rect, 6));
    if (theme == ThemePreference::system) {
        // Two halves with a gap of 1: a width of 112 gives 55.5 each, the second starting at 56.5.
        // The gap stays unpainted, so the background shows as the dividing line.
        const double half = (rect.width() - 1) / 2;
        paintMiniPanel(painter, QRectF(rect.left(), rect.top(), half, rect.height()),
                       paletteForTheme(ThemePreference::light));
        paintMiniPanel(painter, QRectF(rect.left() + half + 1, rect.top(), half, rect.height()),
                       paletteForTheme(ThemePreference::dark));
    } else {
        paintMiniPanel(painter, rect, paletteForTheme(theme));
    }
    painter.restore();
}

// Adds the paddings, the miniature's 42 and the two text lines: 72 plus the text heights. The
// minimum of 94 holds until the texts pass 22 together; heights of 16 and 11 give 99. paintEvent()
// places its rows with the same numbers and sample texts, so the two have to change together.
int ThemeChoiceCard::cardHeight() {
    const double scale = currentUIScale();
    const double title =
        measureText(appQFont(false, FontWeight::semibold, 10.5 * scale, screenDpiY()), QStringLiteral("Ag")).height;
    const double kind =
        measureText(appQFont(true, FontWeight::semibold, 7.5 * scale, screenDpiY()), QStringLiteral("A")).height;
    return std::max(94, static_cast<int>(std::ceil(8 + 42 + 7 + title + 7 + kind + 8)));
}

ThemeChoiceCard::ThemeChoiceCard(ThemePreference theme, bool selected, QWidget* parent)
    : QAbstractButton(parent), theme_(theme), selected_(selected) {
    // The width has to agree with ThemeStrand::cardWidth, since the scroll offsets come from
    // ThemeStrand and not from the laid-out cards.
    setFixedSize(130, cardHeight());
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(toQString(ThemeStrand::accessibleText(theme)));
    // The chosen card reads as selected; a click only reports, the strand decides.
    setCheckable(true);
    setChecked(selected);
    // A click on a checkable button flips its checked state, and this puts it back to selected_.
    // The nested toggled signal ends there, since setting the same state again emits nothing.
    // setSelected() changes selected_ before the checked state, so its own change stands.
    connect(this, &QAbstractButton::toggled, this, [this] { setChecked(selected_); });
}

void ThemeChoiceCard::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect());
    fillRoundedRect(painter, frame, 10, toQColor(tokens.surface()));
    const QRectF inner = frame.adjusted(8, 8, -8, -8);
    paintThemeMiniature(painter, QRectF(inner.left(), inner.top(), 112, 42), theme_);
    const QFont titleFont = appQFont(false, FontWeight::semibold, 10.5 * scale, logicalDpiY());
    const TextBox titleBox = measureText(titleFont, QStringLiteral("Ag"));
    const double titleTop = inner.top() + 42 + 7;
    double titleWidth = inner.width();
    if (selected_) {
        titleWidth -= 8 + 4;
        SymbolImages::paint(painter, QRectF(inner.right() - 8, titleTop, 8, titleBox.height), "checkmark", 8,
                            toQColor(tokens.accentSoftText()), FontWeight::bold);
    }
    painter.setFont(titleFont);
    painter.setPen(toQColor(tokens.text()));
    const QString title =
        QFontMetricsF(titleFont).elidedText(toQString(stackyard::title(theme_)), Qt::ElideRight, titleWidth);
    painter.drawText(QRectF(inner.left(), titleTop, titleWidth, titleBox.height), Qt::AlignLeft | Qt::AlignVCenter,
                     title);
    QFont kindFont = appQFont(true, FontWeight::semibold, 7.5 * scale, logicalDpiY());
    kindFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    painter.setFont(kindFont);
    painter.setPen(toQColor(selected_ ? tokens.accentSoftText() : tokens.faint()));
    const double kindTop = titleTop + titleBox.height + 7;
    painter.drawText(QRectF(inner.left(), kindTop, inner.width(), measureText(kindFont, QStringLiteral("A")).height),
                     Qt::AlignLeft | Qt::AlignVCenter, toQString(ThemeStrand::kindLabel(theme_)));
    if (selected_)
        strokeRoundedRectInside(painter, frame, 10, toQColor(tokens.text().withOpacity(tokens.isDark ? 0.62 : 0.46)),
                                2);
    else
        strokeRoundedRectInside(painter, frame, 10, toQColor(tokens.border()), 1);
}

// ---------------------------------------------------------------------------------------------

ThemeStrandView::ThemeStrandView(ThemePreference selection, std::function<void(ThemePreference)> onChoose, bool focused,
                                 QWidget* parent)
    : QWidget(parent), selection_(selection), onChoose_(std::move(onChoose)), focusOnShow_(focused) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(strandSpacing);
    previous_ = new ThemeChevron(false, this);
    next_ = new ThemeChevron(true, this);
    previous_->setEnabled(strand_.previousEnabled(selection));
    next_->setEnabled(strand_.nextEnabled(selection));
    // reel_ is still null here; the handlers read it only when clicked, after the constructor has
    // set it. The focus goes to the reel first so that the arrow keys carry on from a chevron
    // click.
    connect(previous_, &QAbstractButton::clicked, this, [this] {
        reel_->setFocus(Qt::OtherFocusReason);
        move(-1);
    });
    connect(next_, &QAbstractButton::clicked, this, [this] {
        reel_->setFocus(Qt::OtherFocusReason);
        move(+1);
    });

    reel_ = new ThemeReel([this](int offset) { move(offset); }, this);
    reel_->setObjectName(QStringLiteral("themeReel"));
    reel_->setFrameShape(QFrame::NoFrame);
    reel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reel_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reel_->setFocusPolicy(Qt::StrongFocus);
    reel_->setWidgetResizable(false);
    reel_->setStyleSheet(QStringLiteral(
        "QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* cards = new QWidget;
    auto* cardRow = new QHBoxLayout(cards);
    cardRow->setContentsMargins(static_cast<int>(ThemeStrand::reelPadding), 3,
                                static_cast<int>(ThemeStrand::reelPadding), 3);
    cardRow->setSpacing(static_cast<int>(ThemeStrand::cardSpacing));
    for (const ThemePreference theme : strand_.themes()) {
        auto* card = new ThemeChoiceCard(theme, theme == selection, cards);
        connect(card, &QAbstractButton::clicked, this, [this, theme] {
            reel_->setFocus(Qt::OtherFocusReason);
            choose(theme);
        });
        cardRow->addWidget(card);
        cards_.push_back(card);
    }
    // The reel does not resize its content, so the cards need their full size before they go in.
    // setWidget() then takes ownership of them.
    cards->adjustSize();
    reel_->setWidget(cards);
    reel_->setFixedHeight(ThemeChoiceCard::cardHeight() + 6);
    row->addWidget(previous_);
    row->addWidget(reel_, 1);
    row->addWidget(next_);
}

ThemeChoiceCard* ThemeStrandView::card(ThemePreference theme) const {
    for (auto* card : cards_)
        if (card->theme() == theme) return card;
    return nullptr;
}

int ThemeStrandView::centredOffset() {
    // The reel's own width, laid out now: a strand not yet shown has had no resize events, so
    // neither the viewport nor the scroll range follow it yet.
    if (layout()) layout()->activate();
    const int visible = reel_->width();
    // -1 tells the callers that there is no width to centre in yet, and they leave the scroll
    // position alone.
    if (visible <= 0) return -1;
    // The range comes first because a scroll bar clamps its value to it, and a stale range would
    // stop the reel short. Content of 686 in a reel of 300 gives 0 to 386; content that fits gives
    // 0 to 0.
    reel_->horizontalScrollBar()->setRange(0,
                                           std::max(0, static_cast<int>(std::ceil(strand_.contentWidth())) - visible));
    return static_cast<int>(std::lround(strand_.centredOffset(strand_.index(selection_), visible)));
}

void ThemeStrandView::scrollThemeIntoView() {
    if (const int offset = centredOffset(); offset >= 0) reel_->horizontalScrollBar()->setValue(offset);
}

void ThemeStrandView::setSelection(ThemePreference theme) {
    // An owner that answers onChoose_ by setting the same theme again stops here, so a glide under
    // way is not restarted.
    if (theme == selection_) return;
    selection_ = theme;
    for (auto* card : cards_) card->setSelected(card->theme() == theme);
    previous_->setEnabled(strand_.previousEnabled(theme));
    next_->setEnabled(strand_.nextEnabled(theme));
    if (!isVisible()) {
        scrollThemeIntoView();
        return;
    }
    const int offset = centredOffset();
    if (offset < 0) return;
    // No start value is set, so the glide begins wherever the reel stands now. The animation
    // deletes itself when it stops; otherwise each choice would leave one behind as a child of the
    // view.
    auto* glide = new QPropertyAnimation(reel_->horizontalScrollBar(), "value", this);
    glide->setDuration(160);
    glide->setEasingCurve(QEasingCurve::OutCubic);
    glide->setEndValue(offset);
    glide->start(QAbstractAnimation::DeleteWhenStopped);
}

void ThemeStrandView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centred at once when first shown; shown again inside a redrawn section, a glide under
    // way goes on.
    if (!shownOnce_) scrollThemeIntoView();
    shownOnce_ = true;
    // Used up on the first show, so that showing the strand again does not pull the focus back.
    if (focusOnShow_) {
        focusOnShow_ = false;
        reel_->setFocus(Qt::OtherFocusReason);
    }
}

void ThemeStrandView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) scrollThemeIntoView();
}

void ThemeStrandView::move(int offset) {
    // At either end of the reel there is no target, and the owner is not called.
    if (const auto target = strand_.moved(selection_, offset)) choose(*target);
}

// The chosen theme is stored (again, when it is the one shown) and the strand follows it.
void ThemeStrandView::choose(ThemePreference theme) {
    // The view changes first, so the callback already finds the new theme in selection(). Choosing
    // the current theme changes nothing in the view but still reaches the callback.
    setSelection(theme);
    if (onChoose_) onChoose_(theme);
}

}  // namespace stackyard
