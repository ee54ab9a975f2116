/*
 * Tests which openers count as installed and what follows from that, against a fake workspace
 * whose tables of bundle ids, names and scheme handlers each test fills. isAppInstalled() gives
 * the verdict on a single opener. defaultApps() takes such a verdict as a predicate and picks the
 * starting openers, whose ids then decide the default keymap. availableKnownApps() asks the
 * workspace too, but leaves out what the configured openers already cover.
 */
#include <gtest/gtest.h>

#include "core/OpenerCatalog.hpp"
#include "openers/OpenerAvailability.hpp"
#include "platform/FakeWorkspace.hpp"

using namespace stackyard;

namespace {

// Keeps the order of the apps, so the comparisons below check the order as well as the membership.
std::vector<std::string> ids(const std::vector<ConnectiveApp>& apps) {
    std::vector<std::string> out;
    out.reserve(apps.size());
    for (const auto& a : apps) out.push_back(a.id);
    return out;
}

// The form defaultKeymap() takes: it needs to know which ids are present, not their order.
std::set<std::string> idSet(const std::vector<ConnectiveApp>& apps) {
    const auto v = ids(apps);
    return {v.begin(), v.end()};
}

ConnectiveApp deepLink(std::optional<std::string> bundleID, const std::string& launchTemplate) {
    return {.id = "x",
            .title = "X",
            .compactTitle = "X",
            .launch = LaunchKind::deepLink(launchTemplate),
            .bundleID = std::move(bundleID)};
}

ConnectiveApp appOpener(std::optional<std::string> bundleID, std::optional<std::string> appName) {
    return {.id = "x",
            .title = "X",
            .compactTitle = "X",
            .launch = LaunchKind::app(),
            .bundleID = std::move(bundleID),
            .appName = std::move(appName)};
}

// Registers each app of both catalogues under its bundle id. The id is dereferenced without a
// check, so an entry added to a catalogue must have one.
FakeWorkspace everythingInstalled() {
    FakeWorkspace ws;
    for (const auto* list : {&standardKnownApps(), &extraKnownApps()})
        for (const auto& app : *list) ws.bundles[*app.bundleID] = "/apps/" + app.id + ".desktop";
    return ws;
}

}  // namespace

TEST(OpenerAvailability, DefaultsAskTheWorkspace) {
    const FakeWorkspace nothing;
    // The predicate holds the workspace by reference, so the workspace must outlive it; here both
    // live to the end of the test at the longest.
    const auto installedHere = [](const Workspace& ws) {
        return [&ws](const ConnectiveApp& app) { return isAppInstalled(app, ws); };
    };
    const auto none = defaultApps(installedHere(nothing));
    // "finder" is there even in an empty workspace and takes Return, so the defaults are never
    // empty.
    EXPECT_EQ(ids(none), std::vector<std::string>{"finder"});
    EXPECT_EQ(defaultKeymap(idSet(none)), (Keymap{{"return", "finder"}}));

    FakeWorkspace claudeOnly;
    claudeOnly.bundles["com.anthropic.claudefordesktop"] = "/apps/claude.desktop";
    // A scheme handler does not stand in for a missing application of a known bundle id.
    claudeOnly.schemes["codex"] = "/apps/codex-handler.desktop";
    const auto claude = defaultApps(installedHere(claudeOnly));
    EXPECT_EQ(ids(claude), (std::vector<std::string>{"claude-code", "finder"}));
    // A second opener gets cmd+return and leaves Return with "finder".
    EXPECT_EQ(defaultKeymap(idSet(claude)), (Keymap{{"return", "finder"}, {"cmd+return", "claude-code"}}));

    const FakeWorkspace all = everythingInstalled();
    const auto every = defaultApps(installedHere(all));
    // The defaults are the standard catalogue in its own order. The extra apps are installed here
    // as well but don't join it, and only four of the openers get a key.
    EXPECT_EQ(ids(every), ids(standardKnownApps()));
    EXPECT_EQ(defaultKeymap(idSet(every)).size(), 4u);
}

TEST(OpenerAvailability, InstalledTest) {
    // "Known App" is registered by name on purpose: the cases that give this name with an unknown,
    // empty or absent bundle id still expect false, so the name alone doesn't count.
    FakeWorkspace ws;
    ws.bundles["com.known"] = "/apps/known.desktop";
    ws.named["Known App"] = "/apps/known-app.desktop";
    ws.schemes["known"] = "/apps/known-handler.desktop";
    ws.schemes["myapp"] = "/apps/myapp.desktop";
    struct Case {
        const char* what;
        ConnectiveApp app;
        bool installed;
    } cases[] = {
        {"a reveal needs nothing", {.id = "f", .launch = LaunchKind::reveal()}, true},
        {"app found by bundle id", appOpener("com.known", std::nullopt), true},
        {"app with unknown bundle id", appOpener("com.unknown", "Known App"), false},
        {"app with empty bundle id", appOpener("", "Known App"), false},
        {"app without bundle id", appOpener(std::nullopt, "Known App"), false},
        {"a bundle miss is final", deepLink("com.unknown", "known://open?p={path}"), false},
        {"a bundle hit decides", deepLink("com.known", "nothing://x"), true},
        {"empty bundle id: scheme probe", deepLink("", "known://open?p={path}"), true},
        {"no bundle id: scheme probe", deepLink(std::nullopt, "known://open?p={path}"), true},
        {"no handler of the scheme", deepLink(std::nullopt, "other://open"), false},
        {"template without :// is probed whole", deepLink(std::nullopt, "myapp"), true},
        {"empty scheme", deepLink(std::nullopt, "://open"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(isAppInstalled(c.app, ws), c.installed) << c.what;
}

TEST(OpenerAvailability, AvailableKnownAppsSkipsWhatAConfiguredOpenerAlreadyOpens) {
    // With nothing configured and nothing installed, "finder" alone is still on offer.
    EXPECT_EQ(ids(availableKnownApps({}, FakeWorkspace{})), std::vector<std::string>{"finder"});

    const FakeWorkspace all = everythingInstalled();
    // Another opener of Claude's application stands for the catalogue's opener that opens that
    // application too (Cowork), not for the one that opens a link into it (Claude Code).
    ConnectiveApp mine = appOpener("com.anthropic.claudefordesktop", "Claude");
    // An id found in neither catalogue, so that a match on ids can't be what removes the other
    // opener; the shared bundle id has to do it.
    mine.id = "my-claude";
    // The two catalogue openers are picked by position, so a change in the order of the standard
    // catalogue changes what is configured here and with it the list expected below.
    const std::vector<ConnectiveApp> configured{standardKnownApps()[5], standardKnownApps()[3], mine};
    EXPECT_EQ(ids(availableKnownApps(configured, all)),
              (std::vector<std::string>{"cursor", "claude-code", "codex", "zed", "sublime", "terminal"}));
}
