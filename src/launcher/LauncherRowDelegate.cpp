/*
 * Tells a list view how tall each row is, paints the rows, answers their tooltips and gives the
 * frames of the controls in them, reading each row from the list's model. What it keeps between
 * calls is mainly measurements and chip pictures, which are dropped when the UI scale or the
 * device pixel ratio changes. Height comes first: the lines a name or path header needs at the
 * list's width decide it, and painting later fits the text into that height, so both must get
 * their widths from the same helpers. The tooltips and the control frames use those helpers too,
 * so moving a rectangle in one of them moves its picture and its target together.
 */
#include "launcher/LauncherRowDelegate.hpp"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "core/DisplayText.hpp"
#include "core/KeyCombo.hpp"
#include "core/LinuxWords.hpp"
#include "core/UIScale.hpp"
#include "launcher/LauncherListModel.hpp"
#include "launcher/ListRowTexts.hpp"
#include "launcher/OpeningModel.hpp"
#include "launcher/ProjectRowModel.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/ChipStyles.hpp"
#include "theme/FolderChip.hpp"
#include "theme/KeyChip.hpp"
#include "theme/KeyText.hpp"
#include "theme/QtTheme.hpp"
#include "theme/RowChrome.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// In points before the UI scale, like the other sizes here; each use multiplies by the scale
// itself, or leaves it out where a distance stays the same at every scale.
constexpr double chipSide = 28;
// Enough for every name of a large collection; past it the widths are measured afresh.
constexpr std::size_t maxKeptNameWidths = 50000;
constexpr double rowRadius = 11;
// A project row: padded 8 above and below its name and subtitle, 4 between them.
constexpr double projectVerticalPadding = 8, nameSubtitleSpacing = 4;
// A header: its text padded 6 on the sides, 8 above and 2 below; the secondary text 6 after.
constexpr double headerSidePadding = 6, headerTopPadding = 8, headerBottomPadding = 2, headerSpacing = 6;
// The opening controls: the button's icon inset 5 with 7 to its title; 4 between the button,
// the menu and the field of held keys, which is padded 6 on its sides around them.
constexpr double openingInset = 5, openingIconSpacing = 7, openingSpacing = 4, openingMenuWidth = 24,
                 openingHeight = 30, keyFieldHeight = 25, keyFieldPadding = 6, keyFieldRestingWidth = 30,
                 openingMinimumWidth = 216;

// The list's model, which keeps every row and how it stands.
const LauncherListModel* listModel(const QModelIndex& index) {
    // Null for an invalid index or one of another model, such as a proxy over the list; the
    // callers take null as no row and measure or paint nothing.
    return qobject_cast<const LauncherListModel*>(index.model());
}

// `elide` none: the text is known to fit.
void drawText(QPainter& painter, const QRectF& rect, const QFont& font, const Color& color, const QString& text,
              Qt::TextElideMode elide = Qt::ElideRight, int flags = Qt::AlignLeft | Qt::AlignVCenter) {
    // The font and pen stay set on the painter afterwards, so code that draws text by other means
    // has to set its own first.
    painter.setFont(font);
    painter.setPen(toQColor(color));
    painter.drawText(rect, flags,
                     elide == Qt::ElideNone ? text : QFontMetricsF(font).elidedText(text, elide, rect.width()));
}

// Lines of text one under the other from `top`, each `lineHeight` high.
void drawLines(QPainter& painter, double left, double top, double width, double lineHeight, const QFont& font,
               const Color& color, const QStringList& lines, Qt::TextElideMode elide = Qt::ElideRight) {
    for (const QString& line : lines) {
        drawText(painter, QRectF(left, top, width, lineHeight), font, color, line, elide);
        top += lineHeight;
    }
}

}  // namespace

// Everything that follows from the UI scale alone. It is built whole and replaced whole, so the
// tables of name widths go with the font they were measured in and can never be mixed with another
// size.
struct LauncherRowDelegate::Metrics {
    double scale = 0;
    QFont name, subtitle, sectionLabel, pathHeader, headerSecondary, openTitle, keys;
    double nameLineHeight = 0, subtitleHeight = 0, sectionLabelHeight = 0, pathLineHeight = 0;
    // The advance of each printable ASCII character in the name's face, and the widest of
    // them: a plain name is about as wide as its letters' advances added up.
    std::array<double, 0x7f - 0x20> nameASCIIAdvance{};
    double nameWidestASCII = 0;
    // The width of each name as shown on one line (at most: a plain name's is its letters'
    // advances with one widest letter to spare for kerning), measured once, as the same
    // projects are listed again at every keystroke: by index among the known projects, and for
    // other rows' names that are not plain, by stored name.
    mutable std::shared_ptr<const std::vector<ProjectFolder>> widthsOfKnown;
    // Indexed like the list in widthsOfKnown. Holding that list by shared pointer keeps it alive,
    // so a new list cannot turn up at the old address and be mistaken for the one these widths
    // belong to.
    mutable std::vector<float> knownNameWidths;  // negative: not measured yet
    // Keyed by the stored folder name and not by row, since rows change places at every search
    // while a name's width stays the same.
    mutable std::unordered_map<std::string, double> nameWidths;
    // The usual width of the opening controls, already scaled; openingWidth() may give a row less
    // than this but not more.
    double openingWidth = 0;

    // The fonts must be set before the heights and advances below, which are read from them.
    explicit Metrics(double s) : scale(s) {
        name = appQFont(false, FontWeight::medium, 13.5 * s);
        subtitle = appQFont(true, FontWeight::regular, 10.5 * s);
        // The style is asked for its font alone, so default tokens and an empty text will do.
        sectionLabel = appQFont(sectionLabelStyle(Tokens{}, "", s).font);
        pathHeader = appQFont(true, FontWeight::medium, 11 * s);
        headerSecondary = appQFont(true, FontWeight::regular, 10 * s);
        openTitle = appQFont(false, FontWeight::medium, 11.5 * s);
        keys = appQFont(false, FontWeight::regular, 10.5 * s);
        nameLineHeight = QFontMetricsF(name).height();
        subtitleHeight = QFontMetricsF(subtitle).height();
        sectionLabelHeight = QFontMetricsF(sectionLabel).height();
        pathLineHeight = QFontMetricsF(pathHeader).height();
        const QFontMetricsF nameMetrics(name);
        // Stops before 0x7f, the delete character, which has no advance of its own worth adding.
        // That makes 95 entries, and a character's place is its code less 0x20, so "A" (0x41) is
        // at 33.
        for (char16_t c = 0x20; c < 0x7f; ++c) {
            nameASCIIAdvance[c - 0x20] = nameMetrics.horizontalAdvance(QChar(c));
            nameWidestASCII = std::max(nameWidestASCII, nameASCIIAdvance[c - 0x20]);
        }
        // The button holds the longest built-in opener's title whole, at rest and while one
        // modifier is held (the field then grows to hold, say, "Shift+↵"); more keys held take
        // their room from the button. The controls are never narrower than their usual width.
        const double fileManager = QFontMetricsF(openTitle).horizontalAdvance(QStringLiteral("Open in ") +
                                                                              toQString(LinuxWords::fileManagerTitle));
        const double button = (openingInset + openingIconSide + openingIconSpacing + openingInset) * s + fileManager;
        double field = keyFieldRestingWidth * s;
        // One bit set means one modifier held. Each of these is measured with the formula
        // openingLayout() uses for the field, rounding included, so the field it lays out for one
        // modifier is no wider than the room reserved here.
        for (const KeyCombo combo : KeyCombo::all())
            if (std::popcount(combo.rawValue) == 1)
                field = std::max(field, std::ceil(KeyText::measure(keys, toQString(combo.symbols()), 10.5 * s).width +
                                                  2 * keyFieldPadding * s));
        // The gaps and the menu take 2 * 4 + 24 = 32 points. At scale 1, a button of 150 and a
        // field of 40 would come to 222, which is over the minimum of 216 and is kept; a button of
        // 130 would come to 202 and be raised to 216.
        openingWidth =
            std::max(openingMinimumWidth * s, std::ceil(button + (2 * openingSpacing + openingMenuWidth) * s + field));
    }
};

LauncherRowDelegate::LauncherRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

LauncherRowDelegate::~LauncherRowDelegate() = default;

// The reference holds until a call finds the scale changed, as the old object is then destroyed.
// The scales can be compared exactly because the kept one is a copy of a value read from the same
// function.
const LauncherRowDelegate::Metrics& LauncherRowDelegate::metrics() const {
    const double scale = currentUIScale();
    if (!metrics_ || metrics_->scale != scale) metrics_ = std::make_unique<Metrics>(scale);
    return *metrics_;
}

double LauncherRowDelegate::projectRowHeight() { return 52 * currentUIScale(); }
// The small rows hold a 32-point tile with 10 above and below.
double LauncherRowDelegate::smallRowHeight() { return 32 * currentUIScale() + 20; }

// The height of a row whose name takes `lines` lines, never under the usual project row. With a
// name line of 17 and a subtitle of 14 at scale 1, one line needs 17 + 4 + 14 + 16 = 51 and gets
// 52, while two lines need and get 68. A line for the subtitle is counted whether or not the row
// has one.
double LauncherRowDelegate::projectHeight(int lines) const {
    const Metrics& m = metrics();
    const double content = lines * m.nameLineHeight + nameSubtitleSpacing + m.subtitleHeight;
    return std::max(projectRowHeight(), std::ceil(content + 2 * projectVerticalPadding));
}

QSize LauncherRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const LauncherListModel* model = listModel(index);
    // Rows stretch across the list; while it lays its rows out the list offers no width.
    double width = option.rect.width();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget); view && width <= 0)
        width = view->viewport()->width();
    // An index that leads to no row takes no height, and paint() draws nothing for it.
    if (!model || !model->item(index)) return {static_cast<int>(width), 0};
    return {static_cast<int>(width), rowHeight(*model, index.row(), width)};
}

// The height of the whole cell, with the gap or padding around the row, which rowRect() takes off
// again. The width matters because a narrower list may wrap a name or a path onto a second line.
int LauncherRowDelegate::rowHeight(const LauncherListModel& model, int at, double width) const {
    ++measuredRows_;
    const auto row = static_cast<std::size_t>(at);
    const ListItem& item = model.rows().item(row);
    // Kept by the rows that match no branch below, such as folder suggestions.
    double height = projectRowHeight();
    if (item.isHeader()) {
        const bool path = ListRowTexts::headerIsPath(std::get<ListItem::Header>(item.value).primary);
        const QString title = toQString(model.rows().texts(row).title);
        // Only a path header's height depends on its text. A section label is one line however
        // long it is, so its title goes in without being cut first.
        height = path ? headerHeight(headerLines(title, path, headerTextWidth(width, item)), path)
                      : headerHeight({title}, path);
    } else if (item.project()) {
        // The helpers are asked here for left and right edges alone, so a cell with no height will
        // do, and rowRect() leaves the width as it is. A selected row gives part of its width to
        // the opening controls, so its name may need a second line that it did not need before,
        // and selecting a row can change its height.
        const QRectF cell(0, 0, width, 0);
        const double controls = model.isSelected(at) ? openingWidth(model, at, cell) : 0;
        height = projectHeight(nameLineCount(model, at, nameWidth(cell, controls)));
    } else if (std::holds_alternative<ListItem::Create>(item.value) ||
               std::holds_alternative<ListItem::AddFolder>(item.value) ||
               std::holds_alternative<ListItem::PathCreate>(item.value)) {
        height = smallRowHeight();
    }
    // These additions must mirror what rowRect() removes. A header at the top gets no extra
    // padding, having its own; the last row has the bottom padding in place of the gap; a single
    // project row is both first and last and gets both paddings.
    const bool first = at == 0, last = at == model.rowCount() - 1;
    if (first && !item.isHeader()) height += listTopPadding;
    height += last ? listBottomPadding : rowGap;
    // Rounded up because a size hint is in whole pixels, and rounding down could leave the last
    // line of text short of room.
    return static_cast<int>(std::ceil(height));
}

QRectF LauncherRowDelegate::rowRect(const QRect& cell, const QModelIndex& index) const {
    // QRectF takes the cell's full width and height, so its right and bottom are the true edges;
    // QRect's own right() and bottom() lie one pixel inside them.
    QRectF row(cell);
    const LauncherListModel* model = listModel(index);
    const ListItem* item = model ? model->item(index) : nullptr;
    if (!item) return row;
    const bool first = index.row() == 0, last = index.row() == model->rowCount() - 1;
    if (first && !item->isHeader()) row.setTop(row.top() + listTopPadding);
    row.setBottom(row.bottom() - (last ? listBottomPadding : rowGap));
    return row;
}

// The room for the name and subtitle, from the chip to the controls, or to the actions button when
// controlsWidth is 0. In a row 600 wide at scale 1 the text starts at 48 + 12 - 4 = 56; the
// actions start at 562, so it ends at 550 and has 494. With controls 216 wide, which start at 334,
// it ends at 322 and has 266.
double LauncherRowDelegate::nameWidth(const QRectF& row, double controlsWidth) const {
    const double scale = currentUIScale();
    const double right =
        (controlsWidth > 0 ? openingControlsRect(row, controlsWidth).left() : actionsRect(row).left()) - 12 * scale;
    // The chip's rectangle includes its padding, so 4 is taken back to put the text 12 from the
    // picture itself. paintProjectRow() repeats this sum and has to agree with it.
    const double left = chipRect(row).right() + 12 * scale - 4 * scale;
    // At least 1, so that in a very narrow list the text layout is not handed a zero or negative
    // width.
    return std::max(right - left, 1.0);
}

QStringList LauncherRowDelegate::nameLines(const QString& name, double width, int maxLines) const {
    return wrappedLines(name, metrics().name, width, maxLines);
}

double LauncherRowDelegate::keptNameWidth(const LauncherRows& rows, std::size_t at) const {
    // Every row is measured at each keystroke, so a name is measured as text once, and a plain
    // name not even once; nor is a row's model formed before the row is shown. (A name with
    // other characters may show longer than it is stored: a control character shows as "\n".)
    const Metrics& m = metrics();
    // Asking for the project forms the row's model, so this is left as a function that
    // oneLineNameWidth() calls only when the stored name is not plain.
    const auto shown = [&] { return toQString(rows.project(at).title); };
    if (const auto index = rows.knownIndex(at)) {
        // Read from a table in the order of the known projects: the rows' folders lie all over
        // memory, and thousands of them are laid out at each keystroke.
        if (m.widthsOfKnown != rows.knownProjects()) {
            m.widthsOfKnown = rows.knownProjects();
            m.knownNameWidths.assign(m.widthsOfKnown->size(), -1.F);
        }
        float& kept = m.knownNameWidths[*index];
        // Narrowing to float can lose a tiny fraction of the width. The callers add a whole point
        // before comparing it with the room they have, which more than covers that.
        if (kept < 0) kept = static_cast<float>(oneLineNameWidth(rows.item(at).project()->folderName, shown));
        return kept;
    }
    if (const ProjectFolder* folder = rows.item(at).project()) {
        // The table is emptied before the new entry goes in; emptying it afterwards would leave
        // `kept` pointing at an erased entry.
        if (m.nameWidths.size() > maxKeptNameWidths) m.nameWidths.clear();
        const auto [kept, added] = m.nameWidths.try_emplace(folder->folderName, 0.0);
        if (added) kept->second = oneLineNameWidth(folder->folderName, shown);
        return kept->second;
    }
    // Rows that are not projects have no name to fit.
    return 0;
}

int LauncherRowDelegate::nameLineCount(const LauncherListModel& model, int row, double width) const {
    const LauncherRows& rows = model.rows();
    const auto at = static_cast<std::size_t>(row);
    if (!rows.item(at).project()) return 1;
    // A width a point short of the line still fits once Qt rounds it; nearer, or wider, the
    // name is laid out as it will be painted.
    if (keptNameWidth(rows, at) + 1 <= width) return 1;
    // The kept width may be a little more than the real one, so a name that failed the quick test
    // can still come out as one line here. A name too long for two lines counts as two and is cut
    // when painted.
    return static_cast<int>(nameLines(toQString(rows.project(at).title), width, 2).size());
}

// Gives a width that is at least the name's own when the name is plain, and its exact width
// otherwise. With a widest letter of 12, a name of two letters 7 wide each gives 12 + 7 + 7 = 26,
// and an empty name gives 12.
double LauncherRowDelegate::oneLineNameWidth(const std::string& stored, const std::function<QString()>& shown) const {
    const Metrics& m = metrics();
    double advance = m.nameWidestASCII;
    for (const char c : stored) {
        // Bytes of a character outside ASCII are negative where char is signed and above 0x7f
        // where it is not, so one of the two tests catches them on either kind of platform. The
        // sum so far is then dropped and the shown text is measured whole.
        if (c < 0x20 || c >= 0x7f) return QFontMetricsF(m.name).horizontalAdvance(shown());
        advance += m.nameASCIIAdvance[static_cast<std::size_t>(c - 0x20)];
    }
    return advance;
}

// The item must be a header, as std::get throws for any other. In a row 400 wide the padding
// leaves 388: secondary text 100 wide leaves 388 - 100 - 6 = 282 for the title, and one 300 wide
// counts as only 194 and leaves 188 - 0 for it.
double LauncherRowDelegate::headerTextWidth(double rowWidth, const ListItem& item) const {
    const auto& header = std::get<ListItem::Header>(item.value);
    double width = rowWidth - 2 * headerSidePadding;
    // The secondary text keeps its width, up to half the row.
    if (!header.secondary.empty())
        width -= std::min(QFontMetricsF(metrics().headerSecondary).horizontalAdvance(toQString(header.secondary)),
                          width / 2) +
                 headerSpacing;
    return std::max(width, 1.0);
}

// Used for both measuring and painting, so the lines painted are those the row's height was made
// for. A label always gives one line, a path at most two.
QStringList LauncherRowDelegate::headerLines(const QString& title, bool path, double width) const {
    if (!path) return {QFontMetricsF(metrics().sectionLabel).elidedText(title, Qt::ElideRight, width)};
    return wrappedLinesCutInTheMiddle(title, metrics().pathHeader, width, 2);
}

// An empty list counts as one line, and the text never counts for less than 16 scaled points. Two
// path lines of 14 at scale 1 give 8 + 2 + 28 = 38.
double LauncherRowDelegate::headerHeight(const QStringList& lines, bool path) const {
    const Metrics& m = metrics();
    const double text =
        path ? m.pathLineHeight * static_cast<double>(std::max<qsizetype>(lines.size(), 1)) : m.sectionLabelHeight;
    return headerTopPadding + headerBottomPadding + std::ceil(std::max(text, 16 * m.scale));
}

QRectF LauncherRowDelegate::chipRect(const QRectF& row) const {
    const double scale = currentUIScale();
    const double side = (chipSide + 8) * scale;  // the chip and its padding of 4 on each side
    // This is the area that takes clicks and the tooltip, 4 scaled points larger on each side than
    // the picture drawn in it. The 12 before it is not scaled.
    return {row.left() + 12, row.center().y() - side / 2, side, side};
}

QRectF LauncherRowDelegate::actionsRect(const QRectF& row) const {
    const double scale = currentUIScale();
    return {row.right() - 12 - 26 * scale, row.center().y() - 15 * scale, 26 * scale, 30 * scale};
}

// How wide the opening controls are in this row. They keep their usual width while the name and
// the subtitle fit beside them, and otherwise give up just what the text lacks, though never so
// much that their own title or held keys would be cut. Measuring, painting and the tooltip each
// call this with the same row width, so they agree on where the button ends.
double LauncherRowDelegate::openingWidth(const LauncherListModel& model, int at, const QRectF& row) const {
    const Metrics& m = metrics();
    const auto& opening = model.openingControls();
    const auto index = static_cast<std::size_t>(at);
    if (!opening || !model.rows().item(index).project()) return m.openingWidth;
    const ProjectRowModel& project = model.rows().project(index);
    // The wider of the two texts decides, since the name and the subtitle share one column. The
    // added point is the same margin nameLineCount() wants before it takes a name to fit on one
    // line.
    const double text =
        std::max(keptNameWidth(model.rows(), index) + 1, subtitleWidth(project, std::chrono::system_clock::now()));
    // The room that would be left beside controls of the usual width, the starting point from
    // which they may shrink.
    const double room = nameWidth(row, m.openingWidth);
    if (text <= room) return m.openingWidth;
    // What the controls hold now: the icon and the title whole, the menu, and the held keys.
    const double scale = m.scale;
    const QString keys = toQString(opening->keyField);
    const double field =
        std::max(std::ceil(KeyText::measure(m.keys, keys, 10.5 * scale).width + 2 * keyFieldPadding * scale),
                 keyFieldRestingWidth * scale);
    const double content = std::ceil(
        (openingInset + openingIconSide + openingIconSpacing + openingInset + 2 * openingSpacing + openingMenuWidth) *
            scale +
        QFontMetricsF(m.openTitle).horizontalAdvance(toQString(opening->title)) + field);
    // With a usual width of 216, contents of 170 and room for 266, a text of 290 lacks 24 and the
    // controls get 192; a text of 350 lacks 84, but they stop at 170 and the text is wrapped or
    // cut. Taking the smaller of the contents and the usual width keeps the lower bound under the
    // upper one, as std::clamp requires.
    return std::clamp(m.openingWidth - (text - room), std::min(content, m.openingWidth), m.openingWidth);
}

// Adds up the pieces as paintSubtitle() places them, so a change of spacing has to be made in
// both. Pieces of 50 and 30 with a dot of 3 give 50 + 4, then 3 + 4 + 30 + 4, which is 95, or 91
// without the last gap. No pieces give 0.
double LauncherRowDelegate::subtitleWidth(const ProjectRowModel& model, Timestamp now) const {
    const QFontMetricsF sub(metrics().subtitle);
    const double dot = sub.horizontalAdvance(QStringLiteral("·")) + 4;
    double width = 0;
    for (const std::string& piece : model.subtitleTexts(now, times_))
        width += (width > 0 ? dot : 0) + sub.horizontalAdvance(toQString(piece)) + 4;
    return std::max(width - 4, 0.0);
}

QRectF LauncherRowDelegate::openingControlsRect(const QRectF& row, double width) const {
    const double scale = currentUIScale();
    // Zero or less stands for the usual width.
    if (width <= 0) width = metrics().openingWidth;
    const double height = openingHeight * scale;
    const double right = actionsRect(row).left() - 12 * scale;
    return {right - width, row.center().y() - height / 2, width, height};
}

// Places the parts from the right: the field of held keys first, then the menu, and the button
// gets what is left. Each rectangle is worked out from the one before, so the order of the steps
// matters.
LauncherRowDelegate::OpeningLayout LauncherRowDelegate::openingLayout(const QRectF& row, const QString& keys,
                                                                      double width) const {
    const double scale = currentUIScale();
    OpeningLayout layout;
    layout.controls = openingControlsRect(row, width);
    layout.keyFont = metrics().keys;
    // The field grows with the held keys into the button, which keeps at least its icon.
    const double symbol = 10.5 * scale;
    const double textWidth = KeyText::measure(layout.keyFont, keys, symbol).width;
    // A field this wide leaves the button exactly its icon and the inset on either side of it.
    const double widest =
        layout.controls.width() - (2 * openingSpacing + openingMenuWidth + 2 * openingInset + openingIconSide) * scale;
    // std::clamp needs `widest` to be no smaller than the resting width. The usual width and the
    // widths openingWidth() gives both have room for a whole resting field, so they keep to that;
    // a much narrower width passed in would not.
    const double field =
        std::clamp(std::ceil(textWidth + 2 * keyFieldPadding * scale), keyFieldRestingWidth * scale, widest);
    const double room = field - 2 * keyFieldPadding * scale;
    // Only keys that still do not fit in the widest field are made smaller, and to no less than
    // half. A text 100 wide in a room of 70 is drawn at 0.7 of its size. The painting code reads
    // this ratio back from the font to size the symbols alike.
    if (textWidth > room && textWidth > 0)
        layout.keyFont.setPointSizeF(layout.keyFont.pointSizeF() * std::max(room / textWidth, 0.5));
    const double centre = layout.controls.center().y();
    layout.keys =
        QRectF(layout.controls.right() - field, centre - keyFieldHeight * scale / 2, field, keyFieldHeight * scale);
    layout.menu = QRectF(layout.keys.left() - (openingSpacing + openingMenuWidth) * scale, layout.controls.top(),
                         openingMenuWidth * scale, layout.controls.height());
    layout.button =
        QRectF(layout.controls.left(), layout.controls.top(),
               layout.menu.left() - openingSpacing * scale - layout.controls.left(), layout.controls.height());
    return layout;
}

// The parts of a project row that take clicks, in the row's own coordinates; other rows have none.
// Without `opening` the row has only its chip and its actions button.
std::vector<RowClicks::ControlFrame> LauncherRowDelegate::controls(const ListItem& item,
                                                                   const OpeningControlsModel* opening,
                                                                   const QRectF& row, double openingWidth) const {
    if (!item.project()) return {};
    const auto frame = [](const QRectF& r) { return RectF{r.x(), r.y(), r.width(), r.height()}; };
    std::vector<RowClicks::ControlFrame> found{{RowControl::folderChip, frame(chipRect(row))}};
    if (opening) {
        // The frame added last for these controls covers the button and the menu as well, so it
        // has to stay behind them: a search that stops at the first frame holding the point then
        // finds the narrower one.
        const OpeningLayout layout = openingLayout(row, toQString(opening->keyField), openingWidth);
        found.push_back({RowControl::openButton, frame(layout.button)});
        found.push_back({RowControl::openMenu, frame(layout.menu)});
        // The rest of the opening controls (the gaps and the field of held keys) is theirs too.
        found.push_back({RowControl::heldKeys, frame(layout.controls)});
    }
    found.push_back({RowControl::actions, frame(actionsRect(row))});
    return found;
}

bool LauncherRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    const LauncherListModel* model = listModel(index);
    const ListItem* item = model ? model->item(index) : nullptr;
    if (!event || !view || !item) return QStyledItemDelegate::helpEvent(event, view, option, index);
    const auto at = static_cast<std::size_t>(index.row());
    // The gaps around the row are outside this rectangle, so resting the pointer between two rows
    // shows nothing.
    const QRectF row = rowRect(option.rect, index);
    const QPointF point = event->pos();
    QString tip;
    if (!item->project()) {
        // Path headers, folder suggestions and typed-path create rows tell what they cut.
        if (row.contains(point)) tip = toQString(model->rows().texts(at).tooltip);
    } else if (chipRect(row).contains(point)) {
        tip = toQString(model->rows().project(at).chipTooltip);
    } else if (actionsRect(row).contains(point)) {
        tip = toQString(ProjectRowModel::actionsTooltip);
    } else if (const auto& opening = model->openingControls(); model->isSelected(index.row()) && opening) {
        // The controls' width is worked out again as for painting; with the usual width the button
        // would be taken to end somewhere else in a row whose long name has narrowed it.
        if (openingLayout(row, toQString(opening->keyField), openingWidth(*model, index.row(), row))
                .button.contains(point))
            tip = toQString(opening->tooltip);
    }
    if (tip.isEmpty()) {
        // Takes away a tip left from another part of the same row, for example when the pointer
        // goes from the chip to the name.
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(event->globalPos(), plainToolTip(tip), view);
    return true;
}

// Draws a chip once for each colour, icon, scale and theme and hands out the kept picture after
// that. The theme is part of the key because the same colour ID, or no colour at all, looks
// different from one theme to another.
QPixmap LauncherRowDelegate::chipPixmap(const std::optional<std::string>& colorID,
                                        const std::optional<std::string>& iconID, const Tokens& tokens,
                                        double dpr) const {
    // Pictures are kept for one pixel ratio at a time, and a new ratio drops them all, so the
    // ratio need not be in the key.
    if (dpr != chipRatio_) {
        chips_.clear();
        chipRatio_ = dpr;
    }
    const double scale = currentUIScale();
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(toQString(colorID.value_or("")), toQString(iconID.value_or("")))
                            .arg(scale)
                            .arg(static_cast<int>(tokens.theme))
                            .arg(tokens.isDark);
    if (auto found = chips_.constFind(key); found != chips_.constEnd()) return *found;
    const double side = chipSide * scale;
    // The size is in device pixels, rounded up so that the edge is not lost: a side of 28 at a
    // ratio of 1.5 gives 42 pixels, a side of 35 gives 52.5 and so 53. Setting the ratio next lets
    // the painting below go on in points.
    QPixmap pixmap(static_cast<int>(std::ceil(side * dpr)), static_cast<int>(std::ceil(side * dpr)));
    pixmap.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined, so what the chip does not cover must be made
    // transparent first.
    pixmap.fill(Qt::transparent);
    {
        // Lives in a block of its own so that it has finished with the pixmap before the pixmap is
        // copied into the cache.
        QPainter p(&pixmap);
        FolderChipOptions options;
        options.color = colorID ? tokens.colorForColorID(*colorID) : tokens.muted();
        options.catalogIconID = iconID;
        // Left unscaled, as the scale is handed to the chip's painting separately and would
        // otherwise count twice.
        options.size = chipSide;
        FolderChip::paint(p, {0, 0}, options, tokens, scale);
    }
    chips_.insert(key, pixmap);
    return pixmap;
}

void LauncherRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const LauncherListModel* model = listModel(index);
    const ListItem* item = model ? model->item(index) : nullptr;
    if (!item) return;
    const auto at = static_cast<std::size_t>(index.row());
    const Tokens& tokens = ThemeEnvironment::tokensFor(option.widget);
    const QRectF row = rowRect(option.rect, index);
    const RowTreatment treatment = model->treatment(index.row(), option.state & QStyle::State_MouseOver);
    // The view uses one painter for all its rows, so the font, pen and hints set here are put back
    // before the next row is drawn.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    if (item->isHeader()) {
        paintHeader(*painter, row, *item, model->rows().texts(at), tokens);
    } else if (item->project()) {
        const bool selected = model->isSelected(index.row());
        // The pointers lead into the model and are used during this call only. The controls' width
        // is worked out just for the selected row, the one row that can show them.
        const Listed listed{.controls = selected && model->openingControls() ? &*model->openingControls() : nullptr,
                            .icon = &model->openingIcon(),
                            .nameWidth = keptNameWidth(model->rows(), at),
                            .openingWidth = selected ? openingWidth(*model, index.row(), row) : 0};
        paintProjectRow(*painter, row, model->rows().project(at), treatment, tokens, &listed);
    } else {
        paintSmallRow(*painter, row, *item, model->rows().texts(at), treatment, tokens);
    }
    painter->restore();
}

// Draws a project row without a list behind it: passing no Listed leaves out the actions button
// and the opening controls and has the name measured on the spot.
void LauncherRowDelegate::paintSampleProject(QPainter& painter, const QRectF& row, const ProjectRowModel& model,
                                             RowTreatment treatment, const Tokens& tokens) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintProjectRow(painter, row, model, treatment, tokens, nullptr);
    painter.restore();
}

void LauncherRowDelegate::paintSampleRow(QPainter& painter, const QRectF& row, const ListItem& item,
                                         RowTreatment treatment, const Tokens& tokens) const {
    // Headers and project rows are left undrawn here. The rest are painted with default texts, so
    // what a row takes from those, such as an add-folder row's title or a suggestion's subtitle,
    // is not filled in; the create rows take all their words from the item.
    if (item.isHeader() || item.project()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintSmallRow(painter, row, item, LauncherRows::Texts{}, treatment, tokens);
    painter.restore();
}

void LauncherRowDelegate::paintHeader(QPainter& painter, const QRectF& row, const ListItem& item,
                                      const LauncherRows::Texts& texts, const Tokens& tokens) const {
    const auto& header = std::get<ListItem::Header>(item.value);
    const Metrics& m = metrics();
    const QRectF area = row.adjusted(headerSidePadding, headerTopPadding, -headerSidePadding, -headerBottomPadding);
    const bool path = ListRowTexts::headerIsPath(header.primary);
    const QString title = toQString(texts.title);
    // The same width rowHeight() wrapped the title to, so the number of lines painted matches the
    // height the row was given.
    const double width = headerTextWidth(row.width(), item);
    // A path: up to two lines, cut in the middle; any other title: a section label.
    const QStringList lines = headerLines(title, path, width);
    const QFont& font = path ? m.pathHeader : m.sectionLabel;
    const double lineHeight = path ? m.pathLineHeight : m.sectionLabelHeight;
    const double top = area.center().y() - lineHeight * static_cast<double>(lines.size()) / 2;
    drawLines(painter, area.left(), top, width, lineHeight, font, tokens.muted(), lines);
    if (header.secondary.empty()) return;
    // The secondary text follows the widest line shown, not the room the title could have taken,
    // so it stands close to a short title. With lines of 80 and 120 starting at 6, it begins at 6
    // + 120 + 6 = 132.
    double shownWidth = 0;
    for (const QString& line : lines) shownWidth = std::max(shownWidth, QFontMetricsF(font).horizontalAdvance(line));
    const double left = area.left() + std::min(shownWidth, width) + headerSpacing;
    // On a wrapped path the secondary text stands beside the last line; with a single line that is
    // the first.
    const double lastLine = top + lineHeight * static_cast<double>(lines.size() - 1);
    drawText(painter, QRectF(left, lastLine, area.right() - left, lineHeight), m.headerSecondary, tokens.faint(),
             toQString(header.secondary));
}

namespace {

// The trailing Return chip of a small row, standard look, ending at `right`; returns where the
// row's text must end.
double paintReturnChip(QPainter& painter, const QRectF& row, double right, const Tokens& tokens) {
    const double scale = currentUIScale(), dpi = 96;
    const QString key = toQString(LinuxWords::returnKey);
    // Measured with the same key, look and scale as it is painted with below; otherwise the chip
    // would not end at `right`.
    const QSizeF size = KeyChip::measure(key, tokens, false, false, scale, dpi);
    KeyChip::paint(painter, QPointF(right - size.width(), row.center().y() - size.height() / 2), key, tokens, false,
                   false, scale, dpi);
    return right - size.width() - 8;
}

// One line of a small row's text: its face, colour and words.
struct SmallRowLine {
    QFont font;
    Color color;
    QString text;
};

// A title and a subtitle (none when empty) one under the other, 3 apart, centred on `area`.
void drawTwoLines(QPainter& painter, const QRectF& area, const SmallRowLine& title, Qt::TextElideMode titleElide,
                  const SmallRowLine& subtitle) {
    const double titleHeight = QFontMetricsF(title.font).height();
    // Includes the gap of 3 above the subtitle, which is taken off again for the subtitle's
    // rectangle. Heights of 18 and 14 make a block of 35, starting 17.5 above the centre; without
    // a subtitle the title is centred by itself.
    const double subHeight = subtitle.text.isEmpty() ? 0 : QFontMetricsF(subtitle.font).height() + 3;
    const double top = area.center().y() - (titleHeight + subHeight) / 2;
    drawText(painter, QRectF(area.left(), top, area.width(), titleHeight), title.font, title.color, title.text,
             titleElide);
    if (!subtitle.text.isEmpty())
        drawText(painter, QRectF(area.left(), top + titleHeight + 3, area.width(), subHeight - 3), subtitle.font,
                 subtitle.color, subtitle.text, Qt::ElideMiddle);
}

// The small rows' 32-point tile, 12 in from the row's left.
QRectF smallRowTile(const QRectF& row) {
    const double tileSide = 32 * currentUIScale();
    return {row.left() + 12, row.center().y() - tileSide / 2, tileSide, tileSide};
}

}  // namespace

void LauncherRowDelegate::paintSmallRow(QPainter& painter, const QRectF& row, const ListItem& item,
                                        const LauncherRows::Texts& facts, RowTreatment treatment,
                                        const Tokens& tokens) const {
    // These pointers are null unless the item holds that kind, so at most one of them is set.
    const auto* create = std::get_if<ListItem::Create>(&item.value);
    const auto* pathCreate = std::get_if<ListItem::PathCreate>(&item.value);
    if (create || pathCreate) {
        // The create rows have their own look, without the usual row chrome.
        if (create)
            paintCreateRow(painter, row, create->name, create->preview, create->subtitle, treatment, tokens);
        else
            paintCreateRow(painter, row, pathCreate->choice->name, pathCreate->choice->preview,
                           pathCreate->choice->subtitle, treatment, tokens);
        return;
    }
    // Both treatments mean the row is selected, and they share the Return chip and the text
    // layout; only the chrome around them is given the exact treatment.
    const bool selected = treatment == RowTreatment::cursor || treatment == RowTreatment::resting;
    RowChrome::paintBehind(painter, row, tokens, treatment, rowRadius);
    if (const auto* add = std::get_if<ListItem::AddFolder>(&item.value))
        paintAddFolderRow(painter, row, *add, facts, selected, tokens);
    else if (const auto* pathFolder = std::get_if<ListItem::PathFolder>(&item.value))
        paintPathFolderRow(painter, row, *pathFolder, facts, selected, tokens);
    // Comes after the row's content because this part of the chrome lies on top of it.
    RowChrome::paintOver(painter, row, tokens, treatment, rowRadius, currentUIScale());
}

void LauncherRowDelegate::paintCreateRow(QPainter& painter, const QRectF& row, const std::string& name,
                                         const std::string& preview, const std::string& subtitle,
                                         RowTreatment treatment, const Tokens& tokens) const {
    const double scale = currentUIScale();
    const bool selected = treatment == RowTreatment::cursor || treatment == RowTreatment::resting;
    // A tinted fill, and an accent outline when selected.
    if (selected)
        fillRoundedRect(painter, row, rowRadius, toQColor(tokens.accentSoft()));
    else if (treatment == RowTreatment::hover)
        fillRoundedRect(painter, row, rowRadius, toQColor(tokens.accentSoft().withOpacity(0.5)));
    if (selected) strokeRoundedRectInside(painter, row, rowRadius, toQColor(tokens.accent().withOpacity(0.4)), 1);
    const QRectF tile = smallRowTile(row);
    fillRoundedRect(painter, tile, 9, toQColor(tokens.accentSoft()));
    strokeRoundedRectInside(painter, tile, 9, toQColor(tokens.accent().withOpacity(0.45)), 1);
    SymbolImages::paint(painter, tile, "plus", 12 * scale, toQColor(tokens.accentSoftText()), FontWeight::medium);
    // The edge where the row's text must end. It starts 12 in from the row and moves left if a
    // Return chip takes the space.
    double right = row.right() - 12;
    if (ListRowTexts::createShowsReturnChip(name, selected)) right = paintReturnChip(painter, row, right, tokens);
    const auto title = ListRowTexts::createTitle(name, preview);
    // A placeholder is set in a larger size and another face than a real name, and below in the
    // muted colour, so the two are told apart at a glance.
    const QFont titleFont = title.placeholder ? appQFont(false, FontWeight::medium, 13.5 * scale)
                                              : appQFont(true, FontWeight::medium, 12.5 * scale);
    const double textLeft = tile.right() + 12;
    drawTwoLines(painter, QRectF(textLeft, row.top(), right - textLeft, row.height()),
                 {titleFont, title.placeholder ? tokens.muted() : tokens.accentSoftText(), toQString(title.text)},
                 Qt::ElideMiddle,
                 {appQFont(false, FontWeight::regular, 11 * scale), tokens.muted(), toQString(subtitle)});
}

void LauncherRowDelegate::paintAddFolderRow(QPainter& painter, const QRectF& row, const ListItem::AddFolder& add,
                                            const LauncherRows::Texts& facts, bool selected,
                                            const Tokens& tokens) const {
    const double scale = currentUIScale();
    const QRectF tile = smallRowTile(row);
    fillRoundedRect(painter, tile, 9, toQColor(tokens.accentSoft()));
    SymbolImages::paint(painter, tile, "folder.badge.plus", 14 * scale, toQColor(tokens.accentSoftText()),
                        FontWeight::medium);
    double right = row.right() - 12;
    if (selected) right = paintReturnChip(painter, row, right, tokens);
    const double textLeft = tile.right() + 12;
    // A title that is too long loses its end, while drawTwoLines() cuts the path below it in the
    // middle and so keeps both its start and the folder at its end.
    drawTwoLines(painter, QRectF(textLeft, row.top(), right - textLeft, row.height()),
                 {appQFont(false, FontWeight::medium, 13.5 * scale), tokens.text(), toQString(facts.title)},
                 Qt::ElideRight,
                 {appQFont(true, FontWeight::regular, 10.5 * scale), tokens.muted(), toQString(add.path)});
}

void LauncherRowDelegate::paintPathFolderRow(QPainter& painter, const QRectF& row,
                                             const ListItem::PathFolder& pathFolder, const LauncherRows::Texts& facts,
                                             bool selected, const Tokens& tokens) const {
    const double scale = currentUIScale();
    const double chip = chipSide * scale;
    // The picture starts right at 12, without the padding a project row's chip has around it,
    // since this chip is no control to click.
    const QPointF chipAt(row.left() + 12, row.center().y() - chip / 2);
    painter.drawPixmap(chipAt, chipPixmap(facts.colorID, std::nullopt, tokens, painter.device()->devicePixelRatioF()));
    const double chevron = 10 * scale;
    // From here on the row is filled from the right: the chevron, then the Return chip and
    // "Continue" when selected, and the text gets the rest. This value is first the chevron's left
    // edge and then the limit for what comes next.
    double right = row.right() - 12 - chevron;
    SymbolImages::paint(painter, QRectF(right, row.center().y() - chevron / 2, chevron, chevron), "chevron.right",
                        chevron, toQColor(tokens.muted()));
    right -= 12 * scale;
    if (selected) {
        // paintReturnChip() has already left a gap of 8 before the chip. Adding it back and taking
        // 12 scaled points makes the gap here grow with the scale: 12 at scale 1, 24 at scale 2.
        right = paintReturnChip(painter, row, right, tokens) + 8 - 12 * scale;
        const QFont continueFont = appQFont(false, FontWeight::medium, 11 * scale);
        const double w = QFontMetricsF(continueFont).horizontalAdvance(QStringLiteral("Continue"));
        // One point wider than the word, so that rounding in the elision does not cut it short.
        drawText(painter, QRectF(right - w, row.top(), w + 1, row.height()), continueFont, tokens.text(),
                 QStringLiteral("Continue"));
        right -= w + 8;
    }
    const double left = chipAt.x() + chip + 12;
    drawTwoLines(painter, QRectF(left, row.top(), right - left, row.height()),
                 {appQFont(false, FontWeight::medium, 13.5 * scale), tokens.text(),
                  toQString(stackyard::displayText(pathFolder.folder->folderName))},
                 Qt::ElideMiddle,
                 {appQFont(true, FontWeight::regular, 10.5 * scale), tokens.muted(), toQString(facts.subtitle)});
}

// The subtitle's pieces from `left`, each after a "·", the one that does not fit before `right`
// cut short and the rest left out.
void LauncherRowDelegate::paintSubtitle(QPainter& painter, const ProjectRowModel& model, double left, double right,
                                        double y, const Tokens& tokens) const {
    const Metrics& m = metrics();
    double x = left;
    const QFontMetricsF sub(m.subtitle);
    painter.setFont(m.subtitle);
    // Read once, so that every piece of the subtitle is worded for the same moment.
    const auto now = std::chrono::system_clock::now();
    const QString dot = QStringLiteral("·");
    const double dotAdvance = sub.horizontalAdvance(dot) + 4;
    for (std::size_t i = 0; i < model.subtitle.size(); ++i) {
        const auto& piece = model.subtitle[i];
        // Where the piece's text would begin once the dot and its gap are drawn. The dot is not
        // drawn yet, as the piece may still turn out not to fit.
        const double start = i > 0 ? x + dotAdvance : x;
        QString text = toQString(piece.shown(now, times_));
        // With 80 points from the left, pieces of 50 and 30 and a dot of 3, the second piece would
        // start at 54 + 7 = 61 and has only 19 left, so it is cut to that width.
        const bool cut = sub.horizontalAdvance(text) > right - start;
        if (cut) text = sub.elidedText(text, Qt::ElideRight, right - start);
        // A piece cut to nothing but the ellipsis is left out, with its "·".
        if (text.isEmpty() || (cut && text.size() <= 1)) break;
        if (i > 0) {
            painter.setPen(toQColor(tokens.faint()));
            // Text drawn at a point stands on its baseline, while `y` is the top of the line, so
            // the ascent is added.
            painter.drawText(QPointF(x, y + sub.ascent()), dot);
        }
        // Faint is the look of most kinds of piece; a location shows its own colour if it has one,
        // and an individual folder is muted.
        Color color = tokens.faint();
        if (piece.kind == ProjectRowModel::Piece::Kind::location && piece.colorID)
            color = tokens.colorForColorID(*piece.colorID).withOpacity(0.85);
        else if (piece.kind == ProjectRowModel::Piece::Kind::individualFolder)
            color = tokens.muted();
        painter.setPen(toQColor(color));
        painter.drawText(QPointF(start, y + sub.ascent()), text);
        if (cut) break;
        x = start + sub.horizontalAdvance(text) + 4;
    }
}

void LauncherRowDelegate::paintProjectRow(QPainter& painter, const QRectF& row, const ProjectRowModel& model,
                                          RowTreatment treatment, const Tokens& tokens, const Listed* listed) const {
    const double scale = currentUIScale();
    const Metrics& m = metrics();
    RowChrome::paintBehind(painter, row, tokens, treatment, rowRadius);

    const QRectF chip = chipRect(row);
    const QPixmap pixmap = chipPixmap(model.colorID, model.iconID, tokens, painter.device()->devicePixelRatioF());
    // Moves the picture in past the padding that chipRect() includes.
    painter.drawPixmap(QPointF(chip.left() + 4 * scale, chip.top() + 4 * scale), pixmap);

    const QRectF actions = actionsRect(row);
    if (listed)
        SymbolImages::paint(painter, actions, "ellipsis", 12 * scale, toQColor(tokens.muted()), FontWeight::medium);

    // The controls need both the list's data and a selected look; a row given controls but another
    // treatment is painted without them, and its name takes their room.
    const bool showsControls =
        listed && listed->controls && (treatment == RowTreatment::cursor || treatment == RowTreatment::resting);
    if (showsControls)
        paintOpeningControls(painter, row, *listed->controls, *listed->icon, treatment, tokens, listed->openingWidth);
    const double width = nameWidth(row, showsControls ? listed->openingWidth : 0);
    const double left = chip.right() + 12 * scale - 4 * scale;
    const double subHeight = model.subtitle.empty() ? 0 : nameSubtitleSpacing + m.subtitleHeight;
    // The name takes a second line when it needs one and the row was made tall enough for it.
    const int room = static_cast<int>((row.height() - 2 * projectVerticalPadding - subHeight) / m.nameLineHeight);
    // A name that fits is drawn as it is, and one the row's height was measured by, which is no
    // narrower than the name, is not even measured again; only a longer one is laid out in lines.
    const QString title = toQString(model.title);
    // The kept width is tried first because it costs nothing. If it is too wide or there is none,
    // as for a sample row, the title itself is measured, since a plain name's kept width is larger
    // than its real one.
    const bool fits =
        (listed && listed->nameWidth + 1 <= width) || QFontMetricsF(m.name).horizontalAdvance(title) + 1 <= width;
    // At scale 1 with a name line of 17 and a subtitle of 14, a row of 52 has 52 - 16 - 18 = 18
    // left, room for one line, and a row of 68 has 34, room for two. The clamp keeps at least one
    // line in a row too low for any.
    const QStringList name = fits ? QStringList{title.trimmed()} : nameLines(title, width, std::clamp(room, 1, 2));
    const double nameHeight = m.nameLineHeight * static_cast<double>(name.size());
    // The name and the subtitle are centred as one block, so a row taller than its text has equal
    // space above and below.
    const double top = row.center().y() - (nameHeight + subHeight) / 2;
    drawLines(painter, left, top, width, m.nameLineHeight, m.name, tokens.text(), name,
              fits ? Qt::ElideNone : Qt::ElideRight);
    paintSubtitle(painter, model, left, left + width, top + nameHeight + nameSubtitleSpacing, tokens);
    RowChrome::paintOver(painter, row, tokens, treatment, rowRadius, scale);
}

void LauncherRowDelegate::paintOpeningControls(QPainter& painter, const QRectF& row, const OpeningControlsModel& model,
                                               const QImage& image, RowTreatment treatment, const Tokens& tokens,
                                               double width) const {
    const double scale = currentUIScale();
    const QString keys = toQString(model.keyField);
    const OpeningLayout layout = openingLayout(row, keys, width);
    // The pointer's place is compared with the whole group, so the tint covers the button, the
    // menu and the field together whichever of them it is over.
    if (pointer_ && layout.controls.contains(*pointer_))
        fillRoundedRect(painter, layout.controls, 8, toQColor(tokens.translucentSurface2().withOpacity(0.5)));

    // The open button: the application's icon and "Open in …", or "Not assigned".
    const QRectF& button = layout.button;
    const double iconSide = openingIconSide * scale;
    const QRectF icon(button.left() + openingInset * scale, button.center().y() - iconSide / 2, iconSide, iconSide);
    if (model.targetApp)
        ApplicationIcon::paintImage(painter, icon, image, tokens);
    else
        SymbolImages::paint(painter, icon, "app", iconSide * 0.8, toQColor(tokens.muted()));
    const double titleLeft = icon.right() + openingIconSpacing * scale;
    // Ends one inset before the button's edge and is cut there, so when a wide field of held keys
    // has narrowed the button, the title gives way and the icon stays whole.
    drawText(painter,
             QRectF(titleLeft, button.top(), button.right() - openingInset * scale - titleLeft, button.height()),
             metrics().openTitle, model.targetApp ? tokens.text() : tokens.muted(), toQString(model.title));

    SymbolImages::paint(painter, layout.menu, "chevron.down", 9 * scale, toQColor(tokens.muted()));

    // The held keys, "↵" when none is held.
    const HeldKeysFieldStyle field = heldKeysFieldStyle(tokens, rowChromeStyle(tokens, treatment).fill);
    fillRoundedRect(painter, layout.keys, 6, toQColor(field.fill));
    strokeRoundedRectInside(painter, layout.keys, 6, toQColor(field.outline), 1);
    // The symbols are sized by the same ratio the layout applied to the font, so letters and
    // symbols shrink together: at 0.7 a symbol size of 10.5 becomes 7.35.
    KeyText::draw(painter, layout.keys, layout.keyFont, toQColor(field.text), keys,
                  10.5 * scale * layout.keyFont.pointSizeF() / metrics().keys.pointSizeF(), FontWeight::regular);
}

}  // namespace stackyard
