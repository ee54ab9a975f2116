/*
 * Lays out and paints a fixed-size card with a header line and one menu row for each ladder row.
 * The constructor derives the widget's size from the rows it is given, and paintEvent later walks
 * the same rows with the same header height, padding and spacing. The two have to agree, because
 * the size is set once and the rows don't scroll.
 */
#include "tour/TourLadderCard.hpp"

#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/DesignedMenuCardBackground.hpp"
#include "theme/MenuEntry.hpp"
#include "theme/MenuRowView.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "tour/TourMiniWindow.hpp"

namespace stackyard {

namespace {

constexpr double padding = 6, spacing = 2;

QFont headerFont() {
    QFont font = appQFont(true, FontWeight::semibold, 9 * currentUIScale(), screenDpiY());
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return font;
}

MenuEntry entryFor(const TourLadderRow& row) {
    MenuEntry entry;
    entry.id = row.id;
    entry.kind = MenuEntry::Kind::action;
    entry.badge = row.app;
    // The symbol is set only for a row whose badge is empty.
    if (!row.app) entry.symbol = "nosign";
    entry.title = row.title;
    entry.chip = row.combo.symbols();
    entry.prominent = row.prominent;
    return entry;
}

}  // namespace

TourLadderCard::TourLadderCard(QString project, std::vector<TourLadderRow> rows, double width, QWidget* parent)
    : QWidget(parent), project_(std::move(project)), rows_(std::move(rows)) {
    makeTourDemonstration(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    const double rowH = MenuRowView::rowHeight(ThemeEnvironment::tokensFor(this), currentUIScale(), screenDpiY());
    // Each row brings its own gap above it, the first one too, as in paintEvent. With a header of
    // 20 and rows of 30, three rows need 12 + 20 + 3 * 32 = 128, and the shadow margins add 12 +
    // 26 to make 166.
    double height = 2 * padding + headerHeight();
    for (std::size_t i = 0; i < rows_.size(); ++i) height += spacing + rowH;
    setFixedSize(static_cast<int>(std::ceil(width + 2 * shadowSide)),
                 static_cast<int>(std::ceil(height + shadowTop + shadowBottom)));
}

// The 4 above and 3 below the text are the 7 that paintEvent takes off again to get the text's own
// height.
double TourLadderCard::headerHeight() const { return 4 + QFontMetricsF(headerFont()).height() + 3; }

QRectF TourLadderCard::cardRect() const {
    return QRectF(rect()).adjusted(shadowSide, shadowTop, -shadowSide, -shadowBottom);
}

void TourLadderCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Tokens& t = ThemeEnvironment::tokensFor(this);
    const double s = currentUIScale();
    const double dpi = screenDpiY();
    const QRectF card = cardRect();
    DesignedMenuCardBackground::paint(p, card, t);
    const QRectF content = card.adjusted(padding, padding, -padding, -padding);
    p.setFont(headerFont());
    p.setPen(toQColor(t.muted()));
    p.drawText(QRectF(content.left() + 8, content.top() + 4, content.width() - 16, headerHeight() - 7),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("OPEN ") + project_ + QStringLiteral(" IN"));
    const double rowH = MenuRowView::rowHeight(t, s, dpi);
    double y = content.top() + headerHeight();
    for (const TourLadderRow& row : rows_) {
        y += spacing;
        // Set for each row, so a dimmed row's opacity doesn't carry over to the next one.
        p.setOpacity(row.dimmed ? 0.6 : 1);
        MenuRowView::paint(p, QRectF(content.left(), y, content.width(), rowH), entryFor(row), false, false, t, s, dpi);
        y += rowH;
    }
    p.setOpacity(1);
}

}  // namespace stackyard
