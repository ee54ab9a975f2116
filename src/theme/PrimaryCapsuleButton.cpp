/*
 * Sizes, draws and hit-tests a push button whose look comes entirely from CapsuleLabel. Hint,
 * drawing and clickable area start from the same measurement of text, tokens, UI scale and DPI, so
 * they agree as long as each call reads the same values. The one state kept here is whether the
 * pointer is inside; pressed and enabled come from QAbstractButton when painting.
 */
#include "theme/PrimaryCapsuleButton.hpp"

#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/CapsuleLabel.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

double designedPressStyleOpacity(bool pressed) { return pressed ? designedPressOpacity : 1.0; }

PrimaryCapsuleButton::PrimaryCapsuleButton(const QString& title, bool enabled, const QKeySequence& shortcut,
                                           std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent) {
    setText(title);
    setEnabled(enabled);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Must follow setText, which replaces the button's shortcut with the mnemonic in its text, or
    // with none.
    if (!shortcut.isEmpty()) setShortcut(shortcut);
    // An empty action is never connected, since calling an empty std::function throws. The lambda
    // drops the checked flag that clicked carries.
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

namespace {

using Room = CapsuleLabelStyle;

}  // namespace

QSize PrimaryCapsuleButton::sizeHint() const {
    const QSizeF size = CapsuleLabel::measure(CapsuleKind::primary, text(), ThemeEnvironment::tokensFor(this),
                                              currentUIScale(), logicalDpiY());
    // Rounded up, so a fractional capsule width such as 80.2 is not cut at the edge.
    return {static_cast<int>(std::ceil(size.width() + 2 * Room::shadowRoomSides)),
            static_cast<int>(std::ceil(size.height() + Room::shadowRoomTop + Room::shadowRoomBottom))};
}

QRectF PrimaryCapsuleButton::capsuleRect() const {
    const QSizeF size = CapsuleLabel::measure(CapsuleKind::primary, text(), ThemeEnvironment::tokensFor(this),
                                              currentUIScale(), logicalDpiY());
    // Centred in what is left once the shadow's room is kept free on every side.
    const QRectF inner = QRectF(rect()).adjusted(Room::shadowRoomSides, Room::shadowRoomTop, -Room::shadowRoomSides,
                                                 -Room::shadowRoomBottom);
    // With unequal room above and below, the capsule sits off the widget's own centre by half the
    // difference.
    return QRectF(inner.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

QMargins PrimaryCapsuleButton::shadowRoom() {
    return {static_cast<int>(Room::shadowRoomSides), static_cast<int>(Room::shadowRoomTop),
            static_cast<int>(Room::shadowRoomSides), static_cast<int>(Room::shadowRoomBottom)};
}

bool PrimaryCapsuleButton::hitButton(const QPoint& pos) const { return capsuleRect().contains(pos); }

void PrimaryCapsuleButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PrimaryCapsuleButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void PrimaryCapsuleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Set before the label is painted, so the press fades capsule and text together.
    painter.setOpacity(designedPressStyleOpacity(isDown()));
    CapsuleLabel::paint(painter, capsuleRect(), CapsuleKind::primary, text(),
                        {.enabled = isEnabled(), .hovering = hovering_}, ThemeEnvironment::tokensFor(this),
                        currentUIScale(), logicalDpiY());
}

}  // namespace stackyard
