/*
 * Draws one opening target as a mark, a title and an optional key chip, and opens the project when
 * it is clicked. setRow stores the inputs, and sizing and painting each build a fresh OpenRowModel
 * from them, so no derived text can go stale. Measuring and painting share the same font, insets
 * and titleWidth; a change to the layout has to reach sizeHint, heightForWidth and paintEvent
 * together, or text is cut or wraps differently from the height reserved for it.
 */
#include "launcher/OpenRowView.hpp"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/UIScale.hpp"
#include "launcher/OpeningModel.hpp"
#include "state/AppState.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/KeyChip.hpp"
#include "theme/QtTheme.hpp"
#include "theme/RowChrome.hpp"
#include "theme/SymbolImages.hpp"

namespace stackyard {

namespace {

constexpr double openRowRadius = 9;
// These distances are used unscaled, whereas the mark's side of 21 and the font size are
// multiplied by the UI scale wherever they appear.
constexpr double openRowHorizontalInset = 10, openRowVerticalInset = 9, openRowSpacing = 9, openRowMinimumGap = 4;

QFont openRowTitleFont(bool isCursor) {
    return appQFont(false, isCursor ? FontWeight::medium : FontWeight::regular, 12.5 * currentUIScale());
}

}  // namespace

OpenRowView::OpenRowView(AppState& state, ProjectFolder project, OpenPanelRow row, bool isFirst, bool isCursor,
                         bool chipsVisible, QWidget* parent)
    : KitWidget(parent), state_(state) {
    setCursor(Qt::PointingHandCursor);
    // The constructor goes through the same path as a later change of row, so the accessible name
    // and size policy are set from the start.
    setRow(std::move(project), std::move(row), isFirst, isCursor, chipsVisible);
}

void OpenRowView::setRow(ProjectFolder project, OpenPanelRow row, bool isFirst, bool isCursor, bool chipsVisible) {
    project_ = std::move(project);
    row_ = std::move(row);
    isFirst_ = isFirst;
    isCursor_ = isCursor;
    chipsVisible_ = chipsVisible;
    // Hover affects only the treatment, never the title or chip, so false serves here and in the
    // measuring methods.
    const OpenRowModel model = OpenRowModel::make(row_, isFirst_, isCursor_, chipsVisible_, false);
    setAccessibleName(toQString(model.title));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Whether the height depends on the width changes with the kind of row, so the policy is
    // renewed on each call. Called from the constructor, hasHeightForWidth resolves to this
    // class's own version.
    policy.setHeightForWidth(hasHeightForWidth());
    setSizePolicy(policy);
    // The new title, chip or weight can alter the size, so the layout is told to ask again; update
    // alone would only repaint at the old size.
    updateGeometry();
    update();
}

void OpenRowView::open() { state_.openProjectWithEntry(project_, row_.app()); }

QSizeF OpenRowView::chipSize() const {
    const OpenRowModel model = OpenRowModel::make(row_, isFirst_, isCursor_, chipsVisible_, false);
    // A default QSizeF is invalid, with both sides -1: isEmpty is true for it, and its height
    // never wins the maximum taken by the callers.
    if (model.chip.empty()) return {};
    return KeyChip::measure(toQString(model.chip), tokens(), false, true, currentUIScale(), dpiY());
}

double OpenRowView::titleWidth(double rowWidth) const {
    const QSizeF chip = chipSize();
    // The title, then a gap of at least 4 and the chip, each a member of the spaced stack.
    const double trailing = chip.isEmpty() ? 0 : openRowSpacing + openRowMinimumGap + openRowSpacing + chip.width();
    // At scale 1, a row 300 wide without a chip leaves 300 - 20 - 21 - 9 = 250 for the title. A
    // chip 30 wide takes a further 9 + 4 + 9 + 30 = 52, leaving 198. In a very narrow row the
    // result stops at 0.
    return std::max(0.0, rowWidth - 2 * openRowHorizontalInset - 21 * currentUIScale() - openRowSpacing - trailing);
}

bool OpenRowView::hasHeightForWidth() const { return row_.asLadder() == nullptr; }

int OpenRowView::heightForWidth(int width) const {
    if (!hasHeightForWidth()) return sizeHint().height();
    const QString title = toQString(OpenRowModel::otherApplicationTitle);
    // The huge box height leaves wrapping limited by the width alone, and the width is at least 1
    // so the box never collapses.
    const double textHeight =
        QFontMetricsF(openRowTitleFont(isCursor_))
            .boundingRect(QRectF(0, 0, std::max(1.0, titleWidth(width)), 1e6), Qt::TextWordWrap, title)
            .height();
    // The tallest part decides. At scale 1, two lines totalling 32 beat the mark's 21 and give 32
    // + 18 = 50; a single line of 16 gives 21 + 18 = 39.
    const double content = std::max({21 * currentUIScale(), textHeight, chipSize().height()});
    return static_cast<int>(std::ceil(content + 2 * openRowVerticalInset));
}

QSize OpenRowView::sizeHint() const {
    const OpenRowModel model = OpenRowModel::make(row_, isFirst_, isCursor_, chipsVisible_, false);
    const QFontMetricsF metrics(openRowTitleFont(isCursor_));
    const double content = std::max({21 * currentUIScale(), metrics.height(), chipSize().height()});
    const double title = metrics.horizontalAdvance(toQString(model.title));
    const QSizeF chip = chipSize();
    // This is titleWidth's sum turned round, with the title's unwrapped width put in; the two must
    // count the same gaps.
    const double whole = 2 * openRowHorizontalInset + 21 * currentUIScale() + openRowSpacing + title +
                         (chip.isEmpty() ? 0 : openRowSpacing + openRowMinimumGap + openRowSpacing + chip.width());
    return {static_cast<int>(std::ceil(whole)), static_cast<int>(std::ceil(content + 2 * openRowVerticalInset))};
}

void OpenRowView::paintEvent(QPaintEvent*) {
    const Tokens& tokens = this->tokens();
    const double scale = currentUIScale();
    const OpenRowModel model = OpenRowModel::make(row_, isFirst_, isCursor_, chipsVisible_, hovering());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(rect());
    // The chrome is painted in two passes around the content: this one lies under the mark, chip
    // and title, and paintOver at the end lies on top of them.
    RowChrome::paintBehind(p, whole, tokens, model.treatment, openRowRadius);

    const QRectF content =
        whole.adjusted(openRowHorizontalInset, openRowVerticalInset, -openRowHorizontalInset, -openRowVerticalInset);
    const double side = 21 * scale;
    const QRectF mark(content.left(), content.center().y() - side / 2, side, side);
    if (const auto* ladder = row_.asLadder())
        ApplicationIcon::paint(p, mark, ladder->app, std::nullopt, tokens);
    else
        SymbolImages::paint(p, mark, "plus", 9 * scale, toQColor(tokens.muted()), FontWeight::medium);

    if (!model.chip.empty()) {
        const QString chip = toQString(model.chip);
        const QSizeF size = KeyChip::measure(chip, tokens, false, true, scale, dpiY());
        KeyChip::paint(p, QPointF(content.right() - size.width(), content.center().y() - size.height() / 2), chip,
                       tokens, false, true, scale, dpiY());
    }
    const QFont font = openRowTitleFont(isCursor_);
    // The title's width comes from the whole row, since titleWidth subtracts the insets itself;
    // passing the content width would subtract them twice.
    const QRectF title(mark.right() + openRowSpacing, content.top(), titleWidth(whole.width()), content.height());
    p.setFont(font);
    p.setPen(toQColor(model.muted ? tokens.muted() : tokens.text()));
    // An application's title stays on one line and is cut with an ellipsis, matching its fixed
    // height. The other row wraps instead, in the height heightForWidth worked out.
    if (row_.asLadder())
        p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(toQString(model.title), Qt::ElideRight, title.width()));
    else
        p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, toQString(model.title));
    RowChrome::paintOver(p, whole, tokens, model.treatment, openRowRadius, scale);
}

void OpenRowView::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void OpenRowView::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs the left button pressed on this row and released within it, so dragging off
    // the row before letting go cancels it.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // Opening comes last, after the press is cleared and the event accepted, so nothing of the row
    // is used once it has run.
    if (click) open();
}

}  // namespace stackyard
