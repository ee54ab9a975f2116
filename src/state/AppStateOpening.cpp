// Turning a project into a launch: which application each open key opens (the project's own
// exceptions, then its location's, then the global key map), the open panel, opening, opening
// with a chosen application, revealing, recording launches and the reset ten seconds later.
#include <algorithm>
#include <chrono>

#include "core/Paths.hpp"
#include "state/AppState.hpp"
#include "state/LookupPass.hpp"
#include "state/OpenKeys.hpp"
#include "state/Overloaded.hpp"

namespace stackyard {

namespace {

// The decision of one level of the ladder: nothing when the level does not bind the keys;
// an empty opener when it binds them to no opener (explicitly, or to an unknown one).
using LevelDecision = std::optional<std::optional<ConnectiveApp>>;

}  // namespace

std::optional<ConnectiveApp> AppState::ladderEntry(KeyCombo combo, const std::optional<ProjectFolder>& project) {
    auto decide = [&](const std::optional<OpenerOverrides>& bindings) -> LevelDecision {
        if (!bindings) return std::nullopt;
        const std::string* opener = boundOpener(*bindings, combo);
        if (!opener) return std::nullopt;
        if (opener->empty()) return std::optional<ConnectiveApp>();
        return appEntry(*opener);
    };
    if (project) {
        const auto& overrides = recentsFile_.overrides;
        if (auto it = overrides.find(project->absolutePath); it != overrides.end())
            if (auto decision = decide(it->second.openerOverrides)) return *decision;
    }
    std::optional<RootConfig> location;
    if (project && project->rootID) {
        location = root(project->rootID);
    } else {
        if (project) location = rootForPath(project->absolutePath);
        if (!location) location = root(scope_.rootID);
    }
    if (location)
        if (auto decision = decide(location->openerOverrides)) return *decision;
    if (const std::string* opener = boundOpener(config_.keymap, combo)) return appEntry(*opener);
    return std::nullopt;
}

std::optional<ConnectiveApp> AppState::openerForModifiers(KeyCombo combo, const RootConfig& location) const {
    if (location.openerOverrides)
        if (const std::string* opener = boundOpener(*location.openerOverrides, combo))
            return opener->empty() ? std::nullopt : appEntry(*opener);
    if (const std::string* opener = boundOpener(config_.keymap, combo)) return appEntry(*opener);
    return std::nullopt;
}

std::vector<std::pair<KeyCombo, ConnectiveApp>> AppState::openLadder(const std::optional<ProjectFolder>& project) {
    std::set<std::string> keys;
    insertKeys(config_.keymap, keys);
    if (project) {
        auto location = project->rootID ? root(project->rootID) : rootForPath(project->absolutePath);
        if (location && location->openerOverrides) insertKeys(*location->openerOverrides, keys);
        if (auto it = recentsFile_.overrides.find(project->absolutePath);
            it != recentsFile_.overrides.end() && it->second.openerOverrides)
            insertKeys(*it->second.openerOverrides, keys);
    }
    // "cmd" and "cmd+return" name one key: it is listed once.
    std::vector<KeyCombo> combos;
    for (const auto& key : keys)
        if (auto combo = KeyCombo::fromOpenKey(key);
            combo && std::find(combos.begin(), combos.end(), *combo) == combos.end())
            combos.push_back(*combo);
    sortKeyCombos(combos);

    std::vector<std::pair<KeyCombo, ConnectiveApp>> ladder;
    for (const auto combo : combos)
        if (auto app = ladderEntry(combo, project)) ladder.emplace_back(combo, std::move(*app));
    return ladder;
}

std::vector<ConnectiveApp> AppState::unboundApps(const std::optional<ProjectFolder>& project) {
    std::set<std::string> bound;
    for (const auto& [combo, app] : openLadder(project)) bound.insert(app.id);
    std::vector<ConnectiveApp> apps;
    for (const auto& app : config_.apps)
        if (!bound.count(app.id)) apps.push_back(app);
    return apps;
}

std::vector<OpenPanelRow> AppState::openPanelRows(const std::optional<ProjectFolder>& project) {
    if (!project) return {};
    std::vector<OpenPanelRow> rows;
    for (auto& [combo, app] : openLadder(project)) rows.push_back(OpenPanelRow::ladder(combo, std::move(app)));
    rows.push_back(OpenPanelRow::openWith());
    return rows;
}

void AppState::activateOpenCursor() {
    const auto project = selectedProject();
    if (!project) return;
    const auto rows = openPanelRows(project);
    if (openCursor_ < 0 || openCursor_ >= static_cast<int>(rows.size())) return;
    openProjectWithEntry(*project, rows[static_cast<std::size_t>(openCursor_)].app());
}

void AppState::openProjectWithEntry(const ProjectFolder& project, const std::optional<ConnectiveApp>& app) {
    if (app)
        openProject(project, *app);
    else
        openProjectWith(project);
}

void AppState::openProject(const ProjectFolder& project, const ConnectiveApp& app, const OpenCompletion& completion) {
    std::weak_ptr<AppState*> alive = lifetime_;
    Scheduler& scheduler = services_.scheduler;
    // The opener may answer at once or later; either way the follow-up runs in a later turn.
    openerService_.open(project.absolutePath, app,
                        [alive, &scheduler, project, app, completion](const std::optional<std::string>& error) {
                            scheduler.post([alive, project, app, completion, error] {
                                if (auto state = alive.lock()) {
                                    AppState& self = **state;
                                    if (error) {
                                        self.showFeedback(Feedback::Kind::error, *error);
                                    } else {
                                        self.recordLaunch(project);
                                        self.showFeedback(Feedback::Kind::success,
                                                          "Opened in " + app.shownCompactTitle());
                                        self.finishLaunch();
                                    }
                                }
                                if (completion) completion(error);
                            });
                        });
}

void AppState::openProjectWith(const ProjectFolder& project) {
    std::weak_ptr<AppState*> alive = lifetime_;
    Scheduler& scheduler = services_.scheduler;
    openerService_.chooseApplicationAndOpen(project.absolutePath, [alive, &scheduler, project](bool opened) {
        if (!opened) return;
        scheduler.post([alive, project] {
            auto state = alive.lock();
            if (!state) return;
            (*state)->recordLaunch(project);
            (*state)->finishLaunch();
        });
    });
}

void AppState::revealInFinder(const ProjectFolder& project, const OpenCompletion& completion) {
    std::weak_ptr<AppState*> alive = lifetime_;
    Scheduler& scheduler = services_.scheduler;
    // Only a reveal that the file manager took counts as a launch.
    services_.workspace.reveal(expandingTilde(project.absolutePath),
                               [alive, &scheduler, project, completion](const std::optional<std::string>& error) {
                                   scheduler.post([alive, project, completion, error] {
                                       std::optional<std::string> failure;
                                       if (error) failure = "Couldn't reveal " + project.path + " in the file manager";
                                       if (auto state = alive.lock()) {
                                           AppState& self = **state;
                                           if (failure) {
                                               self.showFeedback(Feedback::Kind::error, *failure);
                                           } else {
                                               self.recordLaunch(project);
                                               self.finishLaunch();
                                           }
                                       }
                                       if (completion) completion(failure);
                                   });
                               });
}

void AppState::recordLaunch(const ProjectFolder& project) {
    auto location = root(project.rootID);
    if (!location) location = rootForPath(project.absolutePath);
    setRecentsFile(ConfigStore::recordLaunch(recentsFile_, abbreviatingTilde(project.absolutePath),
                                             location ? std::optional(location->id) : std::nullopt,
                                             location ? std::optional(location->name) : std::nullopt,
                                             project.visibleName(), std::chrono::system_clock::now()));
    saveRecents();
    rebuildItems(true);
}

void AppState::finishLaunch() {
    scheduleLaunchReset();
    if (isSpotlight_ && requestDismiss_) requestDismiss_();
}

AppState::LaunchSurfaceSnapshot AppState::launchSurfaceSnapshot() const {
    return {.query = query_,
            .scope = scope_,
            .browseStack = browseStack_,
            .selectionID = selectionID_,
            .overlay = overlay_,
            .focusedPanel = focusedPanel_};
}

void AppState::scheduleLaunchReset(std::optional<std::chrono::nanoseconds> delay) {
    const LaunchSurfaceSnapshot snapshot = launchSurfaceSnapshot();
    completedLaunchResetTask_.cancel();
    std::weak_ptr<AppState*> alive = lifetime_;
    // The launcher returns to its start only when the person changed nothing meanwhile.
    completedLaunchResetTask_ = services_.scheduler.after(delay.value_or(launchResetDelay), [alive, snapshot] {
        auto state = alive.lock();
        if (state && (*state)->launchSurfaceSnapshot() == snapshot) (*state)->resetLauncherState();
    });
}

}  // namespace stackyard
