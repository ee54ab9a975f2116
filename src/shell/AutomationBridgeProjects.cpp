// Requests about one project: open, reveal, rename, and its icon and colour.
#include "automation/ArgumentReaders.hpp"
#include "automation/MailboxRequests.hpp"
#include "automation/ProjectRecord.hpp"
#include "core/FileIO.hpp"
#include "core/FolderNaming.hpp"
#include "core/Paths.hpp"
#include "shell/AutomationBridge.hpp"
#include "state/AppState.hpp"

namespace stackyard {

using Automation::ActionReport;
using Automation::ActionRequest;
using Automation::Failure;

// The tilde is expanded before the test for a leading slash, so "~/a/../b" is accepted and, with
// the home folder /home/u, becomes /home/u/b. "a/b" gives nothing.
std::optional<std::string> AutomationBridge::absoluteRequestPath(const std::optional<std::string>& path) {
    if (!path) return std::nullopt;
    const std::string expanded = expandingTilde(*path);
    if (!expanded.starts_with("/")) return std::nullopt;
    return standardizedPath(expanded);
}

// A project the launcher already knows is preferred; a new record is made from the path only when
// there is none. A missing path, a relative one and one that makes no project all end in the same
// not_found failure.
ProjectFolder AutomationBridge::resolveFolderArgument(const ActionRequest& request) {
    const std::string text = request.path.value_or("");
    // A relative path would be read against the app's own working folder, which the sender
    // never meant: only an absolute one names a folder here.
    if (const auto path = absoluteRequestPath(request.path)) {
        if (auto known = state_.projectFolderForPath(*path)) return *known;
        if (auto folder = state_.makeProjectFolder(*path, std::nullopt)) return *folder;
    }
    throw Failure("not_found", "No folder at " + abbreviatingTilde(text) + ".");
}

// Failures found before the launch are thrown, while the result of the launch itself goes to
// `done`, possibly after this method has returned. The opener comes from the app named in the
// request, or else from the key's entry in the folder's ladder; a named app makes the key
// irrelevant.
void AutomationBridge::handleOpen(const ActionRequest& request, const Completion& done) {
    const ProjectFolder folder = resolveFolderArgument(request);
    std::optional<ConnectiveApp> opener;
    if (request.app) {
        opener = Automation::resolveOpener(*request.app, state_.config().apps);
        if (!opener) {
            std::vector<std::string> ids;
            for (const auto& app : state_.config().apps) ids.push_back(app.id);
            throw Failure("unknown_app", "No opener " + inQuotes(*request.app) + ".", std::move(ids));
        }
    } else {
        const KeyCombo key = Automation::validateOpenKeyText(request.key);
        opener = state_.ladderEntry(key, folder);
        if (!opener) {
            // The failure lists each bound key with its app id, so the sender can see which keys
            // would work for this folder.
            std::vector<std::string> choices;
            for (const auto& [combo, app] : state_.openLadder(folder))
                choices.push_back(combo.keymapKey() + " \u2192 " + app.id);
            throw Failure("no_opener", "Nothing is bound to " + key.symbols() + " for " + folder.visibleName() + ".",
                          std::move(choices));
        }
    }
    // The launch may finish after the request and this call's locals are gone, so the callback
    // holds copies of the folder, the app and `done`. The state is reached only through the locked
    // pointer, never through a captured `this`.
    std::weak_ptr<AutomationBridge*> alive = lifetime_;
    state_.openProject(folder, *opener, [alive, folder, app = *opener, done](std::optional<std::string> error) {
        auto bridge = alive.lock();
        if (!bridge) return;
        if (error) return done(Failure("open_failed", *error));
        AppState& state = (*bridge)->state_;
        done(ActionReport{.action = "open",
                          .status = "opened",
                          .message = "Opened " + folder.path + " in " + app.shownTitle() + ".",
                          .project = Automation::projectRecord(folder, state.projectOverride(folder.absolutePath)),
                          .app = app.id});
    });
}

// The answer waits for the file manager: a reveal that did not happen is not reported as done.
void AutomationBridge::handleReveal(const ActionRequest& request, const Completion& done) {
    const ProjectFolder folder = resolveFolderArgument(request);
    std::weak_ptr<AutomationBridge*> alive = lifetime_;
    state_.revealInFinder(folder, [alive, folder, done](std::optional<std::string> error) {
        auto bridge = alive.lock();
        if (!bridge) return;
        if (error) return done(Failure("reveal_failed", *error + "."));
        AppState& state = (*bridge)->state_;
        done(ActionReport{.action = "reveal",
                          .status = "revealed",
                          .message = "Revealed " + folder.path + " in the file manager.",
                          .project = Automation::projectRecord(folder, state.projectOverride(folder.absolutePath))});
    });
}

// Success is judged by the disk, not by a result from renameProject: the new path must be free
// before the call and present after it. That makes the check for an existing item a condition of
// the later test, not just a courtesy.
ActionReport AutomationBridge::handleRename(const ActionRequest& request) {
    const ProjectFolder folder = resolveFolderArgument(request);
    const auto name = request.newName ? folderNameComponent(*request.newName) : std::nullopt;
    if (!name)
        throw Failure("invalid_name",
                      "A folder name can't be empty, start with \".\", or contain \"/\" or control characters.");
    // Must come before the check for an existing item: with the same name the new path is the
    // folder itself, which would be reported as a clash.
    if (*name == folder.folderName)
        return {.action = "rename",
                .status = "unchanged",
                .message = folder.path + " already has that name.",
                .project = Automation::projectRecord(folder, state_.projectOverride(folder.absolutePath))};

    const std::string newPath = joinPath(parentPath(folder.absolutePath), *name);
    if (itemExists(newPath)) throw Failure("exists", abbreviatingTilde(newPath) + " already exists.");

    // Remembered so that a failure can quote the toast renameProject raised, and not an earlier
    // one.
    const auto toastBefore = currentToastID();
    state_.renameProject(folder, *name);
    if (itemExists(newPath)) {
        auto renamed = state_.projectFolderForPath(newPath);
        if (!renamed) renamed = state_.makeProjectFolder(newPath, std::nullopt);
        if (renamed)
            return {.action = "rename",
                    .status = "renamed",
                    .message = "Renamed " + folder.path + " \u2192 " + renamed->path + ".",
                    .project = Automation::projectRecord(*renamed, state_.projectOverride(renamed->absolutePath))};
    }
    throw Failure("rename_failed", toastSince(toastBefore, "Rename failed."));
}

// setIcon is given icon and color together, so a request that names one has to bring the current
// value of the other along. With the icon "star" stored, a request for the color "orange" alone
// passes "star" and "orange". When clearing, both are passed empty, even if the request also names
// an icon or color.
ActionReport AutomationBridge::handleIcon(const ActionRequest& request) {
    Automation::validateIconName(request.icon);
    Automation::validateColorName(request.color);
    const ProjectFolder folder = resolveFolderArgument(request);
    const auto current = state_.projectOverride(folder.absolutePath);

    const bool clear = request.clear.value_or(false);
    std::optional<std::string> icon;
    std::optional<std::string> color;
    if (!clear) {
        icon = request.icon ? request.icon : (current ? current->icon : std::nullopt);
        color = request.color ? request.color : (current ? current->colorID : std::nullopt);
    }
    state_.setIcon(IconTarget::project(folder), icon, color);

    // The override is read again after setIcon, so the record shows the new state; `current` still
    // holds the old one.
    ActionReport report{.action = "icon",
                        .status = clear ? "cleared" : "updated",
                        .project = Automation::projectRecord(folder, state_.projectOverride(folder.absolutePath))};
    if (clear) {
        // The wording follows the icon that results, including one carried over from before, and
        // not only an icon named in the request.
        report.message = "Cleared the icon and color on " + folder.path + ".";
    } else if (icon) {
        report.message = folder.path + " now wears " + *icon + " and is a Favorite.";
    } else {
        report.message = "Set the color on " + folder.path + ".";
    }
    return report;
}

}  // namespace stackyard
