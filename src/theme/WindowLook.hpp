#pragma once
// What a window of ours gives the standard Qt widgets inside it (text fields, buttons, lists,
// drop-downs, tooltips, the pages of a scroll area), so that they stand on the theme's ground
// and read in its colours and the app's font, like the designed views around them.
#include <QFont>
#include <QPalette>

#include "theme/Tokens.hpp"

class QWidget;

namespace stackyard {

// A window's palette: the ground is `base`.
QPalette windowPalette(const Tokens& tokens);
// A menu's or a drop-down list's: the kit's menu card. It has no shadow to lift it off the
// window below, so in a dark theme it stands on `surface2`, a step lighter than the cards it
// opens over; in a light one on `surface`.
QPalette popupPalette(const Tokens& tokens);
Color popupGround(const Tokens& tokens);
// The card's outline: `border`, which a dark theme keeps too close to its ground to show
// without a shadow, so there the faint ink at 0.45.
Color popupOutline(const Tokens& tokens);
// The app's text face at 13 × the UI scale for windows; menus and drop-down lists take the
// kit's menu row face, medium 12.5 × the UI scale.
QFont windowFont(double uiScale, double dpiY);
QFont popupFont(double uiScale, double dpiY);

// Whether `widget` is a menu or the window of a drop-down list.
bool isPopupCard(const QWidget* widget);

// Gives the top-level widget `window` the palette and font of its tokens (its themed root's,
// else the application's) at the current UI scale.
void applyWindowLook(QWidget* window);

}  // namespace stackyard
