#pragma once
// Sets children left to right in their order and starts a new row below whenever the next
// child would pass the right edge. Children keep their ideal sizes; they only move to new
// rows. Measuring and placing apply the same wrap rule, so the placed rows are the measured
// rows when the bounds are as wide as the proposal.
#include <optional>
#include <vector>

#include "theme/Geometry.hpp"

namespace stackyard {

struct WrappingHStack {
    double spacing = 0;      // between neighbours of one row
    double lineSpacing = 0;  // between rows

    // The size the rows need for a proposed width (none for an open width).
    SizeF measure(std::optional<double> proposedWidth, const std::vector<SizeF>& children) const;
    // Each child's frame inside `bounds`, in the children's order.
    std::vector<RectF> place(const RectF& bounds, const std::vector<SizeF>& children) const;
};

}  // namespace stackyard
