// Templates, applications and their keys, the Dock icon and the tour's two steps that write
// the configuration.
#include <filesystem>

#include "StateFixture.hpp"
#include "core/Paths.hpp"

namespace stackyard::test {
namespace {

using Strings = std::vector<std::string>;

// Changes templates, applications, keys, the Dock icon and the tour's results through the state
// object and checks both the state and the saved configuration. A test fills config, calls
// makeState, acts, and reads the outcome back with storedConfig or as a toast such as "ok:..." or
// "error:...". To show that an action saves nothing, forgetConfigFile is called just before it and
// configWritten after it, since an earlier save would hide the answer. The system side is played
// by fakes, which record launches and hold delayed work until it is run.
class SettingsTest : public StateTest {
protected:
    std::string templatesFolder() const { return joinPath(home.dataFolder(), "Templates"); }
    // Keeps the order of the state's own list, so a comparison also checks how that list is
    // sorted.
    Strings templateIDs() const {
        Strings ids;
        for (const auto& t : state->templates()) ids.push_back(t.id);
        return ids;
    }
};

// ----- Templates -----

TEST_F(SettingsTest, CreatingTemplates) {
    makeState();
    // Taken before anything is created, so the test need not know which templates are there from
    // the start.
    const Strings builtIn = templateIDs();
    // The name "Stray" below becomes this slug. A plain file already has it, so no folder can be
    // made there.
    home.dir().writeFile(".local/share/Stackyard/Templates/stray", "a file in the way");

    using Kind = TemplateStore::CreateResult::Kind;
    // The order counts: "my web app!" gives the same slug as the first name, my_web_app, and
    // exists only because the first case created it. " !!! " has no characters a slug could keep,
    // so it is an invalid name.
    const struct {
        std::string name;
        bool reveal;
        Kind kind;
        std::string toast;
    } cases[] = {
        {"My Web App", true, Kind::created, "ok:Template my_web_app created"},
        {"my web app!", false, Kind::exists, "ok:Template my_web_app already exists"},
        {"Stray", true, Kind::failed, "error:A file named stray already exists in Templates."},
        {" !!! ", true, Kind::invalidName, "error:Enter a template name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the toast of the case before could pass for this one's.
        clearToast();
        EXPECT_EQ(state->createTemplate(c.name, c.reveal).kind, c.kind);
        EXPECT_EQ(toast(), c.toast);
    }
    EXPECT_TRUE(ProjectScanner::isFolder(joinPath(templatesFolder(), "my_web_app")));
    Strings expected = builtIn;
    expected.push_back("my_web_app");
    // The state lists templates by id, so the new one has to be sorted in among those already
    // there.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(templateIDs(), expected);
    // Only the created template was asked to be shown.
    ASSERT_EQ(fakes.workspace.launches.size(), 1u);
    EXPECT_EQ(fakes.workspace.launches[0],
              (FakeWorkspace::Launch{.call = FakeWorkspace::Call::reveal,
                                     .items = {joinPath(templatesFolder(), "my_web_app")}}));
}

TEST_F(SettingsTest, RevealingTheTemplatesFolder) {
    makeState();
    // Without an id the Templates folder itself is shown; with one, as below, the folder of that
    // name inside it.
    state->revealTemplates(std::nullopt);
    ASSERT_EQ(fakes.workspace.launches.size(), 1u);
    EXPECT_EQ(fakes.workspace.launches[0].items, Strings{templatesFolder()});
    EXPECT_EQ(toast(), "");

    // The file manager refused: the person is told.
    fakes.workspace.failing = {FakeWorkspace::Call::reveal};
    state->revealTemplates("gone");
    // The refusal is reported through the scheduler, so the due work must run before the toast is
    // read.
    fakes.scheduler.runDue();
    EXPECT_EQ(toast(), "error:Couldn't reveal ~/.local/share/Stackyard/Templates/gone in the file manager");
}

TEST_F(SettingsTest, ChoosingALocationsTemplate) {
    config.roots = {location("code", "Code Projects", "~/Code"), location("bare", " Projects", "~/Bare")};
    config.roots[0].templateID = "web";
    makeState();
    state->setTemplates({{.id = "web"}, {.id = "cli"}});

    // The cases build on each other. Choosing "web" changes nothing, as code already has it: the
    // result is true, but there is no toast and no save. "cli" then replaces it and is saved. The
    // later case without an id finds the template already cleared, so it too succeeds without a
    // save. An unknown location or template gives false and leaves the stored value alone.
    const struct {
        std::optional<std::string> templateID;
        std::string rootID;
        bool result;
        std::string toast;
        std::optional<std::string> stored;  // the location's template afterwards
        bool written;
    } cases[] = {
        {"cli", "nowhere", false, "", std::nullopt, false},
        {"gone", "code", false, "error:That template folder is no longer available", "web", false},
        {"web", "code", true, "", "web", false},
        {"cli", "code", true, "ok:Code now uses cli", "cli", true},
        {"", "code", true, "ok:Code now starts without a template", std::nullopt, true},
        {std::nullopt, "code", true, "", std::nullopt, false},
        {"web", "bare", true, "ok: Projects now uses web", "web", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateID.value_or("none") + " for " + c.rootID);
        clearToast();
        // Needed for each case, as a save from the one before would make configWritten true here.
        forgetConfigFile();
        EXPECT_EQ(state->setRootTemplate(c.templateID, c.rootID), c.result);
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(configWritten(), c.written);
        // "nowhere" has no location, so its stored column is not compared.
        if (auto location = state->root(c.rootID)) {
            EXPECT_EQ(location->templateID, c.stored);
        }
        if (c.written) {
            // What was saved must be the same as what the state holds in memory.
            EXPECT_EQ(storedConfig().roots, state->config().roots);
        }
    }

    // The list is what counts, not the disk: with no templates listed nothing can be chosen.
    state->setTemplates({});
    EXPECT_FALSE(state->setRootTemplate("web", "code"));
}

// ----- Applications and their keys -----

TEST_F(SettingsTest, BindingOpenKeys) {
    const auto cmd = KeyCombo::cmd(), opt = KeyCombo::opt(), none = KeyCombo::none();
    // Binding frees the application's old key and takes the new one from whoever had it. In
    // "taking", b moves to return, a loses it, and cmd+return is left free. Clearing removes just
    // the one key: in "clearing", a keeps return. A new binding is written in the long form, so in
    // "taking a short form" both old entries go and cmd+return is added.
    const struct {
        const char* name;
        Keymap before;
        std::optional<std::string> appID;
        KeyCombo combo;
        Keymap after;
    } cases[] = {
        {"moving", {{"return", "a"}, {"cmd+return", "b"}}, "b", opt, {{"return", "a"}, {"opt+return", "b"}}},
        {"taking", {{"return", "a"}, {"cmd+return", "b"}}, "b", none, {{"return", "b"}}},
        {"the same again", {{"return", "a"}}, "a", none, {{"return", "a"}}},
        {"clearing", {{"return", "a"}, {"cmd+return", "a"}}, std::nullopt, cmd, {{"return", "a"}}},
        {"clearing a free key", {{"return", "a"}}, std::nullopt, opt, {{"return", "a"}}},
        // Short forms are the same keys as their long forms.
        {"moving from a short form", {{"cmd", "b"}, {"return", "a"}}, "b", opt, {{"opt+return", "b"}, {"return", "a"}}},
        {"taking a short form", {{"cmd", "a"}, {"opt+shift", "b"}}, "b", cmd, {{"cmd+return", "b"}}},
        {"clearing a short form", {{"cmd", "a"}, {"return", "b"}}, std::nullopt, cmd, {{"return", "b"}}},
        {"an unreadable key stays", {{"hyper", "a"}}, "b", cmd, {{"hyper", "a"}, {"cmd+return", "b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        config.keymap = c.before;
        // The keymap is part of the config a state starts from, so each case needs a state of its
        // own.
        makeState();
        state->setAppOpenKey(c.appID, c.combo);
        EXPECT_EQ(state->config().keymap, c.after);
        EXPECT_EQ(storedConfig().keymap, c.after);
    }
}

TEST_F(SettingsTest, AnApplicationsOpenKey) {
    config.keymap = {{"cmd", "short"}, {"opt+return", "long"}, {"hyper", "odd"}, {"bogus", "two"}, {"shift", "two"}};
    makeState();
    EXPECT_EQ(state->openKeyForApp("short"), KeyCombo::cmd());
    EXPECT_EQ(state->openKeyForApp("long"), KeyCombo::opt());
    // A key that cannot be read counts as no key, the same as for an application without an entry.
    EXPECT_EQ(state->openKeyForApp("odd"), std::nullopt);
    // "two" has an unreadable key as well. It is passed over and the readable one is found.
    EXPECT_EQ(state->openKeyForApp("two"), KeyCombo::shift());
    EXPECT_EQ(state->openKeyForApp("none"), std::nullopt);
}

TEST_F(SettingsTest, AddingAndUpdatingApplications) {
    config.apps = {opener("code")};
    makeState();

    forgetConfigFile();
    // Same id, other title. Adding goes by the id alone, so the application that is there keeps
    // its title and nothing is saved.
    auto renamed = opener("code");
    renamed.title = "Another title";
    state->addApp(renamed);
    EXPECT_FALSE(configWritten());
    // Updating an unknown id does not add it.
    state->updateApp(opener("nobody"));
    EXPECT_FALSE(configWritten());

    state->addApp(opener("term"));
    EXPECT_EQ(storedConfig().apps, (std::vector<ConnectiveApp>{opener("code"), opener("term")}));
    state->updateApp(renamed);
    // The update replaces the entry in place, so the order of the applications stays the same.
    EXPECT_EQ(storedConfig().apps, (std::vector<ConnectiveApp>{renamed, opener("term")}));
}

TEST_F(SettingsTest, RemovingAnApplicationRemovesItsKeysButNotProjectExceptions) {
    folder("Code/p");
    config.apps = {opener("code"), opener("term")};
    // The application has one key in the long and one in the short form. Removal looks at the
    // application an entry names, so both go.
    config.keymap = {{"return", "code"}, {"cmd", "code"}, {"opt+return", "term"}};
    config.roots = {location("code", "Code", "~/Code"), location("notes", "Notes", "~/Notes")};
    config.roots[0].openerOverrides = OpenerOverrides{{"shift+return", "code"}};
    config.roots[1].openerOverrides = OpenerOverrides{{"return", "term"}, {"cmd+return", "code"}};
    config.topLevelOpener = "code";
    recents.overrides[path("Code/p")] = {.openerOverrides = OpenerOverrides{{"return", "code"}}};
    makeState();

    state->removeApp("code");
    const auto saved = storedConfig();
    EXPECT_EQ(saved.apps, std::vector<ConnectiveApp>{opener("term")});
    EXPECT_EQ(saved.keymap, (Keymap{{"opt+return", "term"}}));
    EXPECT_EQ(saved.roots[0].openerOverrides, OpenerOverrides{});  // emptied, not gone
    // Only the entries that name the removed application go; the one for term stays.
    EXPECT_EQ(saved.roots[1].openerOverrides, (OpenerOverrides{{"return", "term"}}));
    // This setting still names the removed application, and so does the project's exception below.
    // An id in either may therefore have no application behind it.
    EXPECT_EQ(saved.topLevelOpener, "code");
    EXPECT_EQ(state->recentsFile().overrides.at(path("Code/p")).openerOverrides, (OpenerOverrides{{"return", "code"}}));
}

// ----- Dock icon and the tour -----

TEST_F(SettingsTest, TheDockIconSetting) {
    makeState();
    int asked = 0;

    forgetConfigFile();
    state->setShowsDockIcon(true);  // no window layer yet: stored all the same
    EXPECT_TRUE(storedConfig().showDockIcon);

    state->setRequestDockIconChange([&] { ++asked; });
    forgetConfigFile();
    // With the callback in place, asking for the value already stored is no change: nothing is
    // saved and the window layer is not asked.
    state->setShowsDockIcon(true);
    EXPECT_FALSE(configWritten());
    EXPECT_EQ(asked, 0);

    state->setShowsDockIcon(false);
    EXPECT_FALSE(storedConfig().showDockIcon);
    // One real change asks once.
    EXPECT_EQ(asked, 1);
}

TEST_F(SettingsTest, CompletingTheTour) {
    folder("Code/alpha");
    makeState();

    // Ending the tour without a location still marks it as done, and no location is added.
    state->completeOnboarding(std::nullopt);
    auto saved = storedConfig();
    EXPECT_TRUE(saved.hasOnboarded);
    EXPECT_EQ(saved.tourSeenVersion, 2);
    EXPECT_TRUE(saved.roots.empty());

    state->completeOnboarding(location("code", "Code", "~/Code"));
    saved = storedConfig();
    ASSERT_EQ(saved.roots.size(), 1u);
    EXPECT_EQ(saved.roots[0].id, "code");
    EXPECT_EQ(state->scope(), Scope::root("code"));
    // alpha was on disk from the start, but its parent was no location until this call. The new
    // location must therefore be scanned before the selection is made.
    EXPECT_EQ(state->selectionID(), path("Code/alpha"));
    EXPECT_TRUE(state->scrollSelectionIntoView());
}

TEST_F(SettingsTest, AdoptingTheToursApplication) {
    config.apps = {opener("code")};
    config.keymap = {{"return", "code"}};
    makeState();

    forgetConfigFile();
    // Same application and same keys as before, so there is nothing to save.
    state->adoptTourApp(opener("code"), {{"return", "code"}});
    EXPECT_FALSE(configWritten());

    // Only the application is new; it goes to the end of the list.
    state->adoptTourApp(opener("zed"), {{"return", "code"}});
    EXPECT_EQ(storedConfig().apps, (std::vector<ConnectiveApp>{opener("code"), opener("zed")}));

    // zed is already listed and is not added a second time. The keymap passed in takes the place
    // of the old one, so return moves from code to zed.
    state->adoptTourApp(opener("zed"), {{"return", "zed"}, {"cmd+return", "code"}});
    EXPECT_EQ(storedConfig().apps.size(), 2u);
    EXPECT_EQ(storedConfig().keymap, (Keymap{{"return", "zed"}, {"cmd+return", "code"}}));
}

}  // namespace
}  // namespace stackyard::test
