/*
 * Turns the configured roots and individual folders into rows for the settings window and hands
 * the user's actions on them to the app state. Rows are built afresh from the configuration at
 * each call, so a row held across a change is an old copy. Removal takes two steps: a folder is
 * first held as pending, and confirming then removes it by its ID.
 */
#include "settings/LocationSettings.hpp"

#include "core/DisplayText.hpp"
#include "core/Paths.hpp"
#include "state/AppState.hpp"

namespace stackyard {

std::vector<FolderMenuEntry> FolderRow::menu() const {
    using E = FolderMenuEntry;
    // Open and reveal are left out for an unavailable folder, while reconnect and remove stay, as
    // they need just the folder's ID.
    if (unavailable()) return {E::reconnect, E::divider, E::remove};
    return {E::open, E::reveal, E::reconnect, E::divider, E::remove};
}

std::vector<LocationRow> LocationSettings::locationRows() const {
    const auto& roots = state_.config().roots;
    std::vector<LocationRow> rows;
    // The first row cannot move up nor the last down: three roots give down only, both, up only,
    // and a single root gives neither. Writing i + 1 < size avoids subtracting from an unsigned
    // size.
    for (std::size_t i = 0; i < roots.size(); ++i)
        rows.push_back({.location = roots[i], .upEnabled = i > 0, .downEnabled = i + 1 < roots.size()});
    return rows;
}

std::vector<FolderRow> LocationSettings::folderRows() const {
    std::vector<FolderRow> rows;
    for (const auto& folder : state_.config().individualFolders) {
        // The title and the project use the expanded path, while the row's folder keeps the path
        // as it is stored.
        const std::string expanded = expandingTilde(folder.path);
        rows.push_back({.folder = folder,
                        .title = lastPathComponent(expanded),
                        .project = state_.makeProjectFolder(expanded, std::nullopt)});
    }
    return rows;
}

std::string LocationSettings::menuTitle(FolderMenuEntry entry) {
    switch (entry) {
        case FolderMenuEntry::open: return "Open";
        case FolderMenuEntry::reveal: return "Show in File Manager";
        case FolderMenuEntry::reconnect: return "Reconnect…";
        case FolderMenuEntry::divider: return "";
        case FolderMenuEntry::remove: return "Remove from Stackyard…";
    }
    // Reached only by a value outside the enumeration; without a default case, compilers can warn
    // when a new entry has no title.
    return "";
}

std::string LocationSettings::removeMessage(const IndividualFolderConfig& folder) {
    return "The folder " + displayText(folder.path) + " and everything in it stay on disk.";
}

void LocationSettings::moveLocation(const std::string& rootID, int offset) { state_.moveRoot(rootID, offset); }

void LocationSettings::addFolder() { state_.chooseIndividualFolder(); }

void LocationSettings::open(const FolderRow& row) {
    if (!row.project) return;
    // Looks up the opener for a press without modifiers; when there is none, nothing is opened.
    if (const auto opener = state_.ladderEntry(KeyCombo::none(), row.project))
        state_.openProject(*row.project, *opener);
}

void LocationSettings::reveal(const FolderRow& row) {
    if (row.project) state_.revealInFinder(*row.project);
}

void LocationSettings::reconnect(const FolderRow& row) { state_.reconnectFolder(row.folder.id); }

void LocationSettings::confirmRemove() {
    // The pending folder is cleared either way, so a second confirmation does nothing.
    if (removing_) state_.removeIndividualFolder(removing_->id);
    removing_.reset();
}

}  // namespace stackyard
