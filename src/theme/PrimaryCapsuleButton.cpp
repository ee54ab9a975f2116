#include "theme/PrimaryCapsuleButton.hpp"

#include <QPainter>

#include <cmath>

#include "theme/CapsuleLabel.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "core/UIScale.hpp"

namespace stackyard {

double designedPressStyleOpacity(bool pressed) { return pressed ? designedPressOpacity : 1.0; }

PrimaryCapsuleButton::PrimaryCapsuleButton(QString title, bool enabled, QKeySequence shortcut,
                                           std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent) {
    setText(title);
    setEnabled(enabled);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!shortcut.isEmpty()) setShortcut(shortcut);
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

QSize PrimaryCapsuleButton::sizeHint() const {
    const QSizeF size = CapsuleLabel::measure(CapsuleKind::primary, text(), ThemeEnvironment::tokensFor(this),
                                              currentUIScale(), logicalDpiY());
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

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
    painter.setOpacity(designedPressStyleOpacity(isDown()));
    const QSizeF size = CapsuleLabel::measure(CapsuleKind::primary, text(), ThemeEnvironment::tokensFor(this),
                                              currentUIScale(), logicalDpiY());
    CapsuleLabel::paint(painter, QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size),
                        CapsuleKind::primary, text(), {.enabled = isEnabled(), .hovering = hovering_},
                        ThemeEnvironment::tokensFor(this), currentUIScale(), logicalDpiY());
}

}  // namespace stackyard
