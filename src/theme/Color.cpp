/*
 * Computes luminance from sRGB channels, first undoing their gamma curve, and compares two colours
 * by it.
 */
#include "theme/Color.hpp"

#include <algorithm>
#include <cmath>

namespace stackyard {

namespace {

double linearised(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(const Color& color) {
    return 0.2126 * linearised(color.red) + 0.7152 * linearised(color.green) + 0.0722 * linearised(color.blue);
}

double contrastRatio(const Color& a, const Color& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // Max and min make the argument order irrelevant; black against white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace stackyard
