// Writing the configuration and recents, the versions seen, the interface zoom, access to the
// folders the person chose, and the feedback toast with its timer.
#include <algorithm>

#include "core/FolderNaming.hpp"
#include "core/Paths.hpp"
#include "state/AppState.hpp"
#include "state/LookupPass.hpp"

namespace stackyard {

std::string AppState::rootAccessKey(const std::string& id) { return "root:" + id; }
std::string AppState::folderAccessKey(const std::string& id) { return "folder:" + id; }

void AppState::endFolderAccess(const std::string& key) {
    const auto it = securityScopedURLs_.find(key);
    if (it == securityScopedURLs_.end()) return;
    services_.folderAccess.stopAccessing(it->second);
    securityScopedURLs_.erase(it);
}

bool AppState::writeConfigFile() { return reportIfUnsaved("config.json", store_.saveConfig(config_)); }

bool AppState::saveConfig() {
    const bool written = writeConfigFile();
    rebuildItems(true);
    return written;
}

bool AppState::saveRecents() { return reportIfUnsaved("recents.json", store_.saveRecents(recentsFile_)); }

bool AppState::reportIfUnsaved(const std::string& fileName, std::error_code error) {
    if (!error) return true;
    // The change stays in memory; the person is told once the operation has shown its own
    // outcome, so that this toast is the one left standing.
    if (unsavedReport_.empty()) {
        std::weak_ptr<AppState*> alive = lifetime_;
        services_.scheduler.post([alive] {
            auto state = alive.lock();
            if (!state) return;
            AppState& self = **state;
            const std::string message = std::move(self.unsavedReport_);
            self.unsavedReport_.clear();
            self.showFeedback(Feedback::Kind::error, message);
        });
    }
    unsavedReport_ = "Couldn't save " + fileName + ": " + error.message();
    failedWrites_ = {.count = failedWrites_.count + 1, .lastMessage = unsavedReport_};
    return false;
}

void AppState::recordSeenVersion(const AppVersion& version, bool markTourSeen) {
    const std::string running = version.description();
    bool changed = false;
    ConfigFile updated = config_;
    if (updated.lastLaunchedVersion != running) {
        updated.lastLaunchedVersion = running;
        changed = true;
    }
    if (markTourSeen && updated.tourSeenVersion != currentTourVersion) {
        updated.tourSeenVersion = currentTourVersion;
        changed = true;
    }
    if (!changed) return;
    setConfig(std::move(updated));
    writeConfigFile();
}

// ----- Folder access -----

void AppState::restoreFolderAccess() {
    const auto roots = config_.roots;
    for (const auto& location : roots) startRootAccess(location);
    const auto folders = config_.individualFolders;
    for (const auto& folder : folders) startFolderAccess(folder);
}

void AppState::startRootAccess(const RootConfig& location) {
    const std::string key = rootAccessKey(location.id);
    if (securityScopedURLs_.count(key) || !location.bookmark) return;
    const auto folder = services_.folderAccess.resolveBookmark(*location.bookmark, expandingTilde(location.rootDir));
    if (!folder) return;
    if (services_.folderAccess.startAccessing(*folder)) securityScopedURLs_[key] = *folder;
}

void AppState::startFolderAccess(const IndividualFolderConfig& folder) {
    const std::string key = folderAccessKey(folder.id);
    if (securityScopedURLs_.count(key) || !folder.bookmark) return;
    const auto resolved = services_.folderAccess.resolveBookmark(*folder.bookmark, expandingTilde(folder.path));
    if (!resolved) return;
    if (services_.folderAccess.startAccessing(*resolved)) securityScopedURLs_[key] = *resolved;

    const auto entry = std::find_if(config_.individualFolders.begin(), config_.individualFolders.end(),
                                    [&](const IndividualFolderConfig& e) { return e.id == folder.id; });
    if (entry == config_.individualFolders.end()) return;
    const std::string stored = entry->path;
    const std::string now = abbreviatingTilde(*resolved);
    // The bookmark leads elsewhere while the stored folder is gone: the folder was moved or
    // renamed while the app was not running, so its entry, recents and icon follow it.
    if (stored == now || ProjectScanner::isFolder(expandingTilde(stored))) return;
    const auto index = static_cast<std::size_t>(entry - config_.individualFolders.begin());
    editConfig([&](ConfigFile& c) { c.individualFolders[index].path = now; });
    relocateProjectReferences(stored, now);
    writeConfigFile();
    saveRecents();
}

void AppState::relocateProjectReferences(const std::string& from, const std::string& to) {
    PassScope scope(*this);
    const std::string old = canonicalPath(from);
    const std::string target = expandingTilde(to);
    const std::string name = undatedTitle(lastPathComponent(target));
    editRecents([&](RecentsFile& recents) {
        for (auto& entry : recents.recents)
            if (canonicalPath(entry.path) == old) {
                entry.path = abbreviatingTilde(target);
                entry.projectName = name;
            }
        std::optional<ProjectOverride> moved;
        for (auto it = recents.overrides.begin(); it != recents.overrides.end();) {
            if (canonicalPath(it->first) == old) {
                if (!moved) moved = it->second;
                it = recents.overrides.erase(it);
            } else {
                ++it;
            }
        }
        if (moved) recents.overrides[target] = *moved;
    });
}

void AppState::requestRootAccess(const std::string& rootID) {
    const auto location = root(rootID);
    if (!location) return;
    chooseFolderThen(
        {
            .prompt = "Grant Access",
            .message =
                "Stackyard can't read " + location->rootDir + ". Choose it again, or the folder where it lives now.",
            .directory = expandingTilde(location->rootDir),
            .canCreateDirectories = true,
        },
        [rootID](AppState& state, const std::string& chosen) { state.grantRootAccess(rootID, chosen); });
}

void AppState::grantRootAccess(const std::string& rootID, const std::string& chosen) {
    // The person or the mailbox may have changed the locations while the dialog was open.
    const auto entry =
        std::find_if(config_.roots.begin(), config_.roots.end(), [&](const RootConfig& r) { return r.id == rootID; });
    if (entry == config_.roots.end()) return;
    const auto index = static_cast<std::size_t>(entry - config_.roots.begin());
    const bool moved = chosen != expandingTilde(entry->rootDir);
    const auto bookmark = services_.folderAccess.makeBookmark(chosen);
    editConfig([&](ConfigFile& c) {
        RootConfig& r = c.roots[index];
        if (moved) r.rootDir = abbreviatingTilde(chosen);
        // Where no bookmark can be made, a stored one is kept while it still names this folder.
        if (bookmark || moved) r.bookmark = bookmark;
    });
    saveConfig();
    endFolderAccess(rootAccessKey(rootID));
    startRootAccess(config_.roots[index]);
    rebuildItems(true);
    showFeedback(Feedback::Kind::success, "Access granted");
}

// ----- Feedback -----

void AppState::showFeedback(Feedback::Kind kind, const std::string& message) {
    assign(StateField::feedback, feedback_,
           std::optional(kind == Feedback::Kind::success ? Feedback::success(message) : Feedback::error(message)));
    feedbackTask_.cancel();
    std::weak_ptr<AppState*> alive = lifetime_;
    feedbackTask_ = services_.scheduler.after(feedbackDuration, [alive] {
        if (auto state = alive.lock())
            (*state)->assign(StateField::feedback, (*state)->feedback_, std::optional<Feedback>());
    });
}

}  // namespace stackyard
