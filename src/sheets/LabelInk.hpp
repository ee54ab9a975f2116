#pragma once
// Labels that take their colour from the theme of the window they end up in: a sheet is
// built before it lies in the launcher's window, so its labels name a palette colour, and the
// sheet applies the tokens it finds when it paints (a changed theme included).
#include "theme/Tokens.hpp"

class QLabel;
class QWidget;

namespace stackyard {

enum class LabelInk { text, muted, faint, accentSoftText };

// Marks `label` with `ink` and returns it.
QLabel* withInk(QLabel* label, LabelInk ink);
// Gives every marked label under `root` its colour from `tokens`, touching only the changed.
void applyLabelInks(QWidget* root, const Tokens& tokens);

}  // namespace stackyard
