/*
 * Draws focus rings and decides, from the reasons of a control's focus events, whether it shows
 * one.
 */
#include "theme/FocusRing.hpp"

#include <QFocusEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

#include "theme/CapsuleStyles.hpp"
#include "theme/QtTheme.hpp"

namespace stackyard {

void paintFocusRing(QPainter& painter, const QRectF& rect, double radius, const Tokens& tokens) {
    constexpr double ringWidth = 2;
    strokeRoundedRectInside(painter, rect, radius, toQColor(tokens.accent()), ringWidth);
}

void paintCapsuleFocusRing(QPainter& painter, const QRectF& capsule, const QColor& color) {
    const double inset = CapsuleLabelStyle::focusRingInset;
    const QRectF ring = capsule.adjusted(inset, inset, -inset, -inset);
    // Half the shorter side rounds the ends fully: a 100 × 30 capsule leaves a 94.5 × 24.5 ring
    // with radius 12.25.
    strokeRoundedRectCentred(painter, ring, std::min(ring.width(), ring.height()) / 2, color,
                             CapsuleLabelStyle::focusRingWidth);
}

void KeyboardFocusLook::focusIn(const QFocusEvent* event) {
    // Any other reason but the mouse counts as the keyboard, focus set by code included.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        byKeyboard_ = event->reason() != Qt::MouseFocusReason;
}

// Losing the focus does not clear the flag, so the current focus is checked too.
bool KeyboardFocusLook::shows(const QWidget* control) const { return byKeyboard_ && control->hasFocus(); }

}  // namespace stackyard
