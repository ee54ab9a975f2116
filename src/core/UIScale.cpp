/*
 * Keeps the process's interface scale in one plain variable and works out stepped values without
 * storing them.
 */
#include "core/UIScale.hpp"

#include <algorithm>
#include <cmath>

namespace stackyard {

namespace {
double scale = defaultUIScale;
}

double currentUIScale() { return scale; }
void setCurrentUIScale(double value) { scale = value; }

double steppedUIScale(double from, double step) {
    constexpr double grid = 20;
    // 1.55 + 0.1 rounds to 33/20, then clamps to 1.6.
    return std::clamp(std::round((from + step) * grid) / grid, smallestUIScale, largestUIScale);
}

}  // namespace stackyard
