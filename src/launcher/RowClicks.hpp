#pragma once
// The clicks on a launcher row apart from its controls: a left press in the row's free parts
// selects it (one click) or opens it (the second click of a double click) with the application
// bound to plain Return; a press on one of its controls is the control's. A right press
// reports its point from the top-left of the window's content, for the context menu.
#include <vector>

#include "core/ProjectFolder.hpp"
#include "theme/Geometry.hpp"

namespace stackyard {

class AppState;

namespace RowClicks {
enum class Action { none, select, open };

// Whether the row's catcher takes a left press at `point` (row coordinates, y down): inside
// the row and outside every control, whose edges count as the control's.
bool catchesLeftPress(const RectF& row, const std::vector<RectF>& controls, PointF point);
// What a left press does: nothing outside the catcher; the second press of a double click
// opens; any other count (1, 3, 4, …) selects; a count of 0 is no click.
Action leftPress(const RectF& row, const std::vector<RectF>& controls, PointF point, int clickCount);
// A point in a content view whose y grows upwards, from its top-left instead.
PointF fromTopLeft(PointF point, double contentHeight, bool contentIsFlipped);

// The row's actions: select it (the list does not scroll), or open it in the application
// bound to plain Return for it (nothing when Return opens nothing).
void select(AppState& state, const ProjectFolder& project);
void openPrimary(AppState& state, const ProjectFolder& project);
// Runs what a left press decided.
void perform(AppState& state, const ProjectFolder& project, Action action);
// A right press on the row: it is selected, the Projects panel focused, and its context menu
// opened at the point (window content coordinates, from the top-left).
void showProjectMenu(AppState& state, const ProjectFolder& project, PointF point);
// The row's actions button, whose frame is in window coordinates: the menu opens with its
// right edge 240 × UI scale left of the button's right edge, 4 below it.
void showActionsMenu(AppState& state, const ProjectFolder& project, const RectF& button, double uiScale);
// The folder chip: the row is selected and the icon picker opened for its project.
void chooseIcon(AppState& state, const ProjectFolder& project);
}  // namespace RowClicks

}  // namespace stackyard
