#include "openers/OpenerAvailability.hpp"

#include <set>
#include <string>
#include <utility>

#include "core/OpenerCatalog.hpp"

namespace stackyard {

bool isAppInstalled(const ConnectiveApp& app, const Workspace& workspace) {
    if (app.launch.isReveal()) return true;
    if (app.bundleID && !app.bundleID->empty()) return workspace.applicationForBundleID(*app.bundleID).has_value();
    const auto probe = launchURLScheme(app);
    return probe && workspace.applicationForURL(*probe).has_value();
}

namespace {

// How an opener hands a folder over, whatever its template: two openers of one application that
// open it differently (Claude's code view by link, Cowork as the application) are two openers.
int launchWay(const LaunchKind& launch) {
    if (launch.isReveal()) return 0;
    return launch.isDeepLink() ? 1 : 2;
}

// A desktop file with the way an opener launches it.
using ReachedApplication = std::pair<std::string, int>;

std::set<std::string> openerIdsOf(const std::vector<ConnectiveApp>& openers) {
    std::set<std::string> ids;
    for (const auto& app : openers) ids.insert(app.id);
    return ids;
}

// The desktop files the configured openers reach, each with its way of launching.
std::set<ReachedApplication> applicationsReachedBy(const std::vector<ConnectiveApp>& configured,
                                                   const Workspace& workspace) {
    std::set<ReachedApplication> reached;
    for (const auto& app : configured)
        if (app.bundleID && !app.bundleID->empty())
            if (auto application = workspace.applicationForBundleID(*app.bundleID))
                reached.emplace(std::move(*application), launchWay(app.launch));
    return reached;
}

// Whether an opener made from the same desktop file, launching it the same way, stands for
// `app` already.
bool isReachedAlready(const ConnectiveApp& app, const std::set<ReachedApplication>& reached,
                      const Workspace& workspace) {
    if (app.launch.isReveal() || !app.bundleID || app.bundleID->empty()) return false;
    const auto application = workspace.applicationForBundleID(*app.bundleID);
    return application && reached.count({*application, launchWay(app.launch)}) > 0;
}

}  // namespace

std::vector<ConnectiveApp> availableKnownApps(const std::vector<ConnectiveApp>& configured,
                                              const Workspace& workspace) {
    const std::set<std::string> configuredIds = openerIdsOf(configured);
    const std::set<ReachedApplication> reached = applicationsReachedBy(configured, workspace);
    std::vector<ConnectiveApp> out;
    for (const auto* list : {&standardKnownApps(), &extraKnownApps()})
        for (const auto& app : *list)
            if (!configuredIds.count(app.id) && isAppInstalled(app, workspace) &&
                !isReachedAlready(app, reached, workspace))
                out.push_back(app);
    return out;
}

}  // namespace stackyard
