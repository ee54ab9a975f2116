/*
 * Paints a still picture of a search bar with a query, a caret and a key label, and below it a
 * list of sample rows. The constructor adds up the row heights to fix the widget's size, rowRects
 * stacks the same heights into rectangles, and paintContent, called by the base class once the
 * card is drawn, hands each rectangle to the row delegate. The sum and the stacking use the same
 * constants and have to change together.
 */
#include "tour/TourMiniLauncher.hpp"

#include <QPainter>

#include <cmath>

#include "core/LinuxWords.hpp"
#include "core/UIScale.hpp"
#include "launcher/LauncherRowDelegate.hpp"
#include "theme/KeyChip.hpp"
#include "theme/QtTheme.hpp"
#include "theme/RowChromeStyle.hpp"
#include "theme/SymbolImages.hpp"

namespace stackyard {

namespace {

constexpr double barMargin = 10, rowsSide = 8, rowsBottom = 8, rowSpacing = 3;

// The kind of content alone decides the height: whatever is not a project row counts as a small
// row.
double rowHeight(const TourMiniLauncher::Row& row) {
    return std::holds_alternative<ProjectRowModel>(row.content) ? LauncherRowDelegate::projectRowHeight()
                                                                : LauncherRowDelegate::smallRowHeight();
}

}  // namespace

TourMiniLauncher::TourMiniLauncher(QString query, std::vector<Row> rows, double width, QWidget* parent)
    : TourMiniWindow(parent),
      delegate_(std::make_unique<LauncherRowDelegate>()),
      query_(std::move(query)),
      rows_(std::move(rows)) {
    double height = barMargin + 38 * currentUIScale() + barMargin + rowsBottom;
    // Gaps lie between rows only, so the first row adds none. At scale 1 the bar and margins take
    // 10 + 38 + 10 + 8 = 66, and two rows of 30 add 30 + 33 for a card height of 129.
    for (std::size_t i = 0; i < rows_.size(); ++i) height += rowHeight(rows_[i]) + (i > 0 ? rowSpacing : 0);
    setFixedSize(static_cast<int>(std::ceil(width + 2 * shadowSide)),
                 static_cast<int>(std::ceil(height + shadowTop + shadowBottom)));
}

// Defined here because the header only declares LauncherRowDelegate, and the unique_ptr needs the
// complete type to delete it.
TourMiniLauncher::~TourMiniLauncher() = default;

QRectF TourMiniLauncher::searchBarRect() const {
    const QRectF body = card();
    return {body.left() + barMargin, body.top() + barMargin, body.width() - 2 * barMargin, 38 * currentUIScale()};
}

// One rectangle per row in the order of rows_, which lets paintContent pair them by index. At
// scale 1 the bar spans 19 to 57, so the first row starts at 67.
std::vector<QRectF> TourMiniLauncher::rowRects() const {
    const QRectF body = card();
    std::vector<QRectF> rects;
    double y = searchBarRect().bottom() + barMargin;
    for (const Row& row : rows_) {
        const double h = rowHeight(row);
        rects.emplace_back(body.left() + rowsSide, y, body.width() - 2 * rowsSide, h);
        y += h + rowSpacing;
    }
    return rects;
}

void TourMiniLauncher::paintContent(QPainter& p, const QRectF&, const Tokens& t) {
    const double s = currentUIScale();
    const double dpi = screenDpiY();
    const QRectF bar = searchBarRect();
    fillRoundedRect(p, bar, 10, toQColor(t.searchBG()));
    strokeRoundedRectCentred(p, bar.adjusted(0.5, 0.5, -0.5, -0.5), 10, toQColor(t.searchBorder()), 1);
    const QRectF inner = bar.adjusted(12, 0, -12, 0);
    const double glyph = 14 * s;
    SymbolImages::paint(p, QRectF(inner.left(), bar.center().y() - glyph / 2, glyph, glyph), "magnifyingglass", 12 * s,
                        toQColor(t.muted()), FontWeight::medium);
    const QFont queryFont = appQFont(false, FontWeight::regular, 14.5 * s, dpi);
    const double textLeft = inner.left() + glyph + 9;
    p.setFont(queryFont);
    p.setPen(toQColor(t.text()));
    p.drawText(QRectF(textLeft, bar.top(), inner.right() - textLeft, bar.height()), Qt::AlignLeft | Qt::AlignVCenter,
               query_);
    // The caret sits 1 past the query's end, so the query is measured in the same font it was
    // drawn with.
    const double caretLeft = textLeft + QFontMetricsF(queryFont).horizontalAdvance(query_) + 1;
    p.fillRect(QRectF(caretLeft, bar.center().y() - 8.5 * s, 1.5, 17 * s), toQColor(t.accent()));
    p.setFont(appQFont(true, FontWeight::regular, 9.5 * s, dpi));
    p.setPen(toQColor(t.faint()));
    p.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, toQString(LinuxWords::escape));

    const auto rects = rowRects();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        const QRectF& r = rects[i];
        if (const auto* project = std::get_if<ProjectRowModel>(&row.content)) {
            delegate_->paintSampleProject(p, r, *project, row.treatment, t);
            // A key hint shows only on a project row with the cursor treatment; a chip set on
            // another row is ignored. It is painted after the row so that it lies on top, 12 in
            // from the right edge.
            if (row.treatment == RowTreatment::cursor && row.chip) {
                const QSizeF chip = KeyChip::measure(*row.chip, t, false, false, s, dpi);
                KeyChip::paint(p, QPointF(r.right() - 12 - chip.width(), r.center().y() - chip.height() / 2), *row.chip,
                               t, false, false, s, dpi, rowChromeStyle(t, row.treatment).fill);
            }
        } else {
            delegate_->paintSampleRow(p, r, std::get<ListItem>(row.content), row.treatment, t);
        }
    }
}

}  // namespace stackyard
