#pragma once
// The colour of a label's text, set one way everywhere: the label's own palette (WindowText),
// which outlives a window's palette and its style sheet, changed only when it differs so that
// a label coloured again at each paint does not ask for another paint.
//
// Labels may also name a token instead of a colour: a sheet is built before it lies in the
// launcher's window, so its labels are marked with an ink, and the sheet applies the tokens it
// finds when it paints (a changed theme included).
#include <QColor>

#include "theme/Tokens.hpp"

class QLabel;
class QWidget;

namespace stackyard {

// Gives `label` the text colour `color`.
void setLabelColor(QWidget* label, const QColor& color);
void setLabelColor(QWidget* label, const Color& color);

enum class LabelInk { text, muted, faint, accentSoftText };

// Marks `label` with `ink` and returns it.
QLabel* withInk(QLabel* label, LabelInk ink);
// Gives every marked label under `root` its colour from `tokens`, touching only the changed.
void applyLabelInks(QWidget* root, const Tokens& tokens);

}  // namespace stackyard
