/*
 * Compares the reports that AutomationService builds from the stored configuration and the disk
 * with golden files and with single expected values. FixtureTreeTest cases start from a prepared
 * configuration and folder tree, while ServiceTest cases start with none saved, which makes the
 * listings fail but not status. A test that changes config has to call saveConfig before asking
 * the service for a report, because the service works from what is stored. The project record case
 * checks that JSON made through values and JSON written straight to text agree byte for byte.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ServiceFixture.hpp"
#include "automation/ProjectRecord.hpp"
#include "core/BuildInfo.hpp"
#include "core/IconCatalog.hpp"

using namespace stackyard;
using namespace stackyard::Automation;
using namespace stackyard::test;
namespace fs = std::filesystem;

TEST_F(FixtureTreeTest, ReportsMatchTheirGoldenFiles) {
    expectGolden(service->listRoots().toJson(), "roots.json");
    expectGolden(service->listTemplates().toJson(), "templates.json");
    expectGolden(service->listApps().toJson(), "apps.json");
    expectGolden(AutomationService::listIcons("star").toJson(), "icons-star.json");
}

TEST_F(FixtureTreeTest, LocationsReportReadabilityCountsAndDefaults) {
    // The folder exists but holds nothing, which gives a count of 0. That differs from the
    // fixture's missing ~/Video, whose count is absent because it can't be read.
    folder("Empty");
    config.roots.push_back(RootConfig{.id = "empty",
                                      .name = "Empty",
                                      .icon = "folder",
                                      .colorID = "slate",
                                      .rootDir = "~/Empty",
                                      .templateID = "web"});
    saveConfig();
    const auto report = service->listRoots();
    ASSERT_EQ(report.roots.size(), 4u);
    EXPECT_EQ(report.roots[0].projectCount, 4);
    EXPECT_EQ(report.roots[0].newProject.templateID, "code");
    EXPECT_EQ(report.roots[1].newProject.templateID, std::nullopt);  // stored as ""
    const Root& missing = report.roots[2];
    EXPECT_FALSE(missing.accessible);
    EXPECT_EQ(missing.projectCount, std::nullopt);
    EXPECT_EQ(missing.path, "~/Video");
    EXPECT_EQ(missing.absolutePath, path("Video"));
    EXPECT_TRUE(report.roots[3].accessible);
    EXPECT_EQ(report.roots[3].projectCount, 0);
    for (const auto& root : report.roots) EXPECT_EQ(root.newProject.example, "my_project");

    ASSERT_EQ(report.folders.size(), 2u);
    EXPECT_EQ(
        report.folders[0],
        (Folder{.id = "solo", .name = "Solo", .path = "~/Solo", .absolutePath = path("Solo"), .accessible = true}));
    EXPECT_FALSE(report.folders[1].accessible);

    const auto templates = service->listTemplates();
    ASSERT_EQ(templates.templates.size(), 2u);
    EXPECT_EQ(templates.templates[1].id, "web");
    EXPECT_EQ(templates.templates[1].usedBy, std::vector<std::string>{"empty"});
}

TEST(FolderRecordTest, AFileIsNoFolder) {
    TempHome home;
    // The path exists, so existence alone isn't enough to be accessible. With no name given, the
    // last path component is used.
    home.dir().writeFile("file", "x");
    EXPECT_FALSE(folderRecord({.id = "f", .path = "~/file"}).accessible);
    EXPECT_EQ(folderRecord({.id = "f", .path = "~/file"}).name, "file");
}

TEST_F(FixtureTreeTest, OpenersReportTheirKeysInFullFormAndOrder) {
    const auto report = service->listApps();
    ASSERT_EQ(report.apps.size(), 3u);
    EXPECT_EQ(report.apps[0].keys, std::vector<std::string>{"return"});
    EXPECT_EQ(report.apps[0].launch, "reveal");
    // "cmd" in the stored keymap is reported here as "cmd+return", while the keymap below keeps
    // the stored text.
    EXPECT_EQ(report.apps[1].keys, (std::vector<std::string>{"cmd+return", "opt+shift+return"}));
    EXPECT_EQ(report.apps[1].launch, "app");
    EXPECT_TRUE(report.apps[2].keys.empty());
    EXPECT_EQ(report.apps[2].launch, "deep-link");
    EXPECT_EQ(report.keymap, (std::map<std::string, std::string>{
                                 {"return", "finder"}, {"cmd", "vscode"}, {"opt+shift+return", "vscode"}}));

    // A text that is no open key is left out of the opener's keys but kept in the keymap.
    config.keymap["hyper+return"] = "vscode";
    // Uses the changed configuration directly, so no save is needed.
    EXPECT_EQ(AutomationService::appRecord(config.apps[1], config).keys,
              (std::vector<std::string>{"cmd+return", "opt+shift+return"}));
}

TEST(IconsReportTest, WithoutAQueryEveryIconIsListed) {
    const auto all = AutomationService::listIcons(std::nullopt);
    EXPECT_EQ(all.query, std::nullopt);
    EXPECT_EQ(all.total, static_cast<std::int64_t>(IconCatalog::icons().size()));
    EXPECT_EQ(all.icons.size(), IconCatalog::icons().size());
    EXPECT_FALSE(all.toJson().contains("query"));

    const auto none = AutomationService::listIcons("zzqqxx");
    EXPECT_EQ(none.total, 0);
    EXPECT_TRUE(none.icons.empty());
    // The palette is reported even when no icon matches the query.
    EXPECT_EQ(none.colors.size(), 10u);
    EXPECT_EQ(none.query, "zzqqxx");
}

TEST_F(ServiceTest, ReportsNeedAConfiguration) {
    // Without a failure, value_or supplies an empty one, so the comparison fails normally and no
    // empty optional is dereferenced.
    EXPECT_EQ(failureOf([&] { service->listRoots(); }).value_or(Failure{}).code, "not_set_up");
    EXPECT_EQ(failureOf([&] { service->listTemplates(); }).value_or(Failure{}).code, "not_set_up");
    EXPECT_EQ(failureOf([&] { service->listApps(); }).value_or(Failure{}).code, "not_set_up");
}

TEST_F(ServiceTest, StatusDescribesTheInstallationWithoutFailing) {
    home.dir().makeFolder(".local/share/Stackyard/Templates/one");
    // Clears the variable first, so the result is the same when the tests themselves run in a
    // sandbox.
    ScopedEnv noSandbox("FLATPAK_ID", std::nullopt);
    const auto bare = service->status();
    EXPECT_EQ(bare.version, versionText(buildVersion(), buildNumber()));
    EXPECT_EQ(bare.executable, fs::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(bare.store, "~/.local/share/Stackyard");
    EXPECT_FALSE(bare.configFound);
    EXPECT_FALSE(bare.sandboxed);
    EXPECT_FALSE(bare.appRunning);
    EXPECT_EQ(bare.roots, 0);
    EXPECT_EQ(bare.folders, 0);
    EXPECT_EQ(bare.templates, 1);
    EXPECT_EQ(bare.mcpCommand, "\"" + bare.executable + "\" mcp");
    // Asked for the app's process only when it runs.
    service->setAppProcessID([]() -> std::optional<std::int64_t> { return 4242; });
    EXPECT_EQ(service->status().appProcessID, std::nullopt);

    config.roots = {location("code", "Code", "~/Code")};
    // The bookmark gives the location something that could be resolved, which the last expectation
    // shows doesn't happen. None of the configured folders is created, yet they are counted:
    // status counts entries, not readable folders.
    config.roots[0].bookmark = "bytes";
    config.individualFolders = {{.id = "a", .path = "~/a"}, {.id = "b", .path = "~/b"}};
    saveConfig();
    ScopedEnv sandbox("FLATPAK_ID", "org.example.Stackyard");
    // The process id callback from above is still installed; now that the app counts as running,
    // it is asked and yields 4242.
    service->setIsAppRunning([] { return true; });
    const auto set = service->status();
    EXPECT_TRUE(set.configFound);
    EXPECT_TRUE(set.sandboxed);
    EXPECT_TRUE(set.appRunning);
    EXPECT_EQ(set.appProcessID, 4242);
    EXPECT_EQ(set.roots, 1);
    EXPECT_EQ(set.folders, 2);
    EXPECT_TRUE(access->resolved.empty());  // status starts no folder access
}

TEST(McpCommandTest, TheExecutableStaysOneWordForTheShell) {
    EXPECT_EQ(AutomationService::mcpCommandLine("/opt/My Apps/stackyard"), "\"/opt/My Apps/stackyard\" mcp");
    // Inside double quotes a shell still interprets the dollar sign, double quote, backtick and
    // backslash, so each gets a backslash in front. The final backslash becomes two; a single one
    // would escape the closing quote. Spaces need nothing more.
    EXPECT_EQ(AutomationService::mcpCommandLine("/x/$HOME/a\"b`c\\"), "\"/x/\\$HOME/a\\\"b\\`c\\\\\" mcp");
}

TEST(VersionTextTest, JoinsVersionAndBuild) {
    EXPECT_EQ(versionText("1.4", "57"), "1.4 (57)");
    EXPECT_EQ(versionText("1.4", std::nullopt), "1.4");
    EXPECT_EQ(versionText(std::nullopt, "57"), "(57)");
    EXPECT_EQ(versionText(std::nullopt, std::nullopt), "dev");
    // Empty text counts as absent, so this gives "dev" and not empty parentheses.
    EXPECT_EQ(versionText("", ""), "dev");
    EXPECT_FALSE(buildVersion().empty());
}

// A listing writes its projects as text without building values; the text is the value's.
TEST(ProjectRecordText, WrittenStraightIsTheTextOfItsValue) {
    // The first project fills its optional fields. The second leaves them out and has a quote, a
    // slash, a newline and the byte FF, which is not valid UTF-8. Both ways of writing have to
    // treat these alike.
    const std::vector<Project> projects = {
        {.name = "Site",
         .folderName = "2024-05-01__Site",
         .path = "~/Code/2024-05-01__Site",
         .absolutePath = "/h/Code/x",
         .root = "code",
         .date = "2024-05-01",
         .modified = "2024-05-01T10:00:00+02:00",
         .icon = "star",
         .color = "teal",
         .favorite = true,
         .match = "word_prefix"},
        {.name = "a\"b/c\n\xFF", .folderName = "f", .path = "~/f", .absolutePath = "/h/f"},
    };
    for (const auto& style : {JsonStyle::report(), JsonStyle::mailbox(), JsonStyle::line(), JsonStyle::dataFile()}) {
        for (const auto& project : projects) {
            std::string text;
            JsonTextWriter writer(text, style);
            project.writeJson(writer);
            EXPECT_EQ(text, writeJson(project.toJson(), style));
        }
        ProjectsReport report{.query = "q", .total = 2, .exactMatch = false, .projects = projects};
        EXPECT_EQ(report.writeJson(style), writeJson(report.toJson(), style));
        // A report with nothing set covers the empty list and absent fields.
        EXPECT_EQ(ProjectsReport{}.writeJson(style), writeJson(ProjectsReport{}.toJson(), style));
    }
}
