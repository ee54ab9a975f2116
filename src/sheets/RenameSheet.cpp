/*
 * Passes the typed name to the launcher state, then reads the state's overlay to learn the
 * outcome.
 */
#include "sheets/RenameSheet.hpp"

#include "state/AppState.hpp"

namespace stackyard {

RenameSheet::RenameSheet(ProjectFolder project) : project_(std::move(project)) {}

bool RenameSheet::submitRename(AppState& state) const {
    state.renameProject(project_, newName_);
    const auto& overlay = state.overlay();
    const auto* rename = overlay ? std::get_if<Overlay::Rename>(&overlay->value) : nullptr;
    // False when another overlay, or another folder's rename, has replaced this one.
    return rename && rename->folder == project_;
}

void RenameSheet::cancel(AppState& state) { state.setOverlay(std::nullopt); }

}  // namespace stackyard
