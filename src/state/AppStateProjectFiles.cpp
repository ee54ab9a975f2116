// What changes a project folder on disk or what the launcher keeps about it: moving it to the
// Trash, renaming it, giving it a git repository, and its icon and colour. Each keeps
// config.json, recents.json and the folder access in step with the change.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>
#include <system_error>

#include <fcntl.h>

#include "core/FolderNaming.hpp"
#include "core/GitRepository.hpp"
#include "core/Paths.hpp"
#include "core/Scaffolder.hpp"
#include "core/TemplateStore.hpp"
#include "state/AppState.hpp"
#include "state/LookupPass.hpp"
#include "state/Overloaded.hpp"

namespace stackyard {

namespace {

constexpr const char* kUnacceptableName =
    "A folder name can't be empty, start with \".\", or contain \"/\" or control characters.";

// Renames `from` to `to` unless something is at `to`; never replaces what is there, even when
// it appears between a check and the move.
std::error_code renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    const int error = errno;
    if (error != EINVAL && error != ENOSYS) return {error, std::generic_category()};
    // A file system that does not take the flag: the narrow window of check-then-rename.
    if (itemExists(to)) return std::make_error_code(std::errc::file_exists);
    if (::rename(from.c_str(), to.c_str()) == 0) return {};
    return {errno, std::generic_category()};
}

}  // namespace

// ----- Trash -----

void AppState::trashProject(const ProjectFolder& project) {
    // What names this folder is decided while its path still resolves: once it is in the
    // Trash, a link among the paths would no longer lead to it.
    std::string canonical;
    std::optional<IndividualFolderConfig> entry;
    std::set<std::string> overrideKeys;
    std::vector<bool> recentMatches;
    {
        PassScope scope(*this);
        canonical = canonicalPath(project.absolutePath);
        entry = individualFolderEntry(project);
        for (const auto& recent : recentsFile_.recents)
            recentMatches.push_back(canonicalPath(recent.path) == canonical);
        for (const auto& [key, override] : recentsFile_.overrides)
            if (canonicalPath(key) == canonical) overrideKeys.insert(key);
    }

    // The folder's location loses an entry: its listing is taken again, not waited for.
    retakeListings();
    if (const auto failure = services_.trash.trashItem(project.absolutePath)) {
        showFeedback(Feedback::Kind::error, "Trash failed: " + *failure);
        setOverlay(std::nullopt);
        return;
    }

    if (entry) {
        editConfig([&](ConfigFile& c) {
            std::erase_if(c.individualFolders, [&](const IndividualFolderConfig& e) { return e.id == entry->id; });
        });
        endFolderAccess(folderAccessKey(entry->id));
        writeConfigFile();
    }
    editRecents([&](RecentsFile& recents) {
        std::size_t index = 0;
        std::erase_if(recents.recents, [&](const RecentEntry&) { return recentMatches[index++]; });
        for (const auto& key : overrideKeys) recents.overrides.erase(key);
    });
    saveRecents();
    rebuildItems(true);
    showFeedback(Feedback::Kind::success, "Moved to Trash");
    scrollSelectionIntoView_ = true;
    setSelectionID(firstSelectableItemID());
    setOverlay(std::nullopt);
}

// ----- Rename -----

void AppState::renameProject(const ProjectFolder& project, const std::string& newName) {
    const auto name = folderNameComponent(newName);
    if (!name) {
        showFeedback(Feedback::Kind::error, kUnacceptableName);
        return;
    }
    if (*name == project.folderName) {
        setOverlay(std::nullopt);
        return;
    }
    const std::string newPath = joinPath(parentPath(project.absolutePath), *name);
    retakeListings();

    // As with the Trash, what names the folder is decided before it moves.
    std::string canonicalOld;
    std::optional<IndividualFolderConfig> entry;
    RecentsFile merged;
    std::optional<std::size_t> recentIndex;
    std::vector<std::string> overrideKeys;  // in the file's order
    {
        PassScope scope(*this);
        canonicalOld = canonicalPath(project.absolutePath);
        entry = individualFolderEntry(project);
        merged = ConfigStore::mergeDuplicateRecents(recentsFile_);
        for (std::size_t i = 0; i < merged.recents.size() && !recentIndex; ++i)
            if (canonicalPath(merged.recents[i].path) == canonicalOld) recentIndex = i;
        for (const auto& [key, override] : merged.overrides)
            if (canonicalPath(key) == canonicalOld) overrideKeys.push_back(key);
    }

    if (itemExists(newPath)) {
        showFeedback(Feedback::Kind::error, *name + " already exists");
        return;
    }
    if (const auto error = renameWithoutReplacing(project.absolutePath, newPath)) {
        if (error == std::errc::file_exists || error == std::errc::directory_not_empty) {
            showFeedback(Feedback::Kind::error, *name + " already exists");
        } else {
            showFeedback(Feedback::Kind::error, "Rename failed: " + error.message());
        }
        return;
    }

    if (recentIndex) {
        RecentEntry& recent = merged.recents[*recentIndex];
        recent.path = abbreviatingTilde(newPath);
        recent.projectName = undatedTitle(*name);
    }
    if (!overrideKeys.empty()) {
        const ProjectOverride moved = merged.overrides.at(overrideKeys.front());
        for (const auto& key : overrideKeys) merged.overrides.erase(key);
        merged.overrides[newPath] = moved;
    }
    setRecentsFile(std::move(merged));

    const auto stored = entry ? std::find_if(config_.individualFolders.begin(), config_.individualFolders.end(),
                                             [&](const IndividualFolderConfig& e) { return e.id == entry->id; })
                              : config_.individualFolders.end();
    if (stored != config_.individualFolders.end()) {
        const auto index = static_cast<std::size_t>(stored - config_.individualFolders.begin());
        const auto bookmark = services_.folderAccess.makeBookmark(newPath);
        editConfig([&](ConfigFile& c) {
            c.individualFolders[index].path = abbreviatingTilde(newPath);
            c.individualFolders[index].bookmark = bookmark;
        });
        const IndividualFolderConfig updated = config_.individualFolders[index];
        endFolderAccess(folderAccessKey(updated.id));
        startFolderAccess(updated);
        writeConfigFile();
    }
    saveRecents();
    rebuildItems(true);
    showFeedback(Feedback::Kind::success, "Renamed");
    setOverlay(std::nullopt);
}

// ----- Git -----

void AppState::initGit(const ProjectFolder& project) {
    bool written = false;
    try {
        // Writing a repository would also make the folder itself; one that is gone stays gone.
        if (!ProjectScanner::isFolder(project.absolutePath))
            throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory),
                                    "Can't find " + abbreviatingTilde(project.absolutePath));
        written = initializeGitRepository(project.absolutePath, defaultBranchName);
    } catch (const std::exception& error) {
        showFeedback(Feedback::Kind::error, std::string("Git init failed: ") + error.what());
        return;
    }
    gitCache_[project.absolutePath] = true;
    if (written) {
        showFeedback(Feedback::Kind::success, "Git initialized");
    } else {
        showFeedback(Feedback::Kind::error, "Already a git repository");
    }
}

bool AppState::isGitRepository(const ProjectFolder& project) {
    if (const auto it = gitCache_.find(project.absolutePath); it != gitCache_.end()) return it->second;
    const bool repository = ProjectScanner::exists(joinPath(project.absolutePath, ".git"));
    gitCache_[project.absolutePath] = repository;
    return repository;
}

// ----- Icons and colours -----

AppState::IconChoice AppState::iconFor(const IconTarget& target) {
    return std::visit(Overloaded{
                          [&](const IconTarget::Root& r) -> IconChoice {
                              const auto location = root(r.rootID);
                              if (!location) return {};
                              return {.icon = location->icon, .colorID = location->colorID};
                          },
                          [&](const IconTarget::Project& p) -> IconChoice {
                              const auto override = projectOverride(p.folder.absolutePath);
                              if (!override) return {};
                              return {.icon = override->icon, .colorID = override->colorID};
                          },
                          [](const IconTarget::App&) -> IconChoice { return {}; },
                      },
                      target.value);
}

void AppState::setIcon(const IconTarget& target, const std::optional<std::string>& icon,
                       const std::optional<std::string>& colorID) {
    std::visit(Overloaded{
                   [&](const IconTarget::Root& r) {
                       if (!root(r.rootID)) return;
                       // A location always keeps some icon and colour: what is not given stays.
                       editConfig([&](ConfigFile& c) {
                           for (auto& location : c.roots)
                               if (location.id == r.rootID) {
                                   if (icon) location.icon = *icon;
                                   if (colorID) location.colorID = *colorID;
                                   break;
                               }
                       });
                       saveConfig();
                   },
                   [&](const IconTarget::Project& p) { setProjectIcon(p.folder, icon, colorID); },
                   [](const IconTarget::App&) {},
               },
               target.value);
}

void AppState::setProjectIcon(const ProjectFolder& project, const std::optional<std::string>& icon,
                              const std::optional<std::string>& colorID) {
    std::vector<std::string> staleKeys;
    std::optional<ProjectOverride> existing;
    {
        PassScope scope(*this);
        const std::string canonical = canonicalPath(project.absolutePath);
        existing = projectOverride(project.absolutePath);
        for (const auto& [key, override] : recentsFile_.overrides)
            if (canonicalPath(key) == canonical) staleKeys.push_back(key);
    }
    const std::optional<OpenerOverrides> openers = existing ? existing->openerOverrides : std::nullopt;
    editRecents([&](RecentsFile& recents) {
        for (const auto& key : staleKeys) recents.overrides.erase(key);
        // Clearing the icon and colour keeps the project's own open keys.
        if (icon || colorID) {
            recents.overrides[project.absolutePath] = {.icon = icon, .colorID = colorID, .openerOverrides = openers};
        } else if (openers && !openers->empty()) {
            recents.overrides[project.absolutePath] = {.openerOverrides = openers};
        }
    });
    saveRecents();
    rebuildItems(true);
}

}  // namespace stackyard
