#include "theme/FolderMarkPath.hpp"

#include <algorithm>

namespace stackyard {

std::vector<PathElement> folderMarkPath(const RectF& rect) {
    const double s = std::min(rect.width, rect.height) / 24;
    const auto at = [&](double x, double y) { return PointF{rect.midX() + (x - 12) * s, rect.midY() + (y - 12) * s}; };
    using Kind = PathElement::Kind;
    const auto line = [&](double x, double y) { return PathElement{.kind = Kind::lineTo, .point = at(x, y)}; };
    // Each corner is the arc-to-tangents step with radius 2: a quarter circle turning
    // clockwise on screen, from the end of the line before it to the start of the next.
    const auto corner = [&](double cx, double cy, double startAngle, double endX, double endY) {
        return PathElement{.kind = Kind::arc,
                           .point = at(endX, endY),
                           .center = at(cx, cy),
                           .radius = 2 * s,
                           .startAngle = startAngle,
                           .sweep = -90};
    };
    return {
        {.kind = Kind::moveTo, .point = at(6, 6)},
        line(10.2, 6),
        line(12, 8),
        line(18, 8),
        corner(18, 10, 90, 20, 10),
        line(20, 17),
        corner(18, 17, 0, 18, 19),
        line(6, 19),
        corner(6, 17, 270, 4, 17),
        line(4, 8),
        corner(6, 8, 180, 6, 6),
        {.kind = Kind::close},
    };
}

BrandMarkLayout brandMarkLayout(double side) {
    const RectF tile{0, 0, side, side};
    return {.tile = tile, .cornerRadius = 0.2237 * side, .folder = tile.insetBy(0.22 * side)};
}

}  // namespace stackyard
