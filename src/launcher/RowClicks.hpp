#pragma once
// Where a left press on a launcher row lands: on one of the row's controls (whose edges count
// as the control's) or on the row's free part, which then takes the press. What the press does
// there is the row's activation (RowActivation.hpp). A right press reports its point from the
// top-left of the window's content, for the context menu.
#include <optional>
#include <vector>

#include "launcher/RowActivation.hpp"
#include "theme/Geometry.hpp"

namespace stackyard {

namespace RowClicks {

struct ControlFrame {
    RowControl control;
    RectF frame;
};

// The part of the row at `point` (row coordinates, y down): the first control that holds it,
// else the row itself; none outside the row.
std::optional<RowControl> hit(const RectF& row, const std::vector<ControlFrame>& controls, PointF point);
// A point in a content view whose y grows upwards, from its top-left instead.
PointF fromTopLeft(PointF point, double contentHeight, bool contentIsFlipped);

}  // namespace RowClicks

}  // namespace stackyard
