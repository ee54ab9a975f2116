// TEMPORARY: simple stand-ins for launcher-state operations that are being written on other
// branches, so the bridge's tests link until those land. Removed at the merge.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/Paths.hpp"
#include "state/AppState.hpp"

namespace stackyard {

// A location whose id is already known is replaced where it stands and keeps its place in the
// list; a new id goes to the end. Saving the same location twice therefore adds no second entry.
void AppState::saveRoot(const RootConfig& location) {
    editConfig([&](ConfigFile& c) {
        for (auto& existing : c.roots)
            if (existing.id == location.id) {
                existing = location;
                // Leaves the lambda alone: saveConfig() below still runs after a replacement.
                return;
            }
        c.roots.push_back(location);
    });
    saveConfig();
}

void AppState::removeRoot(const std::string& id) {
    editConfig([&](ConfigFile& c) { std::erase_if(c.roots, [&](const RootConfig& r) { return r.id == id; }); });
    saveConfig();
    showFeedback(Feedback::Kind::success, "Location removed \u2014 folder untouched");
}

std::optional<ProjectFolder> AppState::addFolder(const std::string& path, const std::optional<std::string>& bookmark,
                                                 bool) {
    const auto folder = makeProjectFolder(expandingTilde(path), std::nullopt);
    if (!folder) {
        showFeedback(Feedback::Kind::error, "Folder is unavailable");
        return std::nullopt;
    }
    // Both paths are compared in canonical form, not as they were typed. Either refusal returns
    // before the config is edited or saved.
    for (const auto& r : config_.roots)
        if (canonicalPath(r.rootDir) == canonicalPath(path)) {
            showFeedback(Feedback::Kind::error, "Already a location");
            return std::nullopt;
        }
    editConfig([&](ConfigFile& c) {
        // Expanding first and then abbreviating gives one stored form: a folder under the home
        // folder is kept with its tilde, whichever way it was typed.
        c.individualFolders.push_back({.id = makeUuid(), .path = abbreviatingTilde(expandingTilde(path)), .bookmark = bookmark});
    });
    saveConfig();
    showFeedback(Feedback::Kind::success, "Folder added");
    return folder;
}

void AppState::removeIndividualFolder(const std::string& id) {
    editConfig([&](ConfigFile& c) {
        std::erase_if(c.individualFolders, [&](const IndividualFolderConfig& f) { return f.id == id; });
    });
    saveConfig();
    showFeedback(Feedback::Kind::success, "Removed from Stackyard \u2014 folder untouched");
}

}  // namespace stackyard
