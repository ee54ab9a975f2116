/*
 * A push button that leaves measuring and drawing to CapsuleLabel and supplies the live state:
 * held down, enabled, hovered, focused. The size hint is the measured capsule plus room(), and
 * capsuleRect() takes that room off again before centring. Painting and hit testing both use
 * capsuleRect(), so the clickable area follows what is drawn.
 */
#include "theme/CapsuleButton.hpp"

#include <QKeyEvent>
#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/CapsuleLabel.hpp"
#include "theme/PrimaryCapsuleButton.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

CapsuleButton::CapsuleButton(CapsuleKind kind, const QString& title, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), kind_(kind) {
    setText(title);
    setAccessibleName(title);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // An empty function is left unconnected, because calling one throws std::bad_function_call.
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

QMargins CapsuleButton::room() const {
    // Primary is the one kind whose style can set a shadow, so the others need no margin.
    return kind_ == CapsuleKind::primary ? PrimaryCapsuleButton::shadowRoom() : QMargins();
}

QSize CapsuleButton::sizeHint() const {
    const QSizeF size =
        CapsuleLabel::measure(kind_, text(), ThemeEnvironment::tokensFor(this), currentUIScale(), logicalDpiY());
    const QMargins margins = room();
    return {static_cast<int>(std::ceil(size.width())) + margins.left() + margins.right(),
            static_cast<int>(std::ceil(size.height())) + margins.top() + margins.bottom()};
}

QRectF CapsuleButton::capsuleRect() const {
    const QSizeF size =
        CapsuleLabel::measure(kind_, text(), ThemeEnvironment::tokensFor(this), currentUIScale(), logicalDpiY());
    // Centring happens inside the margins, so uneven ones move the capsule off the widget's own
    // middle.
    const QRectF inner = QRectF(rect().marginsRemoved(room()));
    return QRectF(inner.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// Tests the capsule's bounding rectangle, so a press in the room around it does nothing.
bool CapsuleButton::hitButton(const QPoint& pos) const { return capsuleRect().contains(pos); }

void CapsuleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(designedPressStyleOpacity(isDown()));
    CapsuleLabel::paint(painter, capsuleRect(), kind_, text(),
                        {.enabled = isEnabled(), .focused = focusLook_.shows(this), .hovering = hovering_},
                        ThemeEnvironment::tokensFor(this), currentUIScale(), logicalDpiY());
}

void CapsuleButton::focusInEvent(QFocusEvent* event) {
    focusLook_.focusIn(event);
    QAbstractButton::focusInEvent(event);
}

void CapsuleButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    // The hover flag belongs to this class, so a repaint has to be requested when it changes.
    update();
    QAbstractButton::enterEvent(event);
}

void CapsuleButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace stackyard
