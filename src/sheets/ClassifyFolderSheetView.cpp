/*
 * Builds and paints the sheet that asks what to do with an offered folder, and turns clicks and
 * keys into calls on the sheet model it owns. The constructor moves the candidate into that model
 * first, then takes the heading, path and choices from it to fill one column of labels, cards and
 * footer. Each card holds a callback into the model, and the confirm and cancel keys arrive
 * through the key handler and end in the same model calls. Colours are read from the theme at
 * paint time, and the height is worked out from a fixed width because the texts wrap.
 */
#include "sheets/ClassifyFolderSheetView.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>

#include "core/DisplayText.hpp"
#include "core/UIScale.hpp"
#include "keys/SheetKeyRouting.hpp"
#include "sheets/QuietCapsuleButton.hpp"
#include "sheets/SheetText.hpp"
#include "state/AppState.hpp"
#include "theme/LabelInk.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// One line of text shortened in its middle when it does not fit: the path keeps its
// beginning and its end.
class MiddleElidedLabel : public QWidget {
public:
    // Keeps the whole text and shortens it only while painting. The tooltip and the accessible
    // name carry the full path, so nothing is lost when the middle is cut out. The parameter has
    // been moved from by the time the body runs, so the body reads text_.
    MiddleElidedLabel(QString text, const QFont& font, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
        setFont(font);
        setToolTip(plainToolTip(text_));
        setAccessibleName(text_);
        // Font heights can be fractional: 13.2 becomes 14 here, where a plain cast would give 13
        // and could cut off descenders.
        setFixedHeight(static_cast<int>(std::ceil(QFontMetricsF(font).height())));
        // Ignored makes the layout disregard the label's width wish, so a long path cannot push
        // against the sheet's fixed width.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    // Measured against the current width on each call, so a resize needs no stored short form to
    // be refreshed.
    QString shownText() const { return QFontMetricsF(font()).elidedText(text_, Qt::ElideMiddle, width()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(toQColor(ThemeEnvironment::tokensFor(this).muted()));
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
    }

private:
    QString text_;
};

// A symbol drawn centred in its box, optionally on a rounded tile.
class ClassifySymbolBox : public QWidget {
public:
    using Ink = std::function<std::optional<Color>(const Tokens&)>;
    // The colours come in as functions of the tokens and are called on each paint, so a theme
    // change needs no new widget. The tile may be an empty function or return nothing, and both
    // mean no tile. The ink must be callable, because painting calls it without a check.
    ClassifySymbolBox(std::string symbol, double side, double glyph, Ink ink, Ink tile, FontWeight weight,
                      QWidget* parent)
        : QWidget(parent),
          symbol_(std::move(symbol)),
          glyph_(glyph),
          ink_(std::move(ink)),
          tile_(std::move(tile)),
          weight_(weight) {
        setFixedSize(static_cast<int>(side), static_cast<int>(side));
        // The press goes to the card underneath, which would otherwise have dead spots over its
        // symbols.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        // The tile is drawn before the symbol so that it lies behind it.
        if (const auto tile = tile_ ? tile_(tokens) : std::nullopt) fillRoundedRect(p, rect(), 9, toQColor(*tile));
        // An ink that returns nothing falls back to the muted colour.
        SymbolImages::paint(p, rect(), symbol_, glyph_, toQColor(ink_(tokens).value_or(tokens.muted())), weight_);
    }

private:
    std::string symbol_;
    double glyph_;
    Ink ink_;
    Ink tile_;
    FontWeight weight_;
};

// A choice: its tile, title and wrapping detail, and a chevron, on a rounded card that takes
// the click everywhere.
class ChoiceCard : public QWidget {
public:
    // The choice is only read during construction: its texts are copied into the labels, and the
    // card itself keeps just the highlight flag and the action.
    ChoiceCard(const ClassifyFolderChoice& choice, const Tokens& tokens, std::function<void()> action, QWidget* parent)
        : QWidget(parent), highlighted_(choice.highlighted), action_(std::move(action)) {
        setObjectName(QString::fromStdString(choice.title));
        setAccessibleName(toQString(choice.title));
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(11, 11, 11, 11);
        row->setSpacing(12);
        // A local copy lets the ink functions capture a plain value instead of the card's pointer.
        const bool on = highlighted_;
        row->addWidget(new ClassifySymbolBox(
            choice.symbol, 34, 17,
            [on](const Tokens& t) -> std::optional<Color> { return on ? t.accentSoftText() : t.muted(); },
            [on](const Tokens& t) -> std::optional<Color> { return on ? t.accentSoft() : t.surface2(); },
            FontWeight::medium, this));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(3);
        auto* title = withInk(textLabel(toQString(choice.title), false, FontWeight::semibold, 13,
                                        highlighted_ ? tokens.accentSoftText() : tokens.text()),
                              highlighted_ ? LabelInk::accentSoftText : LabelInk::text);
        auto* detail = withInk(textLabel(toQString(choice.detail), false, FontWeight::regular, 10.5, tokens.muted()),
                               LabelInk::muted);
        detail->setWordWrap(true);
        // Without this the labels could take the press themselves, and the card would not see a
        // click on its own text.
        for (auto* label : {title, detail}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(title);
        texts->addWidget(detail);
        // The stretch gives the texts the width left over, which holds the chevron at the right
        // edge.
        row->addLayout(texts, 1);
        row->addSpacing(8);
        row->addWidget(new ClassifySymbolBox(
            "chevron.right", 12, 9, [](const Tokens& t) -> std::optional<Color> { return t.faint(); },
            [](const Tokens&) -> std::optional<Color> { return std::nullopt; }, FontWeight::semibold, this));
    }

protected:
    // Accepting the press makes this card the receiver of the matching release. QWidget's default
    // would ignore it and hand it to the parent.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The action runs on release and only inside the card, so a press can be taken back by
        // dragging off before letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && action_) action_();
    }
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps a centred stroke of width 1 within the widget: on a card 100
        // wide it runs along 0.5 and 99.5 and covers 0 to 1 and 99 to 100.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const Color fill = highlighted_ ? tokens.accentSoft().withOpacity(0.55) : tokens.surface().withOpacity(0.6);
        const Color stroke = highlighted_ ? tokens.accent().withOpacity(0.5) : tokens.border();
        fillRoundedRect(p, r, 11, toQColor(fill));
        strokeRoundedRectCentred(p, r, 11, toQColor(stroke), 1);
    }

private:
    bool highlighted_;
    std::function<void()> action_;
};

}  // namespace

// The state is held by reference and must outlive the view. The card and button callbacks capture
// this, which holds because those widgets are children and are destroyed with the view.
ClassifyFolderSheetView::ClassifyFolderSheetView(AppState& state, FolderCandidate candidate, QWidget* parent)
    : QWidget(parent), state_(state), sheet_(std::move(candidate)) {
    setObjectName("classifyFolderSheet");
    setFocusPolicy(Qt::StrongFocus);
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    // Needed for the path line, whose font is built here directly: at a scale of 1.5 its size is
    // 10.5 * 1.5 = 15.75.
    const double scale = currentUIScale();
    setFixedWidth(sheetWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);

    // A nested column keeps title and path 4 apart, while the outer column puts 16 between the
    // groups.
    auto* heading = new QVBoxLayout;
    heading->setSpacing(4);
    auto* title =
        withInk(textLabel(toQString(sheet_.heading()), false, FontWeight::semibold, 16, tokens.text()), LabelInk::text);
    title->setWordWrap(true);
    heading->addWidget(title);
    heading->addWidget(new MiddleElidedLabel(toQString(displayText(sheet_.pathLine())),
                                             appQFont(true, FontWeight::regular, 10.5 * scale, screenDpiY()), this));
    column->addLayout(heading);
    column->addWidget(withInk(
        textLabel(QString::fromUtf8(ClassifyFolderSheet::question), false, FontWeight::medium, 11.5, tokens.text()),
        LabelInk::text));

    auto* choices = new QVBoxLayout;
    choices->setSpacing(8);
    // This card makes the same model call as the confirm key in handleKey, so a change to one
    // belongs in the other too.
    choices->addWidget(new ChoiceCard(
        sheet_.addJustThisFolderChoice(), tokens, [this] { sheet_.addJustThisFolder(state_); }, this));
    choices->addWidget(new ChoiceCard(
        sheet_.useAsLocationChoice(), tokens, [this] { sheet_.useAsLocation(state_); }, this));
    column->addLayout(choices);

    auto* footer = new QHBoxLayout;
    auto* note =
        withInk(textLabel(QString::fromUtf8(ClassifyFolderSheet::note), false, FontWeight::regular, 10, tokens.faint()),
                LabelInk::faint);
    note->setWordWrap(true);  // at a large UI scale it takes two lines beside Cancel
    footer->addWidget(note, 1);
    // The key sequence is empty because the cancel key reaches the sheet through handleKey.
    footer->addWidget(new QuietCapsuleButton(
        QString::fromUtf8(ClassifyFolderSheet::cancelTitle), QKeySequence(),
        [this] { ClassifyFolderSheet::cancel(state_); }, this));
    column->addLayout(footer);
}

// The total includes the layout's margins: of the 470 across, 20 on each side go to margins and
// the content wraps within 430.
QSize ClassifyFolderSheetView::sizeHint() const {
    // The details wrap: the height follows from the fixed width.
    return {sheetWidth, layout()->totalHeightForWidth(sheetWidth)};
}

// The labels marked with withInk got their colours at construction, so they are handed the current
// tokens on each paint. The cards and the path line look up their own.
void ClassifyFolderSheetView::paintEvent(QPaintEvent*) {
    applyLabelInks(this, ThemeEnvironment::tokensFor(this));
    QPainter(this).fillRect(rect(), toQColor(ThemeEnvironment::tokensFor(this).base()));
}

// A key that the routing does not take is answered with pass, which leaves it to other handlers.
KeyAnswer ClassifyFolderSheetView::handleKey(const RoutedKey& key) {
    // Return adds just this folder; it never makes a location.
    const bool taken = routeConfirmingSheetKey(key, {.confirm = [this] { sheet_.addJustThisFolder(state_); },
                                                     .cancel = [this] { ClassifyFolderSheet::cancel(state_); }});
    return taken ? KeyAnswer::handled : KeyAnswer::pass;
}

}  // namespace stackyard
