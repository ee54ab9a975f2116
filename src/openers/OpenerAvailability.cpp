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

}  // namespace

std::vector<ConnectiveApp> availableKnownApps(const std::vector<ConnectiveApp>& configured,
                                              const Workspace& workspace) {
    std::set<std::string> configuredIds;
    // The desktop files the configured openers reach, each with its way of launching.
    std::set<std::pair<std::string, int>> configuredApplications;
    for (const auto& app : configured) {
        configuredIds.insert(app.id);
        if (app.bundleID && !app.bundleID->empty())
            if (auto application = workspace.applicationForBundleID(*app.bundleID))
                configuredApplications.emplace(std::move(*application), launchWay(app.launch));
    }
    std::vector<ConnectiveApp> out;
    for (const auto* list : {&standardKnownApps(), &extraKnownApps()})
        for (const auto& app : *list) {
            if (configuredIds.count(app.id)) continue;
            if (!app.launch.isReveal() && !isAppInstalled(app, workspace)) continue;
            // An opener made from the same desktop file stands for this one already.
            if (!app.launch.isReveal() && app.bundleID && !app.bundleID->empty())
                if (const auto application = workspace.applicationForBundleID(*app.bundleID);
                    application && configuredApplications.count({*application, launchWay(app.launch)}))
                    continue;
            out.push_back(app);
        }
    return out;
}

}  // namespace stackyard
