/*
 * Answers the view's questions about overlays from the state, and passes dropped folders back to
 * it. A confirm overlay becomes a Confirmation holding finished texts and a function; the trashing
 * or removal is called only inside that function, on the state passed to it then. No data is kept
 * here between calls.
 */
#include "launcher/RootOverlays.hpp"

#include "core/DisplayText.hpp"
#include "core/Paths.hpp"
#include "state/AppState.hpp"
#include "state/UriList.hpp"

namespace stackyard {

std::optional<Overlay> RootOverlays::sheetOverlay(const std::optional<Overlay>& overlay) {
    // Exclusion by list: an overlay kind not named here counts as a sheet, so a new one drawn in
    // the panel has to be added.
    if (!overlay || overlay->as<Overlay::IconPicker>() || overlay->as<Overlay::ContextMenu>() ||
        overlay->as<Overlay::CommandPalette>())
        return std::nullopt;
    return overlay;
}

std::optional<Confirmation> RootOverlays::confirmation(AppState& state, const Overlay& overlay) {
    if (const auto* trash = overlay.as<Overlay::ConfirmTrash>()) {
        // A copy, which the function below captures in turn, so that it does not depend on the
        // overlay still existing when it runs.
        const ProjectFolder project = trash->folder;
        return Confirmation{
            .title = "Move to Trash?",
            .message = displayText(project.folderName) + " will move to the Trash. You can put it back from there.",
            .confirmLabel = "Move to Trash",
            .confirm = [project](AppState& s) { s.trashProject(project); },
        };
    }
    if (const auto* remove = overlay.as<Overlay::ConfirmRemoveRoot>()) {
        const std::string id = remove->rootID;
        const auto location = state.root(id);
        return Confirmation{
            .title = "Remove location?",
            .message = "Removes " + displayText(location ? location->name : id) +
                       " from Stackyard. The folder and its projects stay on disk, untouched.",
            .confirmLabel = "Remove Location",
            .confirm = [id](AppState& s) { s.removeRoot(id); },
        };
    }
    if (const auto* remove = overlay.as<Overlay::ConfirmRemoveIndividualFolder>()) {
        const std::string id = remove->folderID;
        std::string name = "this folder";
        if (const auto entry = state.individualFolder(id)) {
            // Trailing slashes go first so that the last component is a name: "/srv/work//"
            // becomes "/srv/work" and then "work". The size check keeps the root folder as "/",
            // which is shown whole.
            std::string path = expandingTilde(entry->path);
            while (path.size() > 1 && path.back() == '/') path.pop_back();
            name = path == "/" ? path : lastPathComponent(path);
        }
        return Confirmation{
            .title = "Remove from Stackyard?",
            .message =
                "Removes " + displayText(name) + " from Stackyard. The folder and everything in it stay on disk.",
            .confirmLabel = "Remove from Stackyard",
            .confirm = [id](AppState& s) { s.removeIndividualFolder(id); },
        };
    }
    return std::nullopt;
}

bool RootOverlays::showsOpenLadder(const AppState& state) {
    // Any overlay hides the ladder, including the three that sheetOverlay() leaves out.
    return state.focusedPanel() == FocusPanel::open && !state.overlay() && state.selectedProject().has_value();
}

bool RootOverlays::handleFolderDrop(AppState& state, std::string_view uriList) {
    std::vector<std::string> urls;
    for (const auto& path : localPathsFromUriList(uriList))
        if (auto url = fileURLFromLocalPath(path); !url.empty()) urls.push_back(std::move(url));
    // Paths that give no URL were skipped above, so a mixed drop is accepted with the folders that
    // remain; only a drop that yields none is refused.
    if (urls.empty()) return false;
    state.addDroppedFolders(urls);
    return true;
}

}  // namespace stackyard
