#include "launcher/RowClicks.hpp"

#include "state/AppState.hpp"

namespace stackyard {

namespace {

bool inside(const RectF& rect, PointF point) {
    return point.x >= rect.x && point.x <= rect.maxX() && point.y >= rect.y && point.y <= rect.maxY();
}

}  // namespace

bool RowClicks::catchesLeftPress(const RectF& row, const std::vector<RectF>& controls, PointF point) {
    if (!inside(row, point)) return false;
    for (const auto& control : controls)
        if (inside(control, point)) return false;
    return true;
}

RowClicks::Action RowClicks::leftPress(const RectF& row, const std::vector<RectF>& controls, PointF point,
                                       int clickCount) {
    if (clickCount <= 0 || !catchesLeftPress(row, controls, point)) return Action::none;
    return clickCount == 2 ? Action::open : Action::select;
}

PointF RowClicks::fromTopLeft(PointF point, double contentHeight, bool contentIsFlipped) {
    return contentIsFlipped ? point : PointF{point.x, contentHeight - point.y};
}

void RowClicks::select(AppState& state, const ProjectFolder& project) {
    state.setSelectionID(project.absolutePath);
    state.setFocusedPanel(FocusPanel::projects);
}

void RowClicks::openPrimary(AppState& state, const ProjectFolder& project) {
    if (const auto app = state.ladderEntry(KeyCombo::none(), project)) state.openProject(project, *app);
}

void RowClicks::perform(AppState& state, const ProjectFolder& project, Action action) {
    if (action == Action::select) select(state, project);
    if (action == Action::open) openPrimary(state, project);
}

void RowClicks::showProjectMenu(AppState& state, const ProjectFolder& project, PointF point) {
    select(state, project);
    state.setOverlay(
        Overlay{Overlay::ContextMenu{.target = MenuTarget::project(project), .location = MenuPoint{point.x, point.y}}});
}

void RowClicks::showActionsMenu(AppState& state, const ProjectFolder& project, const RectF& button, double uiScale) {
    showProjectMenu(state, project, PointF{button.maxX() - 240 * uiScale, button.maxY() + 4});
}

void RowClicks::chooseIcon(AppState& state, const ProjectFolder& project) {
    select(state, project);
    state.setOverlay(Overlay{Overlay::IconPicker{.target = IconTarget::project(project)}});
}

}  // namespace stackyard
