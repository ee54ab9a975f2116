#pragma once
// Text labels of the sheets, in the app's faces at the UI scale.
#include <QString>

#include "theme/AppFonts.hpp"
#include "theme/Tokens.hpp"

class QLabel;

namespace stackyard {

// A label in the app font (or the mono face) at `size` points times the UI scale, in `color`.
QLabel* textLabel(const QString& text, bool mono, FontWeight weight, double size, const Color& color);

}  // namespace stackyard
