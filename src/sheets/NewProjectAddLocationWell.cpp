/*
 * Draws a dashed well with a tile, two lines of text and a capsule, and reports clicks and focus.
 * The size hints, the height for a width and the painting take their lengths from one metrics
 * function, so a change there moves them together. The capsule shares the row with the texts when
 * the width allows, and otherwise goes below them. The keyboard look is set from outside and does
 * not follow the widget's own focus.
 */
#include "sheets/NewProjectAddLocationWell.hpp"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/AddLocationCapsuleLabel.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"

namespace stackyard {

namespace {

const QString kTitle = QStringLiteral("No locations yet");
const QString kDetail = QStringLiteral("Where your projects live");
// These stay the same at every UI scale, unlike the lengths in Metrics.
constexpr double kLeft = 9, kRight = 8, kRadius = 11;

struct Metrics {
    double tile, gap, verticalMargin, textWidth, textHeight, titleHeight, minSpace, rowGap, indent;
    QSizeF capsule;
    QFont title, detail;
};

Metrics metrics(const Tokens& tokens, double scale, double dpiY) {
    Metrics m{};
    m.tile = 34 * scale;
    m.gap = 11 * scale;
    m.verticalMargin = 9 * scale;
    m.minSpace = 6 * scale;
    m.rowGap = 10 * scale;
    // Equal to the tile plus the gap (34 + 11), so in the narrow layout the capsule starts where
    // the texts do.
    m.indent = 45 * scale;
    m.title = appQFont(false, FontWeight::semibold, 12.5 * scale, dpiY);
    m.detail = appQFont(false, FontWeight::regular, 11 * scale, dpiY);
    const TextBox title = measureText(m.title, kTitle), detail = measureText(m.detail, kDetail);
    m.textWidth = std::max(title.width, detail.width);
    m.titleHeight = title.height;
    // The 2 between the lines is not scaled; painting adds the same 2 to place the second line.
    m.textHeight = title.height + 2 + detail.height;
    m.capsule = AddLocationCapsuleLabel::measure(tokens, scale, dpiY);
    return m;
}

}  // namespace

NewProjectAddLocationWell::NewProjectAddLocationWell(std::function<void()> onAdd, QWidget* parent)
    : KitWidget(parent), onAdd_(std::move(onAdd)) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Add a location"));
    setAccessibleDescription(QStringLiteral("No locations yet. Choose the folder that holds your projects."));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without this flag a layout would not ask for heightForWidth, and the narrow layout would not
    // get its extra height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void NewProjectAddLocationWell::setFocusedLook(bool focused) {
    focused_ = focused;
    update();
}

double NewProjectAddLocationWell::wideWidth() const {
    const Metrics m = metrics(tokens(), currentUIScale(), dpiY());
    // At scale 1 this is 90 plus the text and capsule widths; 28 of the 90 (11 + 6 + 11) lies
    // between the texts and the capsule.
    return kLeft + m.tile + m.gap + m.textWidth + m.gap + m.minSpace + m.gap + m.capsule.width() + kRight;
}

bool NewProjectAddLocationWell::usesNarrowLayout() const { return width() < wideWidth(); }

int NewProjectAddLocationWell::heightForWidth(int width) const {
    const Metrics m = metrics(tokens(), currentUIScale(), dpiY());
    // Decides by the width passed in, not the current one, because a layout asks before it resizes
    // the widget. At scale 1, with texts no taller than the tile, the narrow height is 34 + 10 +
    // the capsule + 18.
    const double row = std::max({m.tile, m.textHeight, width >= wideWidth() ? m.capsule.height() : 0.0});
    const double content = width >= wideWidth() ? row : row + m.rowGap + m.capsule.height();
    return static_cast<int>(std::ceil(content + 2 * m.verticalMargin));
}

QSize NewProjectAddLocationWell::sizeHint() const {
    // Rounded up, since a width even slightly below wideWidth() would choose the narrow layout.
    const int w = static_cast<int>(std::ceil(wideWidth()));
    return {w, heightForWidth(w)};
}

QSize NewProjectAddLocationWell::minimumSizeHint() const {
    const Metrics m = metrics(tokens(), currentUIScale(), dpiY());
    // The wider of the two narrow rows decides the width. Passing 0 to heightForWidth selects the
    // narrow layout, which is the taller one.
    return {static_cast<int>(
                std::ceil(kLeft + std::max(m.tile + m.gap + m.textWidth, m.indent + m.capsule.width()) + kRight)),
            heightForWidth(0)};
}

void NewProjectAddLocationWell::paintEvent(QPaintEvent*) {
    const Tokens& t = tokens();
    const double scale = currentUIScale();
    const Metrics m = metrics(t, scale, dpiY());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half of the 1.2 pen width, so that the outline is not cut off at the widget's edge.
    const QRectF well = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    const double tint = t.isDark ? (hovering() ? 0.32 : 0.22) : (hovering() ? 0.5 : 0.35);
    fillRoundedRect(painter, well, kRadius, toQColor(t.accentSoft().withOpacity(tint)));
    QPen dash(toQColor(t.accent().withOpacity(focused_ ? 0.9 : 0.6)), 1.2);
    // Qt counts dash lengths in pen widths; dividing by 1.2 gives dashes of 5 and gaps of 4.
    dash.setDashPattern({5 / 1.2, 4 / 1.2});
    painter.setPen(dash);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedRectPath(well, kRadius));

    const bool narrow = usesNarrowLayout();
    // Must follow the same rule as heightForWidth, or the content no longer fits the height that
    // was asked for.
    const double rowHeight = std::max({m.tile, m.textHeight, narrow ? 0.0 : m.capsule.height()});
    const double top = m.verticalMargin;
    const double rowMid = top + rowHeight / 2;
    const QRectF tile(kLeft, rowMid - m.tile / 2, m.tile, m.tile);
    fillRoundedRect(painter, tile, 9, toQColor(t.accentSoft()));
    SymbolImages::paint(painter, tile, "folder.badge.plus", 15 * scale, toQColor(t.accentSoftText()),
                        FontWeight::medium);
    const double textX = tile.right() + m.gap;
    const double textTop = rowMid - m.textHeight / 2;
    painter.setFont(m.title);
    painter.setPen(toQColor(t.text()));
    painter.drawText(QRectF(textX, textTop, m.textWidth + 2, m.titleHeight), Qt::AlignLeft | Qt::AlignVCenter, kTitle);
    painter.setFont(m.detail);
    painter.setPen(toQColor(t.muted()));
    painter.drawText(QRectF(textX, textTop + m.titleHeight + 2, m.textWidth + 2, m.textHeight - m.titleHeight - 2),
                     Qt::AlignLeft | Qt::AlignVCenter, kDetail);
    const QRectF capsule =
        narrow ? QRectF(QPointF(kLeft + m.indent, top + rowHeight + m.rowGap), m.capsule)
               : QRectF(QPointF(width() - kRight - m.capsule.width(), rowMid - m.capsule.height() / 2), m.capsule);
    AddLocationCapsuleLabel::paint(painter, capsule, focused_, hovering(), t, scale, dpiY());
}

void NewProjectAddLocationWell::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    // setFocus brings no focusInEvent when the well already has the focus, so the click reports it
    // itself. A click that does move the focus can emit the signal twice.
    emit focusTaken();
    if (onAdd_) onAdd_();
}

void NewProjectAddLocationWell::focusInEvent(QFocusEvent* event) {
    KitWidget::focusInEvent(event);
    emit focusTaken();
}

}  // namespace stackyard
