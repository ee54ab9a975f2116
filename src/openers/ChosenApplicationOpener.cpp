/*
 * Turns an application the person picked into an opener. A desktop file is first described through
 * the workspace, and that description is then compared with the configured and catalogue openers.
 * When none stands for it, a new app opener can be built from a name and bundle id, or straight
 * from a desktop entry. Nothing is stored here: each function works from its arguments, the
 * catalogue and the workspace's answers.
 */
#include "openers/ChosenApplicationOpener.hpp"

#include "core/FolderNaming.hpp"
#include "core/OpenerCatalog.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

namespace {

std::string badgeFor(const std::string& name) {
    // Works on characters, not bytes, so an accented first letter stays whole. "zed" gives "Ze",
    // "x" gives "X" and an empty name an empty badge.
    const auto characters = unicode::characters(name);
    std::string badge;
    if (!characters.empty()) badge += unicode::uppercased(characters[0]);
    if (characters.size() > 1) badge += unicode::lowercased(characters[1]);
    return badge;
}

}  // namespace

std::optional<ChosenApplication> describeChosenApplication(const Workspace& workspace, const std::string& application) {
    const auto entry = workspace.desktopEntry(application);
    if (!entry) return std::nullopt;
    return ChosenApplication{.name = entry->name, .bundleID = entry->id, .application = application};
}

std::optional<ConnectiveApp> knownOpenerForApplication(const ChosenApplication& chosen,
                                                       const std::vector<ConnectiveApp>& configured,
                                                       const Workspace& workspace) {
    const auto standsFor = [&](const ConnectiveApp& app) {
        if (!app.bundleID || app.bundleID->empty()) return false;
        if (app.bundleID == chosen.bundleID) return true;
        // The check of chosen.application matters: without it, a lookup that finds nothing would
        // equal an absent desktop file, and an opener that isn't installed would match.
        return chosen.application && workspace.applicationForBundleID(*app.bundleID) == chosen.application;
    };
    // The order decides between several matches: a configured opener wins over the catalogue's.
    for (const auto* list : {&configured, &extraKnownApps(), &standardKnownApps()})
        for (const auto& app : *list)
            if (standsFor(app)) return app;
    return std::nullopt;
}

ConnectiveApp connectiveAppForApplication(const std::string& name, const std::optional<std::string>& bundleID) {
    return ConnectiveApp{.id = slugify(name),
                         .title = name,
                         .compactTitle = name,
                         .badge = badgeFor(name),
                         .aliases = {unicode::lowercased(name)},
                         .launch = LaunchKind::app(),
                         .bundleID = bundleID,
                         .appName = name};
}

ConnectiveApp connectiveAppFromDesktopEntry(const DesktopEntry& entry) {
    return connectiveAppForApplication(entry.name,
                                       entry.id.empty() ? std::nullopt : std::optional<std::string>(entry.id));
}

}  // namespace stackyard
