#pragma once
// The texts and ground of the app's own dialogs (the question window, the application
// chooser): a title and the lines under it, wrapped, in the app's face, shown as plain text as
// given (a location's or a folder's name is never read as markup), inked from the theme.
#include <string>

#include "theme/AppFonts.hpp"

class QLabel;
class QPainter;
class QWidget;

namespace stackyard {

// `size` is points × the UI scale; `objectName` names the label for the ink and for tests.
QLabel* dialogText(const std::string& text, FontWeight weight, double size, const char* objectName);

// From the dialog's paintEvent, so that a changed theme shows at the next paint: the label named
// `titleName` in the theme's text colour, every other label muted, on the theme's ground.
void paintDialogGround(QWidget& dialog, QPainter& painter, const char* titleName);

}  // namespace stackyard
