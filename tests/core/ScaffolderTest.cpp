/*
 * Checks how a new project folder gets filled: a template first, then a `.gitignore`, editor
 * colours and a Git repository, with nothing that is already there replaced. The pure helpers (HSL
 * to hex, the settings text, the decision whether colours are wanted) are tested through tables of
 * cases. The scaffolding tests then run against a temporary home and read the resulting files
 * back. Injected lookups fix the hue, keymap and openers, so the colours written can be compared
 * exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "core/OpenerCatalog.hpp"
#include "core/Scaffolder.hpp"
#include "core/TemplateStore.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;
namespace fs = std::filesystem;

namespace {

// Without a bundle id, an opener can be recognised as an editor by its id alone.
ConnectiveApp opener(const std::string& id, std::optional<std::string> bundleID = std::nullopt) {
    return {.id = id,
            .title = id,
            .compactTitle = id,
            .badge = "x",
            .launch = LaunchKind::app(),
            .bundleID = std::move(bundleID)};
}

// The list covers both ways of recognition: "cursor" has no bundle id and must match by id, while
// "insiders" is not among the catalogue's editor ids and must match by bundle id.
const std::vector<ConnectiveApp> kApps = {
    opener("finder", "com.apple.finder"), opener("cursor"), opener("vscode", "com.microsoft.VSCode"),
    opener("insiders", "com.microsoft.VSCodeInsiders"), opener("zed", "dev.zed.Zed")};

RootConfig location(std::optional<OpenerOverrides> overrides = std::nullopt) {
    return {.id = "code",
            .name = "Code",
            .icon = "folder",
            .colorID = "blue",
            .rootDir = "~/Code",
            .openerOverrides = std::move(overrides)};
}

// Members are initialised in declaration order, so `home` has to stay above `project`, whose
// initialiser creates a folder through it.
struct ScaffolderTest : ::testing::Test {
    test::TempHome home;
    TemplateStore templates;
    std::string project = home.dir().makeFolder("Code/project");
    int huesDrawn = 0;
    // The hue lambda captures `this` to count draws, which lets a test tell "no colours written"
    // from "colours worked out and thrown away".
    Scaffolder vscodeScaffolder{.randomHue =
                                    [this] {
                                        ++huesDrawn;
                                        return 210.0;
                                    },
                                .globalKeymap =
                                    [] {
                                        return Keymap{{"return", "vscode"}};
                                    },
                                .apps = [] { return kApps; }};
};

}  // namespace

TEST(HexColorFromHSL, StandardConversion) {
    struct Case {
        double hue, saturation, lightness;
        const char* hex;
    } cases[] = {
        {210, 0.45, 0.28, "#274768"},
        {210, 0.3, 0.2, "#243342"},
        {210, 0.5, 0.4, "#336699"},
        {0, 0.45, 0.28, "#682727"},
        {0, 0.3, 0.2, "#422424"},
        {0, 0.5, 0.4, "#993333"},
        {120, 0.45, 0.28, "#276827"},
        {120, 0.3, 0.2, "#244224"},
        {120, 0.5, 0.4, "#339933"},
        {0, 0, 1, "#ffffff"},
        {0, 0, 0, "#000000"},
        {359.999, 1, 0.5, "#ff0000"},
        // Out-of-range hues wrap around and other values are clamped, so the text stays whole.
        {-150, 0.5, 0.4, "#336699"},
        {570, 0.5, 0.4, "#336699"},
        {0, 2, -1, "#000000"},
    };
    // For hue 210, saturation 0.5 and lightness 0.4 the channels span 0.4 ± 0.2, so red is 0.2
    // (33) and blue 0.6 (99); green lies halfway at 0.4 (66), giving #336699. Hues -150 and 570
    // are both one full turn away from 210 and give the same text.
    for (const auto& c : cases) EXPECT_EQ(hexColorFromHSL(c.hue, c.saturation, c.lightness), c.hex) << c.hue;
}

TEST(EditorColorSettings, ExactText) {
    // The three derived colours are the 210 rows of the table above: 0.45/0.28 for the active
    // title bar, 0.3/0.2 for the inactive bar and status bar, 0.5/0.4 for the border. The two
    // foregrounds do not follow the hue.
    const std::string text = editorColorSettings(210);
    EXPECT_EQ(text,
              "{\n"
              "  \"workbench.colorCustomizations\": {\n"
              "    \"titleBar.activeBackground\": \"#274768\",\n"
              "    \"titleBar.activeForeground\": \"#f4f0e8\",\n"
              "    \"titleBar.inactiveBackground\": \"#243342\",\n"
              "    \"titleBar.inactiveForeground\": \"#b6a58f\",\n"
              "    \"activityBar.border\": \"#336699\",\n"
              "    \"statusBar.background\": \"#243342\"\n"
              "  }\n"
              "}\n");
    // A colour takes seven characters whatever the hue, so a length other than 300 would mean a
    // malformed number, for instance from the negative hue.
    for (double hue : {0.0, 77.7, 359.9, -5.0}) EXPECT_EQ(editorColorSettings(hue).size(), 300u) << hue;
}

TEST(WantsEditorColors, ReturnOpenerDecides) {
    struct Case {
        const char* what;
        std::optional<OpenerOverrides> overrides;
        Keymap keymap;
        bool wants;
    } cases[] = {
        {"global vscode", std::nullopt, {{"return", "vscode"}}, true},
        {"global cursor by id", std::nullopt, {{"return", "cursor"}}, true},
        {"global finder", std::nullopt, {{"return", "finder"}}, false},
        {"location exception wins", OpenerOverrides{{"return", "cursor"}}, {{"return", "finder"}}, true},
        {"exception for another key", OpenerOverrides{{"cmd+return", "finder"}}, {{"return", "vscode"}}, true},
        {"empty exception opens nothing", OpenerOverrides{{"return", ""}}, {{"return", "vscode"}}, false},
        {"unknown opener", std::nullopt, {{"return", "nowhere"}}, false},
        {"no key at all", std::nullopt, {{"cmd+return", "vscode"}}, false},
        {"empty keymap", std::nullopt, {}, false},
        {"insiders by bundle id", std::nullopt, {{"return", "insiders"}}, true},
        {"other editor", std::nullopt, {{"return", "zed"}}, false},
    };
    // A location's exception for "return" is consulted before the global keymap, and an exception
    // for another key leaves the global choice standing. The id found must then belong to an
    // opener in the list, so "nowhere" gives false.
    for (const auto& c : cases)
        EXPECT_EQ(Scaffolder::wantsEditorColors(location(c.overrides), c.keymap, kApps), c.wants) << c.what;
}

TEST(WantsEditorColors, FamilyComesFromTheCatalogue) {
    EXPECT_EQ(vscodeEditorIDs(), (std::set<std::string>{"vscode", "cursor"}));
    EXPECT_EQ(vscodeEditorBundleIDs(), (std::set<std::string>{"com.todesktop.230313mzl4w4u92", "com.microsoft.VSCode",
                                                              "com.microsoft.VSCodeInsiders"}));
}

TEST_F(ScaffolderTest, FillsAnEmptyFolder) {
    // The first flag asks for a Git repository and the second for a `.gitignore`; `std::nullopt`
    // means no template is applied.
    vscodeScaffolder.scaffold(project, location(), true, true, std::nullopt, templates);
    const std::string gitignore = home.dir().readFile("Code/project/.gitignore");
    EXPECT_EQ(gitignore, defaultGitignoreText);
    EXPECT_EQ(gitignore.size(), 491u);
    EXPECT_EQ(gitignore.substr(0, 27), "# OS\n.DS_Store\n.AppleDouble");
    EXPECT_NE(gitignore.find("*.tmp\n# Video (large media; delete these lines to commit video files)\n*.mp4\n"),
              std::string::npos);
    EXPECT_EQ(gitignore.substr(gitignore.size() - 13), "*.mts\n*.m2ts\n");
    EXPECT_EQ(home.dir().readFile("Code/project/.vscode/settings.json"), editorColorSettings(210));
    EXPECT_EQ(huesDrawn, 1);
    EXPECT_EQ(home.dir().readFile("Code/project/.git/HEAD"), "ref: refs/heads/main\n");
}

TEST_F(ScaffolderTest, EachStepIsOptional) {
    Scaffolder defaults;
    defaults.scaffold(project, location(OpenerOverrides{{"return", "vscode"}}), false, false, "", templates);
    EXPECT_TRUE(fs::is_empty(project));  // the default lookups find no opener: never editor colours
}

TEST_F(ScaffolderTest, WhatTheTemplateBringsIsKept) {
    home.dir().writeFile(".local/share/Stackyard/Templates/mine/.gitignore", "mine\n");
    home.dir().writeFile(".local/share/Stackyard/Templates/mine/.vscode/settings.json", "{}\n");
    // Git also accepts a plain `.git` file that points elsewhere, so the repository step has to
    // respect a file as well as a folder.
    home.dir().writeFile(".local/share/Stackyard/Templates/mine/.git", "gitdir: x\n");
    vscodeScaffolder.scaffold(project, location(), true, true, "mine", templates);
    EXPECT_EQ(home.dir().readFile("Code/project/.gitignore"), "mine\n");
    EXPECT_EQ(home.dir().readFile("Code/project/.vscode/settings.json"), "{}\n");
    EXPECT_EQ(home.dir().readFile("Code/project/.git"), "gitdir: x\n");
    // The hue is not even drawn when the settings file already exists.
    EXPECT_EQ(huesDrawn, 0);
}

TEST_F(ScaffolderTest, ABrokenLinkFromTheTemplateIsNotReplaced) {
    const std::string folder = home.dir().makeFolder(".local/share/Stackyard/Templates/links");
    // The link's target does not exist, so a check that follows links would report the name as
    // free. The link itself has to be seen.
    fs::create_symlink("nowhere/.gitignore", folder + "/.gitignore");
    vscodeScaffolder.scaffold(project, location(), false, true, "links", templates);
    EXPECT_TRUE(fs::is_symlink(project + "/.gitignore"));
    EXPECT_EQ(fs::read_symlink(project + "/.gitignore"), "nowhere/.gitignore");
    for (const auto& e : fs::directory_iterator(project))  // no temporary file left behind
        EXPECT_TRUE(e.path().filename() == ".gitignore" || e.path().filename() == ".vscode") << e.path();
}

TEST_F(ScaffolderTest, AMissingTemplateOrAnExistingRepositoryIsNoError) {
    // A `.git` folder without HEAD shows whether initialisation ran: it would have added that
    // file.
    home.dir().makeFolder("Code/project/.git/objects");
    vscodeScaffolder.scaffold(project, location(), true, true, "missing", templates);
    EXPECT_EQ(home.dir().readFile("Code/project/.gitignore"), defaultGitignoreText);
    EXPECT_FALSE(fs::exists(project + "/.git/HEAD"));
}
