/*
 * Pins down the built-in opener lists, the defaults derived from them, and the URL helpers that
 * opener launches depend on. The defaults run in two steps: an "is it installed" predicate filters
 * the known apps into an ordered list, and the set of ids from that list then decides the keymap.
 * Most tests walk a table of cases and add the failing input to the message. Several of them pick
 * known apps by position, so reordering the standard list breaks them as well as the test that
 * compares the list itself.
 */
#include <gtest/gtest.h>

#include "core/OpenerCatalog.hpp"

using namespace stackyard;

namespace {

// Keeps the order of the apps, so comparisons made through it check the sequence as well as the
// contents.
std::vector<std::string> ids(const std::vector<ConnectiveApp>& apps) {
    std::vector<std::string> out;
    out.reserve(apps.size());
    for (const auto& a : apps) out.push_back(a.id);
    return out;
}

// Drops the order, because defaultKeymap is given the available ids as a set.
std::set<std::string> idSet(const std::vector<ConnectiveApp>& apps) {
    const auto v = ids(apps);
    return {v.begin(), v.end()};
}

}  // namespace

TEST(OpenerCatalog, DefaultsFollowWhatIsInstalled) {
    struct Case {
        std::set<std::string> installedBundles;
        std::vector<std::string> apps;
        Keymap keymap;
    } cases[] = {
        {{}, {"finder"}, {{"return", "finder"}}},
        {{"com.anthropic.claudefordesktop"},
         {"claude-code", "finder"},
         {{"return", "finder"}, {"cmd+return", "claude-code"}}},
        {{"com.todesktop.230313mzl4w4u92", "com.anthropic.claudefordesktop", "com.openai.codex", "com.microsoft.VSCode",
          "dev.zed.Zed"},
         {"cursor", "claude-code", "codex", "vscode", "zed", "finder"},
         {{"return", "finder"}, {"cmd+return", "claude-code"}, {"opt+return", "codex"}, {"ctrl+return", "vscode"}}},
    };
    // With nothing installed the result is still the finder entry, bound to return. In the last
    // case six apps share four bindings, so being available does not guarantee an opener a key:
    // the first and fifth apps get none.
    for (const auto& c : cases) {
        int finderAsked = 0;
        const auto apps = defaultApps([&](const ConnectiveApp& app) {
            // Adds one when the predicate is asked about finder. The count must stay 0: that
            // opener is included without an installation check, and it still appears in each
            // expected list.
            finderAsked += app.id == "finder";
            return app.bundleID && c.installedBundles.count(*app.bundleID) > 0;
        });
        EXPECT_EQ(ids(apps), c.apps);
        EXPECT_EQ(finderAsked, 0);
        EXPECT_EQ(defaultKeymap(idSet(apps)), c.keymap);
    }
}

TEST(OpenerCatalog, ListsHoldTheBuiltInOpeners) {
    EXPECT_EQ(ids(standardKnownApps()),
              (std::vector<std::string>{"cursor", "claude-code", "codex", "vscode", "zed", "finder"}));
    EXPECT_EQ(ids(extraKnownApps()), (std::vector<std::string>{"claude-cowork", "sublime", "terminal"}));
    // The index relies on the order checked just above: position 2 is the terminal entry. The
    // badge is U+203A followed by an underscore.
    EXPECT_EQ(extraKnownApps()[2].badge, "\u203A_");
    for (const auto& app : standardKnownApps()) EXPECT_TRUE((app.bundleID && app.appName)) << app.id;
}

namespace {

// Builds a minimal deep-link opener so that a case varies just the launch template. The bundle id
// is taken by value and moved into the result.
ConnectiveApp deepLink(std::optional<std::string> bundleID, const std::string& launchTemplate) {
    return {.id = "x",
            .title = "X",
            .compactTitle = "X",
            .launch = LaunchKind::deepLink(launchTemplate),
            .bundleID = std::move(bundleID)};
}

}  // namespace

TEST(OpenerCatalog, SchemeProbe) {
    struct Case {
        ConnectiveApp app;
        std::optional<std::string> probe;
    } cases[] = {
        {standardKnownApps()[1], "claude://"},
        {standardKnownApps()[2], "codex://"},
        {standardKnownApps()[0], std::nullopt},  // app
        {standardKnownApps()[5], std::nullopt},  // reveal
        {deepLink(std::nullopt, "myapp"), "myapp://"},
        {deepLink(std::nullopt, "a://b://c"), "a://"},
        {deepLink(std::nullopt, ""), std::nullopt},
        {deepLink(std::nullopt, "://x"), std::nullopt},
        {deepLink(std::nullopt, "my app://x"), std::nullopt},
        {deepLink(std::nullopt, "open?p={path}"), std::nullopt},
    };
    // The template is printed on failure because the hand-made cases share the same id and title.
    for (const auto& c : cases) EXPECT_EQ(launchURLScheme(c.app), c.probe) << c.app.launch.templateText;
}

TEST(URLText, StrictValidity) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"codex://new?path=%2FUsers%2Fann%2FCode%2Fmy%20app", true},
        {"claude://", true},
        {"https://[::1]:8080/a?b=c&d=e#frag", true},
        {"mailto:ann@example.com", true},
        {"x-y.z+1:opaque", true},
        {"relative/path", true},
        {"", false},
        {"codex://new?path=/a b", false},
        {"codex://new?path={path}", false},
        {"x://a?p=%2", false},
        {"x://a?p=%zz", false},
        {"x://a#b#c", false},
        {"x://a/[b]", false},
        {"1x://a", false},
        {"my app://a", false},
        {"x://a\\b", false},
        {"x://caf\xC3\xA9", false},
        {"x://a\"b", false},
        {":x", false},
        {"a/b:c", true},
        {"x:[a]", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isValidURL(c.text), c.valid) << c.text;
}

TEST(OpenerCatalog, TheFileManagerOpenerShowsTheLinuxTitleWhateverAnOlderConfigStored) {
    // Takes the last known app, so finder has to stay at the end of the list.
    const ConnectiveApp fresh = standardKnownApps().back();
    EXPECT_EQ(fresh.title, "File Manager");
    EXPECT_EQ(fresh.compactTitle, "File Manager");
    EXPECT_EQ(fresh.id, "finder");  // the id stays as stored

    // The stored titles are replaced when shown if they are ones the app itself once wrote for
    // this id. A title that the person chose is kept, and so is "Finder" on an opener with another
    // id.
    const struct {
        const char *id, *title, *compact, *shownTitle, *shownCompact;
    } cases[] = {
        {"finder", "Finder", "Finder", "File Manager", "File Manager"},              // an older config.json
        {"finder", "File Manager", "Files", "File Manager", "File Manager"},         // an earlier build's
        {"finder", "File Manager", "File Manager", "File Manager", "File Manager"},  // a new one
        {"finder", "Nautilus", "Naut", "Nautilus", "Naut"},                          // renamed by the person
        {"vscode", "Finder", "Finder", "Finder", "Finder"},                          // only the file manager's
    };
    for (const auto& c : cases) {
        const ConnectiveApp app{.id = c.id, .title = c.title, .compactTitle = c.compact};
        EXPECT_EQ(app.shownTitle(), c.shownTitle) << c.id << " " << c.title;
        EXPECT_EQ(app.shownCompactTitle(), c.shownCompact) << c.id << " " << c.compact;
    }
}
