/*
 * Sizes and paints a button wholly through CapsuleLabel, so the hint and the drawing agree as long
 * as both pass the same kind, text, tokens, scale and dpi. Enter and leave events record the hover
 * and ask for a repaint; the paint reads it together with the pressed state.
 */
#include "sheets/QuietCapsuleButton.hpp"

#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/CapsuleLabel.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

double pressDimStyleOpacity(bool pressed) { return pressed ? designedPressOpacity : 1.0; }

QuietCapsuleButton::QuietCapsuleButton(const QString& title, const QKeySequence& shortcut, std::function<void()> action,
                                       QWidget* parent)
    : QAbstractButton(parent) {
    setText(title);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Must follow setText, which in Qt resets the shortcut to the text's mnemonic, or clears it
    // when there is none.
    if (!shortcut.isEmpty()) setShortcut(shortcut);
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

QSize QuietCapsuleButton::sizeHint() const {
    const QSizeF size = CapsuleLabel::measure(CapsuleKind::quiet, text(), ThemeEnvironment::tokensFor(this),
                                              currentUIScale(), logicalDpiY());
    // Rounded up so a fractional capsule is not cut off: 61.2 wide gives 62, and paintEvent then
    // centres it with 0.4 to spare on each side.
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void QuietCapsuleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(pressDimStyleOpacity(isDown()));
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const QSizeF size = CapsuleLabel::measure(CapsuleKind::quiet, text(), tokens, currentUIScale(), logicalDpiY());
    // The hover flag may stay set while the button is disabled, so the tint also needs
    // isEnabled().
    CapsuleLabel::paint(painter, QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size),
                        CapsuleKind::quiet, text(), {.hovering = hovering_ && isEnabled()}, tokens, currentUIScale(),
                        logicalDpiY());
}

void QuietCapsuleButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void QuietCapsuleButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace stackyard
