// The folders the launcher knows: saving, removing and reordering locations, and adding,
// classifying, reconnecting and removing individual folders. A folder offered to the launcher
// is a location, a project a location already lists, an individual folder already kept, or
// new; each answer leads the launcher to a different view and message. Folders on disk are
// never touched here, only config.json and recents.json.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include <unistd.h>

#include "core/Paths.hpp"
#include "state/AppState.hpp"
#include "state/LookupPass.hpp"
#include "state/UriList.hpp"

namespace stackyard {

namespace {

constexpr std::string_view locationRemovedMessage = "Location removed \u2014 folder untouched";
constexpr std::string_view folderUnavailableMessage = "Folder is unavailable";
constexpr std::string_view alreadyLocationMessage = "Already a location";
constexpr std::string_view alreadyAvailableMessage = "Already available through ";
constexpr std::string_view folderAddedMessage = "Folder added";
constexpr std::string_view alreadyKeptMessage = "Already in Stackyard";
constexpr std::string_view dropNoAccessMessage =
    "Stackyard couldn't get access to that folder \u2014 use Add folder\u2026";
constexpr std::string_view dropNotFolderMessage = "Drop a folder to add it";
constexpr std::string_view noneDroppedMessage = "No new folders added";
constexpr std::string_view reconnectTakenMessage = "That folder is already in Stackyard";
constexpr std::string_view reconnectedMessage = "Folder reconnected";
constexpr std::string_view folderRemovedMessage = "Removed from Stackyard \u2014 folder untouched";

// Why a dropped item was not taken; only the first one's reason is told.
enum class SkipReason { notFile, notFolder, noAccess };

// Whether this process may list the folder. Linux keeps no bookmarks: what the process may
// read is all the access there is.
bool canList(const std::string& folder) { return ::access(folder.c_str(), R_OK | X_OK) == 0; }

// The chooser set up at a folder the person named: opened in its parent, the folder itself
// preselected (hidden names shown when it is hidden).
FolderChooserOptions chooserAt(const std::string& storedPath, std::string prompt, std::string message) {
    const std::string expanded = expandingTilde(storedPath);
    const std::string name = lastPathComponent(expanded);
    return {.prompt = std::move(prompt),
            .message = std::move(message),
            .directory = parentPath(expanded),
            .selectedName = name,
            .showsHiddenFiles = name.starts_with('.')};
}

// Gives the kept individual folder its new bookmark.
void setBookmark(ConfigStore::ConfigFile& c, const std::string& id, const std::optional<std::string>& bookmark) {
    const auto entry = std::ranges::find(c.individualFolders, id, &IndividualFolderConfig::id);
    if (entry != c.individualFolders.end()) entry->bookmark = bookmark;
}

// What a drop changes in the kept individual folders: the folders kept anew, and the new
// bookmarks of folders kept (before or anew).
struct DroppedFolderChanges {
    std::unordered_map<std::string, std::string> keptIDs;  // resolved path -> entry id
    std::vector<IndividualFolderConfig> added;
    std::unordered_map<std::string, std::string> bookmarks;  // entry id -> its new bookmark

    bool empty() const { return added.empty() && bookmarks.empty(); }

    void keep(const std::string& resolved, const std::string& expanded, const std::optional<std::string>& bookmark) {
        const auto [kept, isNew] = keptIDs.emplace(resolved, std::string());
        if (isNew) {
            kept->second = makeUuid();
            added.push_back({.id = kept->second, .path = abbreviatingTilde(expanded)});
        }
        if (bookmark) bookmarks[kept->second] = *bookmark;
    }

    void applyTo(ConfigStore::ConfigFile& c) const {
        c.individualFolders.insert(c.individualFolders.end(), added.begin(), added.end());
        for (auto& entry : c.individualFolders)
            if (const auto bookmark = bookmarks.find(entry.id); bookmark != bookmarks.end())
                entry.bookmark = bookmark->second;
    }

    // The folders kept before whose access ends, to start again with the new bookmark.
    std::vector<std::string> rebookmarkedIDs() const {
        std::unordered_set<std::string> addedIDs;
        for (const auto& entry : added) addedIDs.insert(entry.id);
        std::vector<std::string> ids;
        for (const auto& [id, bookmark] : bookmarks)
            if (!addedIDs.count(id)) ids.push_back(id);
        return ids;
    }

    // The folders whose access starts.
    std::unordered_set<std::string> changedIDs() const {
        std::unordered_set<std::string> ids;
        for (const auto& entry : added) ids.insert(entry.id);
        for (const auto& [id, bookmark] : bookmarks) ids.insert(id);
        return ids;
    }
};

// The view a drop leads to: a location's list, or a project selected among all projects.
struct ShownDrop {
    std::optional<std::string> locationID;
    std::string path;
    std::optional<std::string> rootID;
    bool added = false;
};

}  // namespace

// ----- Locations -----

void AppState::saveRoot(const RootConfig& location) {
    const auto entry = std::find_if(config_.roots.begin(), config_.roots.end(),
                                    [&](const RootConfig& r) { return r.id == location.id; });
    editConfig([&](ConfigFile& c) {
        if (entry == config_.roots.end()) {
            c.roots.push_back(location);
        } else {
            *entry = location;  // keeps its place in the list
        }
    });
    endFolderAccess(rootAccessKey(location.id));
    startRootAccess(location);
    saveConfig();
}

void AppState::removeRoot(const std::string& id) {
    const bool known = root(id).has_value();
    if (known)
        editConfig([&](ConfigFile& c) { std::erase_if(c.roots, [&](const RootConfig& r) { return r.id == id; }); });
    endFolderAccess(rootAccessKey(id));
    if (scope_.rootID == id) setScope(Scope::all());
    if (!known) {
        // Already gone (removed from elsewhere while the confirmation was open): nothing to
        // save or announce; only a confirmation still naming it is closed.
        if (const auto* confirmation = overlay_ ? overlay_->as<Overlay::ConfirmRemoveRoot>() : nullptr;
            confirmation && confirmation->rootID == id)
            setOverlay(std::nullopt);
        return;
    }
    saveConfig();
    showFeedback(Feedback::Kind::success, std::string(locationRemovedMessage));
    setOverlay(std::nullopt);
}

void AppState::moveRoot(const std::string& id, int offset) {
    const auto entry =
        std::find_if(config_.roots.begin(), config_.roots.end(), [&](const RootConfig& r) { return r.id == id; });
    if (entry == config_.roots.end()) return;
    const auto index = static_cast<long>(entry - config_.roots.begin());
    const long target = index + offset;
    if (target < 0 || target >= static_cast<long>(config_.roots.size())) return;
    editConfig([&](ConfigFile& c) {
        std::swap(c.roots[static_cast<std::size_t>(index)], c.roots[static_cast<std::size_t>(target)]);
    });
    saveConfig();
}

// ----- Individual folders -----

void AppState::chooseFolderThen(const FolderChooserOptions& options,
                                std::function<void(AppState&, const std::string&)> use) {
    std::weak_ptr<AppState*> alive = lifetime_;
    services_.folderChooser.chooseFolder(options, [alive, use = std::move(use)](std::optional<std::string> chosen) {
        const auto state = alive.lock();
        if (state && chosen) use(**state, *chosen);
    });
}

void AppState::chooseIndividualFolder() {
    chooseFolderThen({.prompt = "Add Folder", .message = "Choose one folder to keep as a project in Stackyard."},
                     [](AppState& state, const std::string& chosen) {
                         const auto bookmark = state.services_.folderAccess.makeBookmark(chosen);
                         state.addFolder(abbreviatingTilde(standardizedPath(chosen)), bookmark, true);
                     });
}

std::optional<ProjectFolder> AppState::addFolder(const std::string& path, const std::optional<std::string>& bookmark,
                                                 bool announce) {
    const std::string expanded = expandingTilde(path);
    // A relative path would name a different folder depending on where the app was started.
    if (!expanded.starts_with('/') || !ProjectScanner::isFolder(expanded)) {
        if (announce) showFeedback(Feedback::Kind::error, std::string(folderUnavailableMessage));
        return std::nullopt;
    }
    if (const auto location = locationAt(expanded)) {
        showLocation(location->id);
        if (announce) showFeedback(Feedback::Kind::success, std::string(alreadyLocationMessage));
        return std::nullopt;
    }

    if (const auto lister = rootListingFolder(expanded))
        if (auto project = makeProjectFolder(expanded, lister->id)) {
            showProject(*project, false);
            if (announce)
                showFeedback(Feedback::Kind::success, std::string(alreadyAvailableMessage) + lister->displayName());
            return project;
        }

    if (const auto keptID = keptFolderID(expanded)) {
        if (bookmark) {
            editConfig([&](ConfigFile& c) { setBookmark(c, *keptID, bookmark); });
            endFolderAccess(folderAccessKey(*keptID));
            startFolderAccess(*individualFolder(keptID));
            writeConfigFile();
        }
    } else {
        const IndividualFolderConfig entry{.id = makeUuid(), .path = abbreviatingTilde(expanded), .bookmark = bookmark};
        editConfig([&](ConfigFile& c) { c.individualFolders.push_back(entry); });
        startFolderAccess(entry);
        writeConfigFile();
    }

    auto project = makeProjectFolder(expanded, std::nullopt);
    if (!project) return std::nullopt;  // gone again since the check; the entry stays
    showProject(*project, true);
    if (announce) showFeedback(Feedback::Kind::success, std::string(folderAddedMessage));
    return project;
}

void AppState::confirmFolderAccess(const std::string& path) {
    chooseFolderThen(chooserAt(path, "Choose Folder", "Confirm this folder so Stackyard can keep access to it."),
                     [](AppState& state, const std::string& chosen) {
                         const auto bookmark = state.services_.folderAccess.makeBookmark(chosen);
                         state.classifyFolder(abbreviatingTilde(standardizedPath(chosen)), bookmark);
                     });
}

void AppState::classifyFolder(const std::string& path, const std::optional<std::string>& bookmark) {
    const std::string expanded = expandingTilde(path);
    if (const auto location = locationAt(expanded)) {
        showLocation(location->id);
        showFeedback(Feedback::Kind::success, std::string(alreadyLocationMessage));
        return;
    }

    if (keptFolderID(expanded))
        if (auto project = projectFolderForPath(expanded)) {
            showProject(*project, false);
            showFeedback(Feedback::Kind::success, std::string(alreadyKeptMessage));
            return;
        }

    if (const auto lister = rootListingFolder(expanded))
        if (auto project = makeProjectFolder(expanded, lister->id)) {
            showProject(*project, false);
            showFeedback(Feedback::Kind::success, std::string(alreadyAvailableMessage) + lister->displayName());
            return;
        }

    setOverlay(Overlay{Overlay::ClassifyFolder{FolderCandidate{.path = path, .bookmark = bookmark}}});
}

void AppState::addDroppedFolders(const std::vector<std::string>& urls) {
    std::vector<FolderCandidate> candidates;
    std::optional<SkipReason> firstSkip;
    const auto skip = [&](SkipReason reason) {
        if (!firstSkip) firstSkip = reason;
    };
    for (const auto& url : urls) {
        // One URL is a list of one: decoded the way every drop is, local files only.
        const auto paths = localPathsFromUriList(url);
        const auto path = paths.size() == 1 ? std::optional(standardizedPath(paths.front())) : std::nullopt;
        if (!path) {
            skip(SkipReason::notFile);
        } else if (!ProjectScanner::isFolder(*path)) {
            skip(SkipReason::notFolder);
        } else if (!canList(*path)) {
            skip(SkipReason::noAccess);
        } else {
            // No bookmark is no failure: a platform that keeps none makes none.
            candidates.push_back(
                {.path = abbreviatingTilde(*path), .bookmark = services_.folderAccess.makeBookmark(*path)});
        }
    }

    if (candidates.empty()) {
        showFeedback(Feedback::Kind::error,
                     std::string(firstSkip == SkipReason::noAccess ? dropNoAccessMessage : dropNotFolderMessage));
        return;
    }
    if (candidates.size() == 1) {
        classifyFolder(candidates.front().path, candidates.front().bookmark);
        return;
    }
    const std::size_t added = addDroppedFolderCandidates(candidates);
    const std::string message = added == 0   ? std::string(noneDroppedMessage)
                                : added == 1 ? std::string("1 folder added")
                                             : std::to_string(added) + " folders added";
    showFeedback(Feedback::Kind::success, message);
}

std::size_t AppState::addDroppedFolderCandidates(const std::vector<FolderCandidate>& candidates) {
    // What addFolder does for one folder, for many at once: a thousand folders dropped together
    // are one edit, one write of config.json and one rebuild of the list, not one per folder.
    PassScope scope(*this);
    DroppedFolderChanges changes;
    for (const auto& entry : config_.individualFolders) changes.keptIDs.emplace(canonicalPath(entry.path), entry.id);
    // The launcher goes to the last folder offered, as it would after adding them one by one.
    std::optional<ShownDrop> shown;
    for (const auto& candidate : candidates) {
        const std::string expanded = expandingTilde(candidate.path);
        if (!expanded.starts_with('/') || !ProjectScanner::isFolder(expanded)) continue;
        if (const auto location = locationAt(expanded)) {
            shown = ShownDrop{.locationID = location->id};
        } else if (const auto lister = rootListingFolder(expanded)) {
            shown = ShownDrop{.path = expanded, .rootID = lister->id};
        } else {
            changes.keep(canonicalPath(expanded), expanded, candidate.bookmark);
            shown = ShownDrop{.path = expanded, .added = true};
        }
    }

    if (!changes.empty()) {
        editConfig([&](ConfigFile& c) { changes.applyTo(c); });
        for (const auto& id : changes.rebookmarkedIDs()) endFolderAccess(folderAccessKey(id));
        const std::unordered_set<std::string> started = changes.changedIDs();
        for (const auto& entry : config_.individualFolders)
            if (started.count(entry.id)) startFolderAccess(entry);
        writeConfigFile();
    }

    if (!shown) return changes.added.size();
    if (shown->locationID) {
        showLocation(*shown->locationID);
    } else if (auto project = makeProjectFolder(shown->path, shown->rootID)) {
        showProject(*project, shown->added);
    }
    return changes.added.size();
}

void AppState::reconnectFolder(const std::string& id) {
    const auto entry = individualFolder(id);
    if (!entry) return;
    chooseFolderThen(chooserAt(entry->path, "Reconnect", "Choose the folder that should replace " + entry->path + "."),
                     [id](AppState& state, const std::string& chosen) { state.reconnectFolderTo(id, chosen); });
}

void AppState::reconnectFolderTo(const std::string& id, const std::string& chosen) {
    // The folders may have changed while the dialog was open: find the entry again and judge
    // the choice against the folders kept now.
    const auto current = std::find_if(config_.individualFolders.begin(), config_.individualFolders.end(),
                                      [&](const IndividualFolderConfig& e) { return e.id == id; });
    if (current == config_.individualFolders.end()) return;
    const auto index = static_cast<std::size_t>(current - config_.individualFolders.begin());
    const std::string oldPath = current->path;
    const std::string newPath = abbreviatingTilde(chosen);
    if (keptFolderID(newPath, id)) {
        showFeedback(Feedback::Kind::error, std::string(reconnectTakenMessage));
        return;
    }

    const auto bookmark = services_.folderAccess.makeBookmark(chosen);
    editConfig([&](ConfigFile& c) {
        c.individualFolders[index].path = newPath;
        c.individualFolders[index].bookmark = bookmark;
    });
    relocateProjectReferences(oldPath, newPath);
    endFolderAccess(folderAccessKey(id));
    startFolderAccess(config_.individualFolders[index]);
    writeConfigFile();
    saveRecents();
    rebuildItems(true);
    showFeedback(Feedback::Kind::success, std::string(reconnectedMessage));
}

void AppState::removeIndividualFolder(const std::string& id) {
    const auto entry = individualFolder(id);
    if (!entry) return;
    editConfig([&](ConfigFile& c) {
        std::erase_if(c.individualFolders, [&](const IndividualFolderConfig& e) { return e.id == id; });
    });
    endFolderAccess(folderAccessKey(id));
    {
        PassScope scope(*this);
        const std::string identity = canonicalPath(entry->path);
        editRecents([&](RecentsFile& recents) {
            std::erase_if(recents.recents, [&](const RecentEntry& e) { return canonicalPath(e.path) == identity; });
            std::erase_if(recents.overrides, [&](const auto& item) { return canonicalPath(item.first) == identity; });
        });
    }
    writeConfigFile();
    saveRecents();
    rebuildItems(true);
    scrollSelectionIntoView_ = true;
    setSelectionID(firstSelectableItemID());
    setOverlay(std::nullopt);
    showFeedback(Feedback::Kind::success, std::string(folderRemovedMessage));
}

// ----- Finding and showing a folder -----

std::optional<RootConfig> AppState::locationAt(const std::string& path) {
    PassScope scope(*this);
    const std::string identity = canonicalPath(path);
    for (const auto& location : config_.roots)
        if (canonicalPath(location.rootDir) == identity) return location;
    return std::nullopt;
}

std::optional<std::string> AppState::keptFolderID(const std::string& path, const std::string& exceptID) {
    PassScope scope(*this);
    const std::string identity = canonicalPath(path);
    for (const auto& entry : config_.individualFolders)
        if (entry.id != exceptID && canonicalPath(entry.path) == identity) return entry.id;
    return std::nullopt;
}

void AppState::showLocation(const std::string& rootID) {
    setBrowseStack({});
    setScope(Scope::root(rootID));
    scrollSelectionIntoView_ = true;
    setSelectionID(firstSelectableItemID());
}

void AppState::showProject(const ProjectFolder& project, bool added) {
    setQuery("");
    setBrowseStack({});
    setScope(Scope::all());
    rebuildItems(added);
    setSelectionID(listedRowID(project));
    setFocusedPanel(FocusPanel::projects);
    if (added) setOverlay(std::nullopt);
}

std::string AppState::listedRowID(const ProjectFolder& project) {
    // The list shows each folder once, under the path it was found by, which may be another
    // spelling of this one (a link, or "~" against an absolute path).
    for (const auto& item : cachedItems())
        if (const ProjectFolder* folder = item.project(); folder && folder->absolutePath == project.absolutePath)
            return item.id();
    PassScope scope(*this);
    const std::string identity = canonicalPath(project.absolutePath);
    for (const auto& item : cachedItems())
        if (const ProjectFolder* folder = item.project(); folder && canonicalPath(folder->absolutePath) == identity)
            return item.id();
    return project.absolutePath;
}

}  // namespace stackyard
