/*
 * Shows release notes as a scrolling list of cards between a fixed header and footer. The
 * constructor stores the notes and calls build, which creates the content from those members with
 * makeCard for each release; a theme change event calls build again, so nothing that must survive
 * may live in the widgets alone. The Done button and the keys end in the same callback, and
 * closing the window is left to that callback. The window is on the key router's stack from the
 * end of its constructor until its destructor.
 */
#include "shell/WhatsNewWindow.hpp"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "core/DisplayText.hpp"
#include "core/UIScale.hpp"
#include "keys/KeyRouter.hpp"
#include "keys/SheetKeyRouting.hpp"
#include "theme/AppFonts.hpp"
#include "theme/BrandMark.hpp"
#include "theme/LabelInk.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "tour/TourControls.hpp"

namespace stackyard {

// The search for the closing pair starts after the opening one. "**Faster** search" finds it at 8,
// which gives the bold part "Faster" and the rest " search", space included. "****" gives a bold
// part that is present but empty, and "**Faster" stays whole, asterisks and all.
NoteLineParts noteLineParts(std::string_view text) {
    if (text.starts_with("**")) {
        const auto close = text.find("**", 2);
        if (close != std::string_view::npos)
            return {std::string(text.substr(2, close - 2)), std::string(text.substr(close + 2))};
    }
    return {std::nullopt, std::string(text)};
}

// New is tested first, so a running version that is also highlighted reads NEW. The result views a
// string literal and stays valid; it is empty when neither applies.
std::string_view whatsNewBadge(bool isNew, bool isCurrent) {
    if (isNew) return "NEW";
    if (isCurrent) return "INSTALLED";
    return {};
}

// Tests in the same order as whatsNewBadge, so the accessible name and the visible badge agree.
std::string whatsNewCardLabel(const AppVersion& version, bool isNew, bool isCurrent) {
    std::string label = "Version " + version.displayVersion();
    if (isNew)
        label += ", new";
    else if (isCurrent)
        label += ", installed";
    return label;
}

namespace {

// Plain text is set explicitly because a label otherwise guesses the format and could read note
// text as markup.
QLabel* label(const QString& text, const QFont& font, const Color& color, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setFont(font);
    setLabelColor(l, color);
    return l;
}

// The window's text sizes are × the UI scale.
QFont noteFont(FontWeight weight, double size, bool mono = false) {
    return appQFont(mono, weight, size * currentUIScale(), screenDpiY());
}

}  // namespace

QString whatsNewPicturePath(const QString& folder, const AppVersion& version) {
    const QString path =
        folder + QStringLiteral("/WhatsNew-") + toQString(version.description()) + QStringLiteral(".png");
    // A missing file, or a directory of that name, gives an empty string, which makeCard takes as
    // no picture.
    return QFileInfo(path).isFile() ? path : QString();
}

namespace {

// A release's picture, fitted to the card's width with its aspect ratio, on rounded corners
// with a hairline outline.
class NotePicture : public QWidget {
public:
    explicit NotePicture(QPixmap picture, QWidget* parent = nullptr) : QWidget(parent), picture_(std::move(picture)) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setAccessibleName(QStringLiteral("Example of the change"));
    }
    bool hasHeightForWidth() const override { return true; }
    // Keeps the picture's proportions at whatever width the layout offers: a 1000 × 600 picture in
    // 400 gets 240. An empty picture gives 0, which also avoids dividing by zero.
    int heightForWidth(int width) const override {
        const QSizeF size = picture_.deviceIndependentSize();
        return size.width() > 0 ? static_cast<int>(std::round(width * size.height() / size.width())) : 0;
    }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF r(rect());
        p.save();
        // The clip applies to the picture alone; it is undone before the outline, whose soft edge
        // it would otherwise trim.
        p.setClipPath(roundedRectPath(r, 10));
        // The source rectangle is in the pixmap's own pixels, unlike the device-independent size
        // that heightForWidth uses. On a pixmap with a device pixel ratio of 2 the two differ by a
        // factor of 2.
        p.drawPixmap(r, picture_, QRectF(QPointF(0, 0), QSizeF(picture_.size())));
        p.restore();
        strokeRoundedRectInside(p, r, 10, toQColor(ThemeEnvironment::tokensFor(this).border()), 1);
    }

private:
    QPixmap picture_;
};

// A bullet's dot: a circle 4.5 across in `accent`, its bottom 3 above the baseline of the
// bullet's first line.
class BulletDot : public QWidget {
public:
    BulletDot(double baseline, QWidget* parent) : QWidget(parent), baseline_(baseline) {
        // The widget ends at the baseline, rounded up to a whole pixel so the dot is not cut off:
        // a baseline of 12.4 makes it 13 high.
        setFixedSize(5, static_cast<int>(std::ceil(baseline)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(ThemeEnvironment::tokensFor(this).accent()));
        // The 0.25 centres 4.5 in the width of 5. With a baseline of 12.4 the circle runs from 4.9
        // down to 9.4.
        p.drawEllipse(QRectF(0.25, baseline_ - 3 - 4.5, 4.5, 4.5));
    }

private:
    double baseline_;
};

}  // namespace

WhatsNewWindow::WhatsNewWindow(std::vector<ReleaseNote> notes, std::set<AppVersion> highlighted,
                               std::optional<AppVersion> current, std::function<void()> onDone, QWidget* parent,
                               QString pictureFolder)
    : QWidget(parent, Qt::Window),
      notes_(std::move(notes)),
      highlighted_(std::move(highlighted)),
      current_(std::move(current)),
      onDone_(std::move(onDone)),
      pictureFolder_(std::move(pictureFolder)) {
    setWindowTitle(QStringLiteral("What's New"));
    // The window deletes itself when closed, so it must be created with new, and a pointer kept
    // elsewhere dangles after closing unless it is guarded.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(560, 620);
    setObjectName(QStringLiteral("whatsNew"));
    // A QWidget subclass does not paint a style sheet background without this attribute. The sheet
    // set in build finds the window by the object name above, so the two must change together.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    build();
    KeyRouter::instance().push(*this);
}

WhatsNewWindow::~WhatsNewWindow() {
    // Takes the window off the router before it goes, since the router would otherwise still offer
    // it keys. At application exit the router is left alone once the application object is gone.
    if (QCoreApplication::instance()) KeyRouter::instance().remove(*this);
}

bool WhatsNewWindow::event(QEvent* event) {
    if (event->type() == ThemeEnvironment::changeEventType()) build();
    return QWidget::event(event);
}

// Builds the window's content for the theme and the UI scale, in place of what was there (the
// list keeps its scroll position).
void WhatsNewWindow::build() {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    int scrolled = 0;
    if (content_) {
        // The position is read before the old list is discarded; on the first build there is no
        // content and it stays 0.
        if (auto* old = content_->findChild<QScrollArea*>()) scrolled = old->verticalScrollBar()->value();
        layout()->removeWidget(content_);
        content_->hide();
        // Deletion waits for the event loop, because this can run inside an event while old
        // widgets still have work on the stack. Until then they are hidden and out of the layout,
        // so old and new content never share the space.
        content_->deleteLater();
    }
    setStyleSheet(QStringLiteral("#whatsNew { background: %1; }").arg(styleSheetColor(tokens.base())));
    content_ = new QWidget(this);
    layout()->addWidget(content_);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QWidget* const self = content_;
    const auto& current = current_;

    auto* header = new QHBoxLayout;
    header->setContentsMargins(28, 26, 28, 14);
    header->setSpacing(12);
    header->addWidget(new BrandMark(32, self), 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(label(QStringLiteral("What's New"), noteFont(FontWeight::bold, 21), tokens.text(), self));
    if (current)
        titles->addWidget(label(QStringLiteral("You're on Stackyard ") + toQString(current->displayVersion()),
                                noteFont(FontWeight::regular, 12), tokens.muted(), self));
    header->addLayout(titles);
    header->addStretch();
    column->addLayout(header);

    auto* scroll = new QScrollArea(self);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // Created without a parent: the scroll area takes ownership in setWidget below.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("whatsNewBody"));
    body->setStyleSheet(QStringLiteral("#whatsNewBody { background: %1; }").arg(styleSheetColor(tokens.base())));
    auto* cards = new QVBoxLayout(body);
    cards->setContentsMargins(28, 0, 28, 20);
    cards->setSpacing(12);
    if (notes_.empty()) {
        auto* empty = label(QStringLiteral("No release notes in this build."), noteFont(FontWeight::regular, 12.5),
                            tokens.muted(), body);
        empty->setContentsMargins(0, 40, 0, 0);
        cards->addWidget(empty, 0, Qt::AlignHCenter);
    }
    // The picture goes to the version at the front, so the notes must arrive newest first; the
    // list is not sorted here.
    for (const auto& note : notes_) {
        const bool isNew = highlighted_.contains(note.version);
        // Two versions are equal when neither is less than the other. Without a known running
        // version no card is marked as installed.
        const bool isCurrent = current && !(*current < note.version) && !(note.version < *current);
        // Only the newest release can show a picture.
        const bool showsPicture = !(note.version < notes_.front().version) && !(notes_.front().version < note.version);
        cards->addWidget(makeCard(tokens, note, isNew, isCurrent, showsPicture));
    }
    // Takes up the spare height, so a few short cards stay at the top at their own size.
    cards->addStretch();
    scroll->setWidget(body);
    // The stretch gives the list the height that header and footer leave, which keeps Done in view
    // however long the notes are.
    column->addWidget(scroll, 1);

    auto* footer = new QWidget(self);
    footer->setObjectName(QStringLiteral("whatsNewFooter"));
    footer->setStyleSheet(QStringLiteral("#whatsNewFooter { background: %1; border-top: 1px solid %2; }")
                              .arg(styleSheetColor(tokens.base()), styleSheetColor(tokens.border())));
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(22, 14, 22, 14);
    footerRow->setSpacing(8);
    footerRow->addWidget(label(QStringLiteral("Notes are built into the app."), noteFont(FontWeight::regular, 11),
                               tokens.faint(), footer));
    footerRow->addStretch();
    // The tour's solid button: it takes no focus, Return and Escape reach the window.
    auto* done = new TourButton(
        TourButton::Style::solid, QStringLiteral("Done"),
        [this] {
            if (onDone_) onDone_();
        },
        {}, footer);
    done->setObjectName(QStringLiteral("whatsNewDone"));
    footerRow->addWidget(done);
    column->addWidget(footer);
    // A child added to a window that is already visible starts hidden. On the first build the
    // window's own show brings the content up instead.
    if (isVisible()) content_->show();
    // The new list has its height once laid out.
    if (scrolled > 0)
        QTimer::singleShot(0, scroll, [scroll, scrolled] { scroll->verticalScrollBar()->setValue(scrolled); });
}

// Returns a card without a parent; the caller must add it to a layout, which then hands it to that
// layout's widget.
QWidget* WhatsNewWindow::makeCard(const Tokens& tokens, const ReleaseNote& note, bool isNew, bool isCurrent,
                                  bool showsPicture) {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("card"));
    // On a light theme a new card is filled at 0.45 and others at 0.75; on a dark theme both use
    // 0.55 and differ in colour alone.
    const double fillOpacity = isNew ? (tokens.isDark ? 0.55 : 0.45) : (tokens.isDark ? 0.55 : 0.75);
    card->setStyleSheet(
        QStringLiteral("#card { background: %1; border: 1px solid %2; border-radius: 14px; }")
            .arg(styleSheetColor((isNew ? tokens.accentSoft() : tokens.surface()).withOpacity(fillOpacity)),
                 isNew ? styleSheetColor(tokens.accent().withOpacity(0.35)) : styleSheetColor(tokens.border())));
    card->setAccessibleName(toQString(whatsNewCardLabel(note.version, isNew, isCurrent)));
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(10);

    auto* versionRow = new QHBoxLayout;
    versionRow->setSpacing(8);
    versionRow->addWidget(
        label(toQString(note.version.displayVersion()), noteFont(FontWeight::semibold, 12, true), tokens.text(), card));
    if (const auto badge = whatsNewBadge(isNew, isCurrent); !badge.empty()) {
        auto* chip = new QLabel(toQString(badge), card);
        QFont badgeFont = noteFont(FontWeight::bold, 8.5, true);
        badgeFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        chip->setFont(badgeFont);
        chip->setObjectName(QStringLiteral("badge"));
        chip->setStyleSheet(
            QStringLiteral("#badge { color: %1; background: %2; border-radius: 7px; padding: 2px 6px; }")
                .arg(styleSheetColor(isNew ? tokens.accentSoftText() : tokens.muted()),
                     styleSheetColor(isNew ? tokens.accentSoft() : tokens.surface2())));
        versionRow->addWidget(chip);
    }
    versionRow->addStretch();
    rows->addLayout(versionRow);

    if (note.announcement) {
        auto* announcement =
            label(toQString(*note.announcement), noteFont(FontWeight::semibold, 16), tokens.text(), card);
        announcement->setWordWrap(true);
        rows->addWidget(announcement);
    }

    if (showsPicture) {
        if (const QString path = whatsNewPicturePath(pictureFolder_, note.version); !path.isEmpty()) {
            QPixmap picture(path);
            // A file that exists but cannot be decoded loads as a null pixmap, and the card then
            // simply has no picture.
            if (!picture.isNull()) {
                auto* shown = new NotePicture(picture, card);
                shown->setObjectName(QStringLiteral("notePicture"));
                rows->addWidget(shown);
            }
        }
    }

    auto* blocks = new QVBoxLayout;
    blocks->setSpacing(7);
    for (const auto& block : note.blocks) {
        if (const auto* paragraph = std::get_if<ReleaseNote::Paragraph>(&block)) {
            auto* text = label(toQString(paragraph->text), noteFont(FontWeight::regular, 12.5), tokens.muted(), card);
            text->setWordWrap(true);
            blocks->addWidget(text);
            continue;
        }
        // std::get throws for anything but a bullet here, so a further kind of block needs its own
        // branch above.
        const auto& bullet = std::get<ReleaseNote::Bullet>(block);
        auto* row = new QHBoxLayout;
        row->setSpacing(9);
        const QFont textFont = noteFont(FontWeight::regular, 13);
        // The dot is aligned to the top of the row, where the text starts, so the font's ascent is
        // the distance down to the first line's baseline, even when the bullet wraps.
        row->addWidget(new BulletDot(QFontMetricsF(textFont).ascent(), card), 0, Qt::AlignTop);
        const auto parts = noteLineParts(bullet.text);
        QString html;
        // The lead is semibold, as the rest of the app's emphasis is (bold is for titles).
        if (parts.bold)
            html = QStringLiteral("<span style=\"font-weight:600\">") + toQString(markupEscaped(*parts.bold)) +
                   QStringLiteral("</span>");
        // Both parts are escaped before they are joined to the span, so characters such as < in a
        // note show as text instead of acting as markup.
        html += toQString(markupEscaped(parts.rest));
        auto* text = label(html, textFont, tokens.text(), card);
        // The label helper sets plain text, under which the span would show as written.
        text->setTextFormat(Qt::RichText);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        blocks->addLayout(row);
    }
    rows->addLayout(blocks);
    return card;
}

KeyAnswer WhatsNewWindow::handleKey(const RoutedKey& key) {
    // The router can offer keys meant for other windows; those are passed on untouched.
    if (key.window != KeyRouter::windowOf(this)) return KeyAnswer::pass;
    const auto done = [this] {
        if (onDone_) onDone_();
    };
    // Confirming and cancelling do the same thing, as there is nothing here to discard.
    return routeConfirmingSheetKey(key, {.confirm = done, .cancel = done}) ? KeyAnswer::handled : KeyAnswer::pass;
}

}  // namespace stackyard
