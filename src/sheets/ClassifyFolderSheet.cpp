/*
 * Supplies the texts and actions for deciding what to do with an offered folder. It keeps only the
 * candidate and the name taken from its path; each action passes its result to the AppState it is
 * given. Names go through displayText() as each text is built, so folderName_ itself stays as it
 * was read.
 */
#include "sheets/ClassifyFolderSheet.hpp"

#include "core/DisplayText.hpp"
#include "core/Paths.hpp"
#include "state/AppState.hpp"

namespace stackyard {

ClassifyFolderSheet::ClassifyFolderSheet(FolderCandidate candidate)
    : candidate_(std::move(candidate)), folderName_(lastPathComponent(expandingTilde(candidate_.path))) {}

std::string ClassifyFolderSheet::heading() const {
    return "Add \u201c" + displayText(folderName_) + "\u201d to Stackyard";
}

ClassifyFolderChoice ClassifyFolderSheet::addJustThisFolderChoice() const {
    return {.symbol = "folder",
            .highlighted = true,
            .title = "Add just this folder",
            .detail = "Open " + displayText(folderName_) + " as one project. No neighboring folders are added."};
}

ClassifyFolderChoice ClassifyFolderSheet::useAsLocationChoice() const {
    return {
        .symbol = "square.grid.2x2",
        .highlighted = false,
        .title = "Use as a location",
        .detail = "Show the folders inside " + displayText(folderName_) + " as projects and use it for new projects."};
}

void ClassifyFolderSheet::addJustThisFolder(AppState& state) const {
    state.addFolder(candidate_.path, candidate_.bookmark, true);
}

void ClassifyFolderSheet::useAsLocation(AppState& state) const {
    state.setOverlay(Overlay{Overlay::AddRootFromFolder{candidate_}});
}

void ClassifyFolderSheet::cancel(AppState& state) { state.setOverlay(std::nullopt); }

}  // namespace stackyard
