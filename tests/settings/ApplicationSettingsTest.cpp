// The Applications tab over a real launcher state: rows, open keys recorded and cleared,
// applications added and removed.
#include "../state/StateFixture.hpp"
#include "automation/ArgumentReaders.hpp"
#include "settings/ApplicationSettings.hpp"
#include "settings/KeyCapture.hpp"
#include "tour/TourModel.hpp"

namespace stackyard::test {
namespace {

using Strings = std::vector<std::string>;

class ApplicationSettingsTest : public StateTest {
protected:
    std::unique_ptr<ApplicationSettings> apps;

    ApplicationSettings& makeApps() {
        ConnectiveApp finder = opener("finder");
        finder.launch = LaunchKind::reveal();
        ConnectiveApp linked = opener("linked");
        linked.launch = LaunchKind::deepLink("linked://open?path={path}");
        config.apps = {opener("code"), opener("term"), finder, linked};
        config.keymap = {{"cmd+return", "term"}, {"return", "finder"}};
        config.roots = {location("work", "Work", "~/Work")};
        config.roots[0].openerOverrides = OpenerOverrides{{"opt+return", "code"}, {"cmd+return", "term"}};
        makeState();
        apps = std::make_unique<ApplicationSettings>(*state);
        return *apps;
    }
    // Each row as "id:key text:launch".
    Strings rows() const {
        Strings out;
        for (const auto& row : apps->rows()) out.push_back(row.id + ":" + row.openKeyText + ":" + row.launchText);
        return out;
    }
    // Records the open key of one application by one key press.
    void record(const std::string& appID, std::uint32_t key, std::uint32_t qtModifiers) {
        apps->beginOpenKeyCapture(appID);
        const auto decision = decideOpenKeyCapture({.macKeyCode = key, .qtModifiers = qtModifiers});
        if (decision.kind == KeyCaptureDecision::Kind::capture) apps->storeCapturedOpenKey(decision.combo);
        if (decision.kind == KeyCaptureDecision::Kind::cancel) apps->storeCapturedOpenKey(std::nullopt);
    }
};

TEST_F(ApplicationSettingsTest, Rows) {
    auto& settings = makeApps();
    EXPECT_EQ(rows(), (Strings{"code:＋ key:app", "term:Ctrl+↵:app", "finder:↵:reveal", "linked:＋ key:deep-link"}));
    const auto all = settings.rows();
    EXPECT_EQ(all[0].openKeyHelp, "Press modifiers + ↵ for code app");
    EXPECT_FALSE(all[0].editsLaunchTemplate);
    EXPECT_FALSE(all[2].editsLaunchTemplate);
    EXPECT_TRUE(all[3].editsLaunchTemplate);
}

TEST_F(ApplicationSettingsTest, RecordedKeysMoveBetweenApplications) {
    auto& settings = makeApps();
    // Ctrl+Return, held by term, moves to code.
    record("code", 36, QtModifier::control);
    EXPECT_EQ(settings.capturingFor(), std::nullopt);
    EXPECT_EQ(rows(), (Strings{"code:Ctrl+↵:app", "term:＋ key:app", "finder:↵:reveal", "linked:＋ key:deep-link"}));
    EXPECT_EQ(storedConfig().keymap, (Keymap{{"cmd+return", "code"}, {"return", "finder"}}));

    // A second key replaces code's first; plain Return is taken from the file manager.
    record("code", 76, QtModifier::alt | QtModifier::keypad);
    EXPECT_EQ(storedConfig().keymap, (Keymap{{"opt+return", "code"}, {"return", "finder"}}));
    record("code", 36, 0);
    EXPECT_EQ(storedConfig().keymap, (Keymap{{"return", "code"}}));

    // Escape, and keys other than Return, change nothing.
    forgetConfigFile();
    apps->beginOpenKeyCapture("term");
    EXPECT_EQ(decideOpenKeyCapture({.macKeyCode = 0, .qtModifiers = QtModifier::control}).kind,
              KeyCaptureDecision::Kind::swallow);
    record("term", 53, 0);
    EXPECT_EQ(settings.capturingFor(), std::nullopt);
    EXPECT_FALSE(configWritten());
}

TEST_F(ApplicationSettingsTest, ClearingAKey) {
    config.keymap = {};
    auto& settings = makeApps();
    // An application without a key: nothing is removed or saved.
    forgetConfigFile();
    settings.beginOpenKeyCapture("code");
    settings.clearOpenKey();
    EXPECT_EQ(settings.capturingFor(), std::nullopt);
    EXPECT_FALSE(configWritten());

    settings.beginOpenKeyCapture("term");
    settings.clearOpenKey();
    EXPECT_EQ(storedConfig().keymap, (Keymap{{"return", "finder"}}));
    EXPECT_EQ(rows()[1], "term:＋ key:app");

    // A key stored in its short form ("cmd" for "cmd+return") has no entry under the full text:
    // it stays, and the configuration is saved unchanged.
    state->editConfig([](ConfigStore::ConfigFile& c) { c.keymap["cmd+shift"] = "code"; });
    EXPECT_EQ(rows()[0], "code:Ctrl+Shift+↵:app");
    forgetConfigFile();
    settings.beginOpenKeyCapture("code");
    settings.clearOpenKey();
    EXPECT_TRUE(configWritten());
    EXPECT_EQ(storedConfig().keymap, (Keymap{{"cmd+shift", "code"}, {"return", "finder"}}));
    EXPECT_EQ(rows()[0], "code:Ctrl+Shift+↵:app");
}

TEST_F(ApplicationSettingsTest, RemovingAnApplicationTakesItsKeysAndOverrides) {
    auto& settings = makeApps();
    settings.removeApplication("term");
    const auto stored = storedConfig();
    EXPECT_EQ(stored.keymap, (Keymap{{"return", "finder"}}));
    EXPECT_EQ(stored.roots[0].openerOverrides, (OpenerOverrides{{"opt+return", "code"}}));
    EXPECT_EQ(rows(), (Strings{"code:＋ key:app", "finder:↵:reveal", "linked:＋ key:deep-link"}));
}

TEST_F(ApplicationSettingsTest, AddingApplications) {
    const ConnectiveApp& cursor = standardKnownApps().front();
    fakes.workspace.bundles[*cursor.bundleID] = "/apps/cursor.desktop";  // installed here
    auto& settings = makeApps();
    // A built-in opener leaves the add menu once added.
    ASSERT_FALSE(settings.availableKnownApps().empty());
    const ConnectiveApp known = settings.availableKnownApps().front();
    settings.addKnownApp(known);
    EXPECT_EQ(storedConfig().apps.back(), known);
    for (const auto& app : settings.availableKnownApps()) EXPECT_NE(app.id, known.id);

    // An application chosen from the desktop's entries, once.
    EXPECT_TRUE(settings.addChosenApplication({.name = "Example Editor", .bundleID = "org.example.Editor"}));
    EXPECT_FALSE(settings.addChosenApplication({.name = "Example Editor", .bundleID = "org.example.Other"}));
    EXPECT_EQ(storedConfig().apps.back(), (ConnectiveApp{.id = "example_editor",
                                                         .title = "Example Editor",
                                                         .compactTitle = "Example Editor",
                                                         .badge = "Ex",
                                                         .aliases = {"example editor"},
                                                         .launch = LaunchKind::app(),
                                                         .bundleID = "org.example.Editor",
                                                         .appName = "Example Editor"}));
    // A name without a letter or digit cannot be added; identity is the id alone.
    forgetConfigFile();
    EXPECT_FALSE(settings.addChosenApplication({.name = "+++"}));
    EXPECT_FALSE(configWritten());

    for (const auto& [name, badge] : std::vector<std::pair<std::string, std::string>>{
             {"iTerm", "It"}, {"VS Code", "Vs"}, {"a b", "A "}, {"x", "X"}, {"é", "É"}})
        EXPECT_EQ(ApplicationSettings::badgeFor(name), badge) << name;
}

TEST_F(ApplicationSettingsTest, ChoosingAnApplication) {
    makeApps();
    const auto describe = [](const std::string& location) -> std::optional<ChosenApplication> {
        if (location == "/apps/unreadable.desktop") return std::nullopt;
        return ChosenApplication{.name = "Example Editor", .bundleID = "org.example.Editor"};
    };
    const auto appCount = [&] { return state->config().apps.size(); };
    const std::size_t before = appCount();
    fakes.applicationChooser.answer = std::nullopt;  // cancelled
    apps->chooseApplication(describe);
    fakes.applicationChooser.answer = "/apps/unreadable.desktop";
    apps->chooseApplication(describe);
    EXPECT_EQ(appCount(), before);
    EXPECT_EQ(fakes.applicationChooser.shown.back().prompt, "Add");

    fakes.applicationChooser.answer = "/apps/editor.desktop";
    apps->chooseApplication(describe);
    EXPECT_EQ(appCount(), before + 1);
    EXPECT_EQ(storedConfig().apps.back().id, "example_editor");

    // A choice made after the tab has gone is added all the same.
    fakes.applicationChooser.answerLater = true;
    apps->chooseApplication([](const std::string&) { return ChosenApplication{.name = "Late"}; });
    apps.reset();
    fakes.applicationChooser.close();
    EXPECT_TRUE(state->appEntry("late"));
}

TEST_F(ApplicationSettingsTest, LaunchTemplatesAreStoredAsTyped) {
    auto& settings = makeApps();
    EXPECT_EQ(ApplicationSettings::launchTemplateTitle(*state->appEntry("linked")), "Launch template for linked app");
    settings.saveLaunchTemplate("linked", "");
    EXPECT_EQ(storedConfig().apps[3].launch, LaunchKind::deepLink(""));
    settings.saveLaunchTemplate("linked", "linked://x");
    EXPECT_EQ(storedConfig().apps[3].launch, LaunchKind::deepLink("linked://x"));
}

// The desktop entry of an application the catalogue knows, picked in the tour's "Other app…", is
// that opener: it is stored with its own id and aliases, Settings offers it no more, and the
// command line finds it by an alias.
TEST_F(ApplicationSettingsTest, AnApplicationTheCatalogueKnowsIsItsOpenerWhereverItIsPicked) {
    const ConnectiveApp& vscode = standardKnownApps().at(3);
    ASSERT_EQ(vscode.id, "vscode");
    const std::string code = "/usr/share/applications/code.desktop";
    fakes.workspace.bundles[*vscode.bundleID] = code;
    fakes.workspace.bundles["code"] = code;
    fakes.workspace.entries[code] = DesktopEntry{.id = "code", .name = "Visual Studio Code"};
    config.apps = {opener("zed")};
    config.keymap = {{"return", "zed"}};
    makeState();
    {
        const ApplicationSettings before(*state);
        ASSERT_EQ(before.availableKnownApps().front().id, "vscode") << "offered before";
    }

    TourModel tour(TourMode::firstRun(), *state);
    fakes.applicationChooser.answer = code;
    tour.chooseOtherApp(
        *state, [&](const std::string& location) { return describeChosenApplication(fakes.workspace, location); });
    tour.commitTourIfNeeded(*state);
    const auto stored = storedConfig();
    EXPECT_EQ(stored.apps.back(), vscode);
    EXPECT_EQ(stored.keymap.at("return"), "vscode");

    ApplicationSettings settings(*state);
    for (const auto& offered : settings.availableKnownApps()) EXPECT_NE(offered.id, "vscode");
    const auto withCode = Automation::resolveOpener("code", stored.apps);
    ASSERT_TRUE(withCode);
    EXPECT_EQ(withCode->id, "vscode");

    // Picked again in Settings: it is configured already, so nothing is added.
    fakes.applicationChooser.answer = code;
    settings.chooseApplication(
        [&](const std::string& location) { return describeChosenApplication(fakes.workspace, location); });
    EXPECT_EQ(storedConfig().apps, stored.apps);
}

// An opener made from an application's desktop entry before the catalogue's was matched to it
// stands for the catalogue's opener of the same launch kind; the other kind is still offered.
TEST_F(ApplicationSettingsTest, AConfiguredOpenerOfTheSameDesktopFileHidesTheCataloguesOpener) {
    const ConnectiveApp& vscode = standardKnownApps().at(3);
    const ConnectiveApp& claude = standardKnownApps().at(1);
    const std::string code = "/apps/code.desktop", claudeEntry = "/apps/claude.desktop";
    fakes.workspace.bundles[*vscode.bundleID] = fakes.workspace.bundles["code"] = code;
    fakes.workspace.bundles[*claude.bundleID] = fakes.workspace.bundles["claude"] = claudeEntry;
    fakes.workspace.schemes["claude"] = claudeEntry;
    ConnectiveApp madeForCode = connectiveAppForApplication("Visual Studio Code", "code");
    ConnectiveApp madeForClaude = connectiveAppForApplication("Claude", "claude");
    config.apps = {madeForCode, madeForClaude};
    makeState();
    std::vector<std::string> offered;
    const ApplicationSettings settings(*state);
    for (const auto& app : settings.availableKnownApps()) offered.push_back(app.id);
    // VS Code and Cowork open their application as the picked entries do; Claude's code view
    // is a link into it, and still offered.
    EXPECT_EQ(offered, (std::vector<std::string>{"claude-code", "finder"}));
}

}  // namespace
}  // namespace stackyard::test
