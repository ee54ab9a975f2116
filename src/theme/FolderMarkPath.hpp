#pragma once
// The app's folder outline: a fixed path in a 24 × 24 design box (x right, y down), scaled
// evenly into any rectangle with the box's centre on the rectangle's centre. The folder is
// 16 × 13 units: a body from y 8 to 19 with corners of radius 2, and a tab on the left of
// its top that rises to y 6 and slopes down to (12, 8).
#include <vector>

#include "theme/Geometry.hpp"

namespace stackyard {

struct PathElement {
    enum class Kind { moveTo, lineTo, arc, close };
    Kind kind = Kind::moveTo;
    PointF point;           // moveTo and lineTo: the point; arc: where the arc ends
    PointF center;          // arc only
    double radius = 0;      // arc only
    double startAngle = 0;  // arc only: degrees, counter-clockwise from 3 o'clock as seen on screen
    double sweep = 0;       // arc only: degrees, negative turns clockwise on screen

    bool operator==(const PathElement&) const = default;
};

// The outline for `rect`: move, lines, four quarter-circle corners, close.
std::vector<PathElement> folderMarkPath(const RectF& rect);

// The brand mark of side `side` (not multiplied by the UI scale): a rounded tile in `accent`
// and the folder in `accentText`, inset by 0.22 × side on every side.
struct BrandMarkLayout {
    RectF tile;
    double cornerRadius = 0;
    RectF folder;
};
BrandMarkLayout brandMarkLayout(double side);

}  // namespace stackyard
