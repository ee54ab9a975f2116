#include "core/UIScale.hpp"

namespace stackyard {

namespace {
double scale = defaultUIScale;
}

double currentUIScale() { return scale; }
void setCurrentUIScale(double value) { scale = value; }

}  // namespace stackyard
