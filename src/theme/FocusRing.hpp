#pragma once
// The ring that shows which control has the keyboard, and when it shows: only while the control
// holds the focus it was given by the keyboard (Tab, or a window's or dialog's own first
// focus), never after a click; a window coming back or a menu closing keeps what was shown.
#include <QColor>
#include <QRectF>

#include "theme/Tokens.hpp"

class QFocusEvent;
class QPainter;
class QWidget;

namespace stackyard {

// Two points of the theme's accent along the inside of `rect`, its corners rounded by `radius`.
void paintFocusRing(QPainter& painter, const QRectF& rect, double radius, const Tokens& tokens);
// On a capsule filled with a strong colour (the accent, the danger colour), where the accent
// would not show: a line of `color` along the capsule inset by 2.75, as the primary and
// destructive capsules draw it.
void paintCapsuleFocusRing(QPainter& painter, const QRectF& capsule, const QColor& color);

// Kept by a control that takes the focus: it tells the look from the focus events it receives.
class KeyboardFocusLook {
public:
    // From the control's focusInEvent.
    void focusIn(const QFocusEvent* event);
    // Whether `control` shows its ring now.
    bool shows(const QWidget* control) const;

private:
    bool byKeyboard_ = false;
};

}  // namespace stackyard
