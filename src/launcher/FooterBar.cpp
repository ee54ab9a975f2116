/*
 * Lays out, paints and exposes the key hints of the footer. Everything goes through layoutHints(),
 * which picks a variant by width and gives each hint its rectangle; painting, clicks and
 * accessibility all call it afresh, so they agree on positions without a cache. The only stored
 * hints are those in shown_, which sync() uses to tell whether anything changed. Both ways of
 * pressing the button end in FooterHints::openWithOtherApplication().
 */
#include "launcher/FooterBar.hpp"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/UIScale.hpp"
#include "state/AppState.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

constexpr double footerHorizontalInset = 16, footerVerticalInset = 9, glyphLabelSpacing = 4, footerMinimumGap = 8;

QFont glyphFont() { return appQFont(true, FontWeight::medium, 10 * currentUIScale()); }
QFont labelFont() { return appQFont(true, FontWeight::regular, 10 * currentUIScale()); }

// A hint at its ideal width: the glyph, then its label when it has one.
double hintWidth(const FooterHint& hint) {
    double width = QFontMetricsF(glyphFont()).horizontalAdvance(toQString(hint.glyph));
    if (!hint.label.empty())
        width += glyphLabelSpacing + QFontMetricsF(labelFont()).horizontalAdvance(toQString(hint.label));
    // Rounded up to a whole pixel, so the rectangle made from it is never narrower than the text.
    return std::ceil(width);
}

// The row's ideal width: every hint, the flexible gap at its least, and the spacing between.
double idealWidth(const std::vector<FooterHint>& hints, int variant) {
    double width = footerMinimumGap;
    for (const auto& hint : hints) width += hintWidth(hint);
    // The flexible gap counts as an item of the row, so n hints have n spacings, not n - 1. Four
    // hints in variant 0 take their widths plus 8 + 4 * 16 = 72.
    return width + FooterHints::spacing(variant) * static_cast<double>(hints.size());
}

// The two weights may differ in height; the taller one sets the line for both.
double lineHeight() { return std::max(QFontMetricsF(glyphFont()).height(), QFontMetricsF(labelFont()).height()); }

}  // namespace

FooterBar::FooterBar(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setFixedHeight(static_cast<int>(std::ceil(lineHeight() + 2 * footerVerticalInset)));
    enableAccessibleParts();
}

bool FooterBar::event(QEvent* event) {
    // Its height follows the UI scale.
    if (event->type() == ThemeEnvironment::changeEventType())
        setFixedHeight(static_cast<int>(std::ceil(lineHeight() + 2 * footerVerticalInset)));
    return QWidget::event(event);
}

std::vector<std::vector<FooterHint>> FooterBar::allHints() const {
    std::vector<std::vector<FooterHint>> hints;
    hints.reserve(FooterHints::variantCount);
    // Every variant is taken, whatever the width, so comparing the result in sync() does not
    // depend on the footer's size.
    for (int v = 0; v < FooterHints::variantCount; ++v) hints.push_back(FooterHints::hints(state_, v));
    return hints;
}

void FooterBar::sync() {
    auto hints = allHints();
    if (hints == shown_) return;
    shown_ = std::move(hints);
    update();
    // Screen readers hold their own picture of the parts and must be told apart from the repaint.
    accessiblePartsChanged(this);
}

std::vector<AccessiblePart> FooterBar::accessibleParts() const {
    std::vector<AccessiblePart> parts;
    // Parts come in the order of layoutHints(), and pressAccessiblePart() reads its index against
    // that same order.
    for (const auto& [hint, r] : layoutHints())
        parts.push_back({.role = hint.isButton ? QAccessible::Button : QAccessible::StaticText,
                         .name = toQString(hint.accessibilityLabel),
                         .rect = r,
                         .enabled = hint.enabled,
                         .pressable = hint.isButton});
    return parts;
}

void FooterBar::pressAccessiblePart(int index) {
    const auto placed = layoutHints();
    // The layout is computed anew here and may have changed since the index was handed out, so
    // both the range and the kind of hint are checked. A disabled button does nothing, as the
    // action itself needs a selected project.
    if (index >= 0 && index < static_cast<int>(placed.size()) && placed[static_cast<std::size_t>(index)].hint.isButton)
        FooterHints::openWithOtherApplication(state_);
}

int FooterBar::chosenVariant() const {
    std::vector<double> widths;
    widths.reserve(FooterHints::variantCount);
    for (int v = 0; v < FooterHints::variantCount; ++v) widths.push_back(idealWidth(FooterHints::hints(state_, v), v));
    // The side insets are not part of the ideal widths, so they come off the width offered.
    return FooterHints::chooseVariant(widths, width() - 2 * footerHorizontalInset);
}

std::vector<FooterBar::Placed> FooterBar::layoutHints() const {
    const int variant = chosenVariant();
    const double spacing = FooterHints::spacing(variant);
    const double height = lineHeight();
    const double top = (this->height() - height) / 2;
    std::vector<Placed> placed;
    double leading = footerHorizontalInset;
    std::vector<FooterHint> trailing;
    // Leading hints are placed at once from the left; the others are set aside, because their
    // positions are counted from the right edge.
    for (auto& hint : FooterHints::hints(state_, variant)) {
        if (!hint.leading) {
            trailing.push_back(std::move(hint));
            continue;
        }
        const double w = hintWidth(hint);
        placed.push_back({hint, QRectF(leading, top, w, height)});
        leading += w + spacing;
    }
    double right = width() - footerHorizontalInset;
    std::vector<Placed> tail;
    // Walks from the last hint leftwards. With a width of 400 and a spacing of 16, a last hint 50
    // wide spans 334 to 384 and the one before it ends at 318.
    for (auto it = trailing.rbegin(); it != trailing.rend(); ++it) {
        const double w = hintWidth(*it);
        tail.push_back({*it, QRectF(right - w, top, w, height)});
        right -= w + spacing;
    }
    // tail was filled from right to left; reversing it gives the whole list its reading order.
    placed.insert(placed.end(), tail.rbegin(), tail.rend());
    return placed;
}

void FooterBar::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), toQColor(tokens.base()));
    p.fillRect(QRectF(0, 0, width(), 1), toQColor(tokens.border()));
    const QFont glyph = glyphFont(), label = labelFont();
    const QFontMetricsF g(glyph);
    for (const auto& [hint, r] : layoutHints()) {
        // A disabled button is drawn dimmed, as the desktop draws one.
        p.setOpacity(hint.enabled ? 1 : 0.45);
        p.setPen(toQColor(tokens.text()));
        p.setFont(glyph);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, toQString(hint.glyph));
        if (!hint.label.empty()) {
            p.setFont(label);
            const double x = r.left() + g.horizontalAdvance(toQString(hint.glyph)) + glyphLabelSpacing;
            p.drawText(QRectF(x, r.top(), r.right() - x + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       toQString(hint.label));
        }
    }
}

void FooterBar::mousePressEvent(QMouseEvent* event) {
    for (const auto& [hint, r] : layoutHints())
        if (hint.isButton && r.contains(event->position())) {
            // A press on a disabled button is accepted too, so it stops here and does not reach
            // the parent.
            event->accept();
            if (hint.enabled) FooterHints::openWithOtherApplication(state_);
            return;
        }
    QWidget::mousePressEvent(event);
}

}  // namespace stackyard
