/*
 * Draws an anchored card: a header line over a scrolling column of rows, with a fade at the bottom
 * when they do not all fit. The rows are built once in the constructor from plain row data, and a
 * click reports the row's index through a callback. The owner asks for the height that suits the
 * space it has and sizes the card. The resize then lays out the scroll area, decides whether it
 * scrolls and brings the highlighted row into view. Measuring and painting share fonts and
 * paddings, so a change to one has to be made in the other.
 */
#include "sheets/EditRootSheetCardView.hpp"

#include <QAbstractButton>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

#include "core/UIScale.hpp"
#include "sheets/ThinScrollBar.hpp"
#include "theme/MenuRowView.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

using Row = EditRootSheet::CardRow;

// The first is the padding at the card's top and bottom, the second the gap between rows and below
// the header.
constexpr double kCardVertical = 5, kCardRowGap = 2;

// Used for both measuring and painting the header. The letter spacing is an absolute 1.2 and does
// not grow with the UI scale, while the font size does.
QFont cardHeaderFont(double scale, double dpiY) {
    QFont font = appQFont(true, FontWeight::semibold, 9 * scale, dpiY);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return font;
}

// A line between groups of rows: `border`, 1 high, 8 in from the sides, 3 above and below.
class Separator : public QWidget {
public:
    // 3 above, 1 for the line and 3 below.
    Separator() { setFixedHeight(7); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRectF(8, 3, width() - 16, 1), toQColor(ThemeEnvironment::tokensFor(this).border()));
    }
};

// A row of the template card: a check (or a warning triangle) that keeps its place when
// hidden, the title, and a small trailing text; washed while highlighted or hovered.
class TemplateRow : public QAbstractButton {
public:
    // Taking no focus leaves the keyboard with the field that owns the card; EditRootSheet closes
    // a card when the focus leaves its owner.
    TemplateRow(Row row, bool highlighted, QWidget* parent)
        : QAbstractButton(parent), row_(std::move(row)), highlighted_(highlighted) {
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(toQString(row_.title));
        setCheckable(true);
        setChecked(row_.checked);  // read out as selected
    }
    // Adds up the same distances that paintEvent uses. At scale 1 that is 28 for both sides, 12
    // for the mark and 7 after it, so 47 plus the title, and a trailing text adds 8 plus its own
    // width. The height is the taller font plus 11.
    QSize sizeHint() const override {
        const double scale = currentUIScale();
        const double text = std::max(QFontMetricsF(titleFont()).height(), QFontMetricsF(trailingFont()).height());
        double width =
            2 * (5 + 9) + 12 * scale + 7 + QFontMetricsF(titleFont()).horizontalAdvance(toQString(row_.title));
        if (row_.trailing) width += 8 + QFontMetricsF(trailingFont()).horizontalAdvance(toQString(*row_.trailing));
        return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(text + 2 * 5.5 * scale))};
    }

protected:
    void nextCheckState() override {}  // a click chooses; the owner redraws the card
    void enterEvent(QEnterEvent*) override {
        hovering_ = true;
        update();
    }
    void leaveEvent(QEvent*) override {
        hovering_ = false;
        update();
    }
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        const double scale = currentUIScale();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF label = QRectF(rect()).adjusted(5, 0, -5, 0);
        if (highlighted_)
            fillRoundedRect(painter, label, 7, toQColor(tokens.accentSoft()));
        else if (hovering_)
            fillRoundedRect(painter, label, 7, toQColor(tokens.accentSoft().withOpacity(0.8)));
        const Color danger = tokens.dangerColor();
        double x = label.x() + 9;
        const double mark = 12 * scale;
        // The mark needs checked as well as warning for the triangle: an unchecked warning row
        // shows only the danger colour in its texts.
        if (row_.checked)
            SymbolImages::paint(painter, QRectF(x, label.y(), mark, label.height()),
                                row_.warning ? "exclamationmark.triangle.fill" : "checkmark", 8.5 * scale,
                                toQColor(row_.warning ? danger : tokens.accentSoftText()), FontWeight::bold);
        x += mark + 7;
        double right = label.right() - 9;
        if (row_.trailing) {
            const QString trailing = toQString(*row_.trailing);
            painter.setFont(trailingFont());
            painter.setPen(toQColor(row_.warning ? danger : tokens.faint()));
            const double width = QFontMetricsF(trailingFont()).horizontalAdvance(trailing);
            // The extra pixel gives a fractional text width some room, so rounding does not clip
            // it.
            painter.drawText(QRectF(right - width, label.y(), width + 1, label.height()),
                             Qt::AlignRight | Qt::AlignVCenter, trailing);
            right -= width + 8;
        }
        painter.setFont(titleFont());
        painter.setPen(toQColor(row_.warning ? danger : row_.checked ? tokens.accentSoftText() : tokens.text()));
        // A long trailing text can leave less than nothing for the title; the width then stops at
        // 0 instead of going negative.
        const QRectF title(x, label.y(), std::max(right - x, 0.0), label.height());
        painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(titleFont()).elidedText(toQString(row_.title), Qt::ElideRight, title.width()));
    }

private:
    // A checked row is semibold and so measures wider. sizeHint and paintEvent both come here,
    // which keeps the measured width true to what is drawn.
    QFont titleFont() const {
        const FontWeight weight = row_.checked ? FontWeight::semibold : FontWeight::medium;
        return appQFont(row_.mono, weight, (row_.mono ? 12 : 12.5) * currentUIScale(), logicalDpiY());
    }
    QFont trailingFont() const { return appQFont(true, FontWeight::regular, 9.5 * currentUIScale(), logicalDpiY()); }

    Row row_;
    // Fixed for the life of the row, so a moved highlight needs newly built rows; only hovering
    // changes in place.
    bool highlighted_;
    bool hovering_ = false;
};

// The fade over the bottom edge of scrolling rows; clicks pass through it.
class CardBottomFade : public QWidget {
public:
    explicit CardBottomFade(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        // Starts from the surface colour at zero opacity, so the fade changes in strength but not
        // in hue.
        gradient.setColorAt(0, toQColor(tokens.surface().withOpacity(0)));
        gradient.setColorAt(1, toQColor(tokens.surface()));
        painter.fillRect(rect(), gradient);
    }
};

}  // namespace

// onChoose is a reference here, but each row's lambda captures its own copy, so the caller's
// function need not outlive the call. The highlight is compared with a row's index among the
// choices, not with its position in the list, since separators take up positions too.
EditRootSheetCardView::EditRootSheetCardView(QString header, double width, double maxWidth,
                                             const std::vector<Row>& rows, std::optional<int> highlighted,
                                             const std::function<void(int)>& onChoose, QWidget* parent)
    : KitWidget(parent), header_(std::move(header)), highlighted_(highlighted) {
    setObjectName("anchoredCard");
    setAccessibleName(capitalized(header_));
    scroll_ = makeCardScrollArea(this);
    column_ = new QWidget;
    auto* layout = new QVBoxLayout(column_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(kCardRowGap));
    for (auto& row : rows) {
        QWidget* widget = nullptr;
        const int index = row.index;
        const bool lit = highlighted_ && *highlighted_ == index;
        switch (row.kind) {
            // Created without a parent; adding it to the layout gives it to column_, which then
            // deletes it.
            case Row::Kind::separator: widget = new Separator; break;
            case Row::Kind::templateRow: {
                auto* button = new TemplateRow(row, lit, column_);
                connect(button, &QAbstractButton::clicked, this, [onChoose, index] { onChoose(index); });
                widget = button;
                break;
            }
            case Row::Kind::menuRow: {
                MenuEntry entry{.id = row.entryID,
                                .kind = MenuEntry::Kind::action,
                                .badge = row.badge,
                                .symbol = row.symbol,
                                .title = row.title,
                                .chip = row.chip,
                                .prominent = lit};
                widget = new MenuRowView(
                    std::move(entry), false, [onChoose, index] { onChoose(index); }, [](bool) {}, column_);
                break;
            }
        }
        // The name is how rowWidget finds a row again. Separators have index -1 and stay unnamed.
        if (index >= 0) widget->setObjectName(QStringLiteral("row-%1").arg(index));
        layout->addWidget(widget);
        rows_.push_back(widget);
    }
    // Takes up spare height below, so the rows keep their own heights at the top.
    layout->addStretch(1);
    // The scroll area takes ownership of the column here, after the column has its layout and
    // rows.
    scroll_->setWidget(column_);
    fade_ = new CardBottomFade(this);
    fade_->hide();
    // The keys' Linux names ("Alt+↵") are longer than the signs the card's width was made
    // for, so a row that would lose its title widens the card instead.
    int widest = static_cast<int>(std::round(width * currentUIScale()));
    for (auto* row : rows_) widest = std::max(widest, row->sizeHint().width());
    // With a width of 200 and a maximum of 300 at scale 1, a widest row of 240 gives 240 and one
    // of 340 gives 300. The maximum wins in any case, and titles that still do not fit are cut by
    // the rows themselves.
    setFixedWidth(std::min(widest, static_cast<int>(std::round(maxWidth * currentUIScale()))));
}

// Turns "OPEN KEY" into "Open Key" for the accessible name. Doubled spaces split into empty words,
// which are skipped and joined back unchanged.
QString EditRootSheetCardView::capitalized(const QString& header) {
    QStringList words = header.split(' ');
    for (QString& word : words)
        if (!word.isEmpty()) word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(' ');
}

// Gives null for an index without a row, so callers have to check.
QWidget* EditRootSheetCardView::rowWidget(int index) const {
    return column_->findChild<QWidget*>(QStringLiteral("row-%1").arg(index), Qt::FindDirectChildrenOnly);
}

// Padding 5, then 6, the text, 3 and the row gap 2: a text 12 high gives 28. paintEvent starts the
// text at the same 5 + 6.
double EditRootSheetCardView::headerHeight() const {
    return kCardVertical + 6 + measureText(cardHeaderFont(currentUIScale(), dpiY()), header_).height + 3 + kCardRowGap;
}

int EditRootSheetCardView::rowsHeight() const { return column_->layout()->sizeHint().height(); }

// With a header of 28 and rows of 200 the card wants 33 + 200 = 233. Given 180 it takes 180, and
// the rows scroll.
int EditRootSheetCardView::heightFor(int available) const {
    return std::min(available, static_cast<int>(std::ceil(headerHeight() + kCardVertical)) + rowsHeight());
}

// Compares against the scroll area's present height, so the answer counts only after resizeEvent
// has set its geometry.
bool EditRootSheetCardView::scrolls() const { return scroll_->height() < rowsHeight(); }

void EditRootSheetCardView::scrollToHighlight() {
    if (!highlighted_) return;
    QWidget* row = rowWidget(*highlighted_);
    if (!row) return;  // a highlight no row carries scrolls nothing
    // The column is brought to its full size first, because the scroll position is worked out from
    // the row's place within it.
    column_->adjustSize();
    scroll_->ensureWidgetVisible(row, 0, 0);
}

// The geometry comes first because scrolls() reads it. The rounding matches heightFor: a header of
// 28.4 with rows of 200 asks for 34 + 200 = 234, and 234 - 29 - 5 leaves exactly 200, so a card at
// its full height shows no scroll bar.
void EditRootSheetCardView::resizeEvent(QResizeEvent*) {
    const int top = static_cast<int>(std::ceil(headerHeight()));
    const int rowsArea = height() - top - static_cast<int>(kCardVertical);
    scroll_->setGeometry(QRect(0, top, width(), rowsArea));
    scroll_->setVerticalScrollBarPolicy(scrolls() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int fadeHeight = static_cast<int>(std::round(16 * currentUIScale()));
    fade_->setGeometry(0, top + rowsArea - fadeHeight, width(), fadeHeight);
    fade_->setVisible(scrolls());
    // Kept above the scroll area, which would otherwise be able to cover the fade.
    fade_->raise();
    // Comes last, since it depends on the final height of the scroll area.
    scrollToHighlight();
}

// A press on the header or padding stops here instead of reaching the widget behind the card.
void EditRootSheetCardView::mousePressEvent(QMouseEvent* event) { event->accept(); }

void EditRootSheetCardView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFont font = cardHeaderFont(currentUIScale(), dpiY());
    painter.setFont(font);
    painter.setPen(toQColor(tokens().muted()));
    // 14 on each side accounts for the 28 taken off the width, both here and in the eliding below.
    painter.drawText(QRectF(14, kCardVertical + 6, width() - 28, measureText(font, header_).height),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(header_, Qt::ElideRight, width() - 28));
}

}  // namespace stackyard
