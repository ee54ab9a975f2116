#include <gtest/gtest.h>

#include "core/OpenerCatalog.hpp"

using namespace stackyard;

namespace {

std::vector<std::string> ids(const std::vector<ConnectiveApp>& apps) {
    std::vector<std::string> out;
    for (const auto& a : apps) out.push_back(a.id);
    return out;
}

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
        {{"com.anthropic.claudefordesktop"}, {"claude-code", "finder"}, {{"return", "finder"}, {"cmd+return", "claude-code"}}},
        {{"com.todesktop.230313mzl4w4u92", "com.anthropic.claudefordesktop", "com.openai.codex", "com.microsoft.VSCode", "dev.zed.Zed"},
         {"cursor", "claude-code", "codex", "vscode", "zed", "finder"},
         {{"return", "finder"}, {"cmd+return", "claude-code"}, {"opt+return", "codex"}, {"ctrl+return", "vscode"}}},
    };
    for (const auto& c : cases) {
        int finderAsked = 0;
        const auto apps = defaultApps([&](const ConnectiveApp& app) {
            finderAsked += app.id == "finder";
            return app.bundleID && c.installedBundles.count(*app.bundleID) > 0;
        });
        EXPECT_EQ(ids(apps), c.apps);
        EXPECT_EQ(finderAsked, 0);
        EXPECT_EQ(defaultKeymap(idSet(apps)), c.keymap);
    }
}

TEST(OpenerCatalog, ListsHoldTheBuiltInOpeners) {
    EXPECT_EQ(ids(standardKnownApps()), (std::vector<std::string>{"cursor", "claude-code", "codex", "vscode", "zed", "finder"}));
    EXPECT_EQ(ids(extraKnownApps()), (std::vector<std::string>{"claude-cowork", "sublime", "terminal"}));
    EXPECT_EQ(extraKnownApps()[2].badge, "\u203A_");
    for (const auto& app : standardKnownApps()) EXPECT_TRUE((app.bundleID && app.appName)) << app.id;
}
