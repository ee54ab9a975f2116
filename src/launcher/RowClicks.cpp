/*
 * Tests a press against the row's rectangle and then its controls', and converts points to a
 * top-left origin.
 */
#include "launcher/RowClicks.hpp"

namespace stackyard {

namespace {

bool inside(const RectF& rect, PointF point) {
    // All four edges count as inside, so where two controls touch, the earlier in the list wins.
    return point.x >= rect.x && point.x <= rect.maxX() && point.y >= rect.y && point.y <= rect.maxY();
}

}  // namespace

std::optional<RowControl> RowClicks::hit(const RectF& row, const std::vector<ControlFrame>& controls, PointF point) {
    if (!inside(row, point)) return std::nullopt;
    for (const auto& control : controls)
        if (inside(control.frame, point)) return control.control;
    return RowControl::row;
}

PointF RowClicks::fromTopLeft(PointF point, double contentHeight, bool contentIsFlipped) {
    // With a content height of 600, an upward y of 580 becomes 20.
    return contentIsFlipped ? point : PointF{point.x, contentHeight - point.y};
}

}  // namespace stackyard
