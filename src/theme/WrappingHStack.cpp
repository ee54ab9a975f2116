/*
 * Flows boxes of fixed size into rows, once to find the total size and once to find each box's
 * frame. Both passes walk the children in order with a running x and the height of the current
 * row. Their wrap tests must stay alike, or a layout would reserve room for other rows than it
 * places.
 */
#include "theme/WrappingHStack.hpp"

#include <algorithm>
#include <limits>

namespace stackyard {

namespace {
// A child that ends within half a point past the edge still fits, so rounding never wraps.
constexpr double kTolerance = 0.5;
}  // namespace

SizeF WrappingHStack::measure(std::optional<double> proposedWidth, const std::vector<SizeF>& children) const {
    const double available = proposedWidth.value_or(std::numeric_limits<double>::infinity());
    double x = 0, rowHeight = 0, y = 0, widest = 0;
    for (const SizeF& child : children) {
        // The first child of a row stays even when it is too wide, which avoids an empty row above
        // it. With spacing 10 and 100 available, three children 40 wide start at 0, 50 and, since
        // 140 passes 100.5, at 0 of a new row.
        if (x > 0 && x + child.width > available + kTolerance) {
            y += rowHeight + lineSpacing;
            x = 0;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, child.height);
        widest = std::max(widest, x + child.width);
        x += child.width + spacing;
    }
    // A child wider than the proposal, or one within the tolerance, must not make the result wider
    // than what was offered.
    return {std::min(available, widest), y + rowHeight};
}

std::vector<RectF> WrappingHStack::place(const RectF& bounds, const std::vector<SizeF>& children) const {
    std::vector<RectF> frames;
    frames.reserve(children.size());
    double x = bounds.x, y = bounds.y, rowHeight = 0;
    for (const SizeF& child : children) {
        if (x > bounds.x && x + child.width > bounds.maxX() + kTolerance) {
            y += rowHeight + lineSpacing;
            x = bounds.x;
            rowHeight = 0;
        }
        frames.push_back({x, y, child.width, child.height});
        x += child.width + spacing;
        rowHeight = std::max(rowHeight, child.height);
    }
    return frames;
}

}  // namespace stackyard
