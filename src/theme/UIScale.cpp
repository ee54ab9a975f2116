/*
 * Keeps the interface's zoom factor in one variable, starting at 1.15.
 */
#include "theme/UIScale.hpp"

namespace stackyard {

namespace {
double gScale = defaultUIScale;
}

double currentUIScale() { return gScale; }

void setCurrentUIScale(double scale) { gScale = scale; }

}  // namespace stackyard
