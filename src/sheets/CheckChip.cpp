/*
 * Shows an on/off value that lives with the owner and asks the owner to flip it. refresh() copies
 * that value into the button's checked state and the spoken value, and an activation writes the
 * opposite and then refreshes. The drawing sits in a static paint() that gets everything it needs
 * as arguments, so it can be used without a chip.
 */
#include "sheets/CheckChip.hpp"

#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "sheets/AccessibleValue.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

constexpr double kSideMargin = 8, kTopMargin = 4, kCornerRadius = 6, kBoxRadius = 4, kBoxBorder = 1.2;

QFont labelFont(double scale, double dpiY) { return appQFont(false, FontWeight::medium, 11.5 * scale, dpiY); }

}  // namespace

CheckChip::CheckChip(QString label, const QString& accessibilityLabel, std::function<bool()> isOn,
                     std::function<void(bool)> setOn, bool allowsLabelTruncation, QWidget* parent)
    : QAbstractButton(parent),
      label_(std::move(label)),
      isOn_(std::move(isOn)),
      setOn_(std::move(setOn)),
      allowsLabelTruncation_(allowsLabelTruncation) {
    // Given its value before anything makes assistive technology look at the chip, which keeps
    // the first description of it that it gets.
    setAccessibleValue(this, isOn_() ? QStringLiteral("On") : QStringLiteral("Off"));
    setCheckable(true);
    setAttribute(Qt::WA_TranslucentBackground);
    // Maximum lets a layout squeeze the chip below its ideal width, down to minimumSizeHint(), but
    // not stretch it; Fixed allows neither.
    setSizePolicy(allowsLabelTruncation_ ? QSizePolicy::Maximum : QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(accessibilityLabel);
    refresh();
}

void CheckChip::refresh() {
    const bool on = isOn();
    setChecked(on);
    setAccessibleValue(this, on ? QStringLiteral("On") : QStringLiteral("Off"));
    update();
}

// Replaces the button's own flip of its checked state. The value is read back after the write, so
// when the owner keeps it off, the chip stays off as well.
void CheckChip::nextCheckState() {
    if (setOn_) setOn_(!isOn());
    refresh();
}

void CheckChip::paint(QPainter& painter, const QRectF& rect, const QString& label, bool on, bool hovering,
                      const Tokens& tokens, double scale, double dpiY, bool focusRing) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (hovering) fillRoundedRect(painter, rect, kCornerRadius, toQColor(tokens.translucentSurface2()));
    const double box = 13 * scale;
    const QRectF boxRect(rect.left() + kSideMargin, rect.center().y() - box / 2, box, box);
    if (on) fillRoundedRect(painter, boxRect, kBoxRadius, toQColor(tokens.accent()));
    strokeRoundedRectInside(painter, boxRect, kBoxRadius, toQColor(on ? tokens.accent() : tokens.faint()), kBoxBorder);
    if (on)
        SymbolImages::paint(painter, boxRect, "checkmark", 7.5 * scale, toQColor(tokens.accentText()),
                            FontWeight::heavy);
    const QFont font = labelFont(scale, dpiY);
    const double x = boxRect.right() + 6 * scale;
    // At scale 1 the box spans 8 to 21 and the text starts at 27, so a chip 100 wide leaves 65 for
    // the label. A chip too narrow for any text gets a width of 0, not a negative one.
    const QRectF textRect(x, rect.top(), std::max(rect.right() - kSideMargin - x, 0.0), rect.height());
    painter.setFont(font);
    painter.setPen(toQColor(on ? tokens.text() : tokens.muted()));
    // The extra 0.5 keeps a label that just fits from being elided over a rounding difference.
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(label, Qt::ElideMiddle, textRect.width() + 0.5));
    if (focusRing) paintFocusRing(painter, rect, kCornerRadius, tokens);
    painter.restore();
}

QSize CheckChip::sizeHint() const {
    const double scale = currentUIScale();
    const TextBox text = measureText(labelFont(scale, logicalDpiY()), label_);
    // Margins, box, gap and label, as paint() places them: at scale 1 a label 60.2 wide needs
    // 95.2, rounded up to 96 so that it is not cut. The margins do not grow with the scale, here
    // or in paint().
    const double width = 2 * kSideMargin + 13 * scale + 6 * scale + text.width;
    const double height = 2 * kTopMargin + std::max(13 * scale, text.height);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QSize CheckChip::minimumSizeHint() const {
    const QSize ideal = sizeHint();
    if (!allowsLabelTruncation_) return ideal;
    // The box always keeps its size; the label may shrink to its ellipsis.
    const double scale = currentUIScale();
    const QFontMetricsF metrics(labelFont(scale, logicalDpiY()));
    // The 19 is the box's 13 plus the gap of 6.
    const double width = 2 * kSideMargin + 19 * scale + metrics.horizontalAdvance(QStringLiteral("…"));
    return {static_cast<int>(std::ceil(width)), ideal.height()};
}

void CheckChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The owner's value is read at each repaint, not taken from the checked state.
    paint(painter, QRectF(rect()), label_, isOn(), hovering_, ThemeEnvironment::tokensFor(this), currentUIScale(),
          logicalDpiY(), focusLook_.shows(this));
}

void CheckChip::focusInEvent(QFocusEvent* event) {
    focusLook_.focusIn(event);
    QAbstractButton::focusInEvent(event);
}

void CheckChip::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CheckChip::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace stackyard
