/*
 * Draws a combo box as a designed token while QComboBox keeps the entries, the list and the key
 * handling. The event handlers record whether the list is open, the pointer is over it and how
 * focus came, and paintEvent turns these flags into the token's options. Size and drawing both
 * rest on DesignedToken::measure, so a change of text or warning must call updateGeometry as well
 * as repaint.
 */
#include "theme/TokenDropDown.hpp"

#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/DesignedToken.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

TokenDropDown::TokenDropDown(QWidget* parent) : QComboBox(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // paintEvent fills nothing outside the token, so whatever lies behind the widget has to show
    // through there.
    setAttribute(Qt::WA_TranslucentBackground);
    // The face changes with the chosen entry: its size follows.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { updateGeometry(); });
}

void TokenDropDown::setWarning(bool warning) {
    if (warning_ == warning) return;
    warning_ = warning;
    updateGeometry();
    update();
}

QSize TokenDropDown::sizeHint() const {
    const QSizeF size = DesignedToken::measure({.text = currentText(), .warning = warning_},
                                               ThemeEnvironment::tokensFor(this), currentUIScale(), logicalDpiY());
    // Rounded up because a widget has whole pixels: a token 80.2 wide asks for 81, where 80 would
    // cut its edge.
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void TokenDropDown::showPopup() {
    open_ = true;
    update();
    QComboBox::showPopup();
}

void TokenDropDown::hidePopup() {
    QComboBox::hidePopup();
    open_ = false;
    update();
}

void TokenDropDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const DesignedTokenOptions face{
        .text = currentText(), .open = open_, .focused = focusLook_.shows(this), .warning = warning_};
    // Measured again here because the layout may give more room than the hint. In a widget 120
    // wide, a token of 80.5 starts at x = 39.5.
    const QSizeF size =
        DesignedToken::measure(face, ThemeEnvironment::tokensFor(this), currentUIScale(), logicalDpiY());
    // At the trailing end of whatever room the layout gives.
    const QRectF token(width() - size.width(), (height() - size.height()) / 2, size.width(), size.height());
    DesignedToken::paint(painter, token, face, hovering_, ThemeEnvironment::tokensFor(this), currentUIScale(),
                         logicalDpiY());
}

void TokenDropDown::focusInEvent(QFocusEvent* event) {
    focusLook_.focusIn(event);
    QComboBox::focusInEvent(event);
}

void TokenDropDown::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QComboBox::enterEvent(event);
}

void TokenDropDown::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QComboBox::leaveEvent(event);
}

}  // namespace stackyard
