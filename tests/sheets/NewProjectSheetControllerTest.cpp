// The New Project sheet's rules over a real launcher state on a temporary home.
#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

#include "core/ConfigStore.hpp"
#include "platform/MacKeyCodes.hpp"
#include "sheets/NewProjectSheetController.hpp"
#include "state/AppState.hpp"
#include "state/FakeAppServices.hpp"
#include "support/TestEnvironment.hpp"

namespace stackyard {
namespace {

using Focus = NewProjectSheetController::FocusTarget;
using Request = AppState::CreateRequest;

// The bundle id is built from the id and has to match the keys of the fake workspace's bundles
// below, where com.example.zed leads to the application name zed that the launch checks compare.
ConnectiveApp app(const std::string& id) {
    return ConnectiveApp{.id = id,
                         .title = id + " app",
                         .compactTitle = id,
                         .launch = LaunchKind::app(),
                         .bundleID = "com.example." + id};
}

// Members are destroyed in reverse order, so the sheet goes before the state it refers to, and the
// state before the fakes and the temporary home. Keep that order when adding a member.
class SheetTest : public ::testing::Test {
protected:
    test::TempHome home;
    FakeAppServices fakes;
    ConfigStore::ConfigFile config;
    std::unique_ptr<AppState> state;
    std::unique_ptr<NewProjectSheetController> sheet;

    SheetTest() {
        config.apps = {app("finder"), app("zed"), app("cursor")};
        // These bindings fix the menu rows that later tests name by number: 0 is finder on Return,
        // 1 is zed on cmd+return, 2 is cursor without a key.
        config.keymap = {{"return", "finder"}, {"cmd+return", "zed"}};
        fakes.workspace.bundles = {
            {"com.example.finder", "finder"}, {"com.example.zed", "zed"}, {"com.example.cursor", "cursor"}};
    }
    RootConfig location(const std::string& id, bool initGit = true) {
        return RootConfig{.id = id,
                          .name = id + " Projects",
                          .icon = "folder",
                          .colorID = "blue",
                          .rootDir = home.dir().makeFolder(id),
                          .initGit = initGit};
    }
    // The config is saved before the state is built, so a test sets config first and then opens.
    // Each call replaces both state and sheet, so a reference from an earlier call must not be
    // used afterwards.
    NewProjectSheetController& open(const Overlay::NewProject& overlay = {}) {
        ConfigStore store(home.dataFolder());
        store.saveConfig(config);
        state = std::make_unique<AppState>(store, fakes.services());
        sheet = std::make_unique<NewProjectSheetController>(*state, overlay);
        sheet->shown();
        return *sheet;
    }
};

TEST_F(SheetTest, CurrentLocationFromSelectionPathChoiceOrFirst) {
    config.roots = {location("a"), location("b"), location("c")};
    // A selected location that is gone falls back to the first one, but a path choice does not: it
    // overrides the selection, and when its own location is gone there is no current location at
    // all.
    struct Case {
        const char* what;
        Overlay::NewProject overlay;
        std::optional<std::string> current;
    } cases[] = {
        {"selected b", {.rootID = "b"}, "b"},
        {"removed location", {.rootID = "gone"}, "a"},
        {"nothing selected", {}, "a"},
        {"path choice b", {.rootID = "a", .pathChoice = PathCreateChoice{.name = "x", .rootID = "b"}}, "b"},
        {"path choice of a removed location",
         {.pathChoice = PathCreateChoice{.name = "x", .rootID = "gone"}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        auto& s = open(c.overlay);
        EXPECT_EQ(s.currentRootID(), c.current) << c.what;
    }
    // The path choice fixes the location: selecting another card does not change it.
    auto& s = open({.pathChoice = PathCreateChoice{.name = "x", .rootID = "b"}});
    s.selectLocation(*state->root("c"));
    s.stepLocation(+1);
    EXPECT_EQ(s.currentRootID(), "b");
}

TEST_F(SheetTest, NoLocationCreatesNothingAndStartsInTheName) {
    auto& s = open({.prefillName = "Client Notes"});
    EXPECT_TRUE(s.hasNoLocations());
    EXPECT_FALSE(s.currentRootID());
    EXPECT_FALSE(s.canCreate());
    EXPECT_EQ(s.destinationText(), "");
    EXPECT_EQ(s.focusedTarget(), Focus::name);
    EXPECT_TRUE(s.menuItems().empty());
    EXPECT_FALSE(s.selectedOpener());
    // Plain Return adds a location; with a modifier nothing happens, and both are swallowed.
    int adds = 0;
    s.setOnStartAddingLocation([&] { ++adds; });
    EXPECT_TRUE(s.handleReturn(KeyCombo::opt(), false, false));
    EXPECT_EQ(adds, 0);
    EXPECT_TRUE(s.handleReturn(KeyCombo::none(), false, false));
    // The first plain Return starts adding and the second finds that already under way, so the
    // count stays at 1 although both are swallowed.
    EXPECT_TRUE(s.handleReturn(KeyCombo::none(), false, false));
    EXPECT_EQ(adds, 1);
}

TEST_F(SheetTest, DestinationAndCanCreateByName) {
    config.roots = {location("a")};
    // A flat name shows just its folder form, client_notes, while a name with a slash shows the
    // whole path under the location. A path that leads out of the location gets the refusal text
    // and cannot be created.
    struct Case {
        std::string name;
        std::string destination;
        bool canCreate;
    } cases[] = {
        {"Client Notes", "client_notes", true},
        {"   ", "", false},
        {"", "", false},
        {"clients/acme", "~/a/clients/acme", true},
        {"../outside", NewProjectSheetController::refusedPlanText, false},
    };
    auto& s = open();
    for (const auto& c : cases) {
        s.setName(c.name);
        EXPECT_EQ(s.destinationText(), c.destination) << c.name;
        EXPECT_EQ(s.canCreate(), c.canCreate) << c.name;
        // Nesting goes by the slash alone, so ../outside counts as nested even though its plan is
        // refused.
        EXPECT_EQ(s.isNestedDestination(), c.name.find('/') != std::string::npos) << c.name;
    }
}

TEST_F(SheetTest, FirstFocusFollowsTheName) {
    config.roots = {location("a")};
    // With a name given, the location is the next thing to choose, so focus starts on the cards. A
    // name of blanks counts as none, and a path choice leaves no location to choose; both start in
    // the name.
    EXPECT_EQ(open({.prefillName = "Notes"}).focusedTarget(), Focus::roots);
    EXPECT_EQ(open({.prefillName = "  "}).focusedTarget(), Focus::name);
    EXPECT_EQ(open({.prefillName = "Notes",
                    .pathChoice = PathCreateChoice{.name = "Notes", .rootID = "a", .baseDirectory = home.dir() / "a"}})
                  .focusedTarget(),
              Focus::name);
}

TEST_F(SheetTest, BrowsedFolderNestsOnlyInItsOwnLocation) {
    config.roots = {location("a"), location("b")};
    auto& s = open();
    const std::string inner = home.dir().makeFolder("a/web");
    // The browse stack ties the folder to location a by its rootID. In a the new project goes
    // inside web; in b the stack is ignored and the flat name shows again, and stepping back
    // restores the nested path because the stack is still there.
    state->setBrowseStack(
        {ProjectFolder{.path = "~/a/web", .absolutePath = inner, .folderName = "web", .rootID = "a"}});
    s.setName("docs");
    EXPECT_EQ(s.baseDirectory(), inner);
    EXPECT_EQ(s.destinationText(), "~/a/web/docs");
    s.stepLocation(+1);
    EXPECT_EQ(s.destinationText(), "docs");
    s.stepLocation(-1);
    EXPECT_EQ(s.destinationText(), "~/a/web/docs");
}

TEST_F(SheetTest, GitOptionFollowsTheLocationUntilToggled) {
    config.roots = {location("a", true), location("b", false), location("c", true)};
    auto& s = open();
    EXPECT_TRUE(s.options().gitRepo);
    s.stepLocation(+1);
    EXPECT_FALSE(s.options().gitRepo);
    s.selectLocation(*state->root("c"));
    EXPECT_TRUE(s.options().gitRepo);
    EXPECT_EQ(s.focusedTarget(), Focus::roots);
    // A toggle by hand ends the following: the steps pass b and end on a, whose setting is true,
    // yet the option stays false.
    s.setGitRepo(false);
    s.stepLocation(-1);
    s.stepLocation(-1);
    EXPECT_FALSE(s.options().gitRepo);
    // Stepping past the ends changes nothing.
    EXPECT_EQ(s.currentRootID(), "a");
    s.stepLocation(-1);
    EXPECT_EQ(s.currentRootID(), "a");
}

TEST_F(SheetTest, ChangeReactionsCloseOrClearTheMenu) {
    config.roots = {location("a"), location("b")};
    auto& s = open({.prefillName = "Notes"});
    s.setFocusedTarget(Focus::opener);
    s.setHeldCombo(KeyCombo::cmd());
    EXPECT_TRUE(s.handleMenuKey(SheetKey::down, false));  // opens
    EXPECT_TRUE(s.handleMenuKey(SheetKey::down, false));  // from the held row 1 to 2
    EXPECT_EQ(s.menu(), (NewProjectOpenerMenuState{.isOpen = true, .highlighted = 2}));
    // Changing the held keys drops the highlight but leaves the menu open, so the row for the new
    // keys counts next. The steps after it close the menu: another location, a name that cannot be
    // created, and focus leaving the opener.
    s.setHeldCombo(KeyCombo::none());
    EXPECT_EQ(s.menu(), (NewProjectOpenerMenuState{.isOpen = true}));
    s.stepLocation(+1);
    EXPECT_FALSE(s.menu().isOpen);
    s.toggleMenu();
    s.setName("");
    EXPECT_FALSE(s.menu().isOpen);
    s.setName("Notes");
    s.toggleMenu();
    s.setFocusedTarget(Focus::name);
    EXPECT_FALSE(s.menu().isOpen);
}

TEST_F(SheetTest, CanSubmitNeedsAnOpenerForModifiedKeys) {
    config.roots = {location("a")};
    auto& s = open({.prefillName = "Notes"});
    EXPECT_TRUE(s.canSubmit(KeyCombo::none()));
    EXPECT_TRUE(s.canSubmit(KeyCombo::cmd()));
    EXPECT_FALSE(s.canSubmit(KeyCombo::opt()));
    // An exception of "" drops the Ctrl slot in this location.
    config.roots[0].openerOverrides = OpenerOverrides{{"cmd+return", ""}};
    // The changed config counts only for a new state, hence the second open.
    auto& t = open({.prefillName = "Notes"});
    EXPECT_FALSE(t.canSubmit(KeyCombo::cmd()));
    // The rows are Return, then zed and cursor without keys: zed moves from its slot to the plain
    // applications instead of vanishing.
    EXPECT_EQ(t.menuItems().size(), 3u);
    EXPECT_FALSE(t.menuItems()[1].combo);
}

TEST_F(SheetTest, RequestsForFlatAndNestedNames) {
    auto a = location("a");
    a.templateID = "web";
    config.roots = {a};
    auto& s = open({.prefillName = "Client Notes"});
    // The request carries the name as typed, not the folder form client_notes, and takes the
    // template and Git settings from the location.
    EXPECT_EQ(s.requestForCombo(KeyCombo::cmd()), (Request{.name = "Client Notes",
                                                           .rootID = "a",
                                                           .openerID = "zed",
                                                           .initGit = true,
                                                           .writeGitignore = true,
                                                           .templateID = "web"}));
    s.setApplyTemplate(false);
    s.setGitRepo(false);
    // Switching Git off drops the ignore file along with it, and the opener comes from the
    // combination, here finder on plain Return.
    EXPECT_EQ(s.requestForCombo(KeyCombo::none()),
              (Request{.name = "Client Notes", .rootID = "a", .openerID = "finder", .templateID = ""}));
    EXPECT_FALSE(s.requestForCombo(KeyCombo::opt()));

    // The nested request carries what the person saw; the state plans again.
    s.setName("clients/acme");
    // Copied before the submit, to compare the folder created with the plan that was on show.
    const auto plan = *s.pathPlan();
    s.submitWithCombo(KeyCombo::none());
    ASSERT_TRUE(s.submitGuard().hasSubmitted);
    EXPECT_TRUE(ProjectScanner::exists(plan.absolutePath));
}

TEST_F(SheetTest, SubmitGuardCreatesOnceAndFailureKeepsTheInput) {
    config.roots = {location("a")};
    auto& s = open({.prefillName = "Client Notes"});
    s.submitWithCombo(KeyCombo::cmd());
    EXPECT_TRUE(s.submitGuard().hasSubmitted);
    // Kept to show that three further ways to submit, by combination, by Return and by menu row,
    // start no second launch.
    const auto launches = fakes.workspace.launches.size();
    EXPECT_EQ(launches, 1u);
    s.submitWithCombo(KeyCombo::cmd());
    s.handleReturn(KeyCombo::none(), false, false);
    s.chooseOpenerItem(0);
    EXPECT_EQ(fakes.workspace.launches.size(), launches);
}

TEST_F(SheetTest, FailedSubmitPlansAgainAndAllowsAnother) {
    config.roots = {location("a")};
    auto& s = open({.prefillName = "clients/acme"});
    ASSERT_TRUE(s.pathPlan());
    // A file takes the parent's place after the person saw the plan: the state refuses it.
    const std::string parent = home.dir().writeFile("a/clients", "");
    s.submitWithCombo(KeyCombo::none());
    // The guard returns to its starting value, which is what lets the later submit through. The
    // name stays, and the destination text already shows the new, refused plan.
    EXPECT_EQ(s.submitGuard(), NewProjectSubmitGuard{});
    EXPECT_EQ(s.name(), "clients/acme");
    EXPECT_EQ(s.destinationText(), NewProjectSheetController::refusedPlanText);
    EXPECT_TRUE(fakes.workspace.launches.empty());
    ::unlink(parent.c_str());
    s.setName("clients/other");
    s.submitWithCombo(KeyCombo::none());
    EXPECT_TRUE(s.submitGuard().hasSubmitted);
    EXPECT_TRUE(ProjectScanner::exists(home.dir() / "a/clients/other"));
}

TEST_F(SheetTest, MenuRowOpensWithItsApplicationWhateverKeysAreHeld) {
    config.roots = {location("a")};
    auto& s = open({.prefillName = "Notes"});
    s.setHeldCombo(KeyCombo::opt());  // nothing bound
    EXPECT_FALSE(s.canSubmit(KeyCombo::opt()));
    s.toggleMenu();
    s.chooseOpenerItem(7);  // out of range: ignored
    EXPECT_TRUE(s.menu().isOpen);
    // A row names its application directly, so cursor is launched although the held opt key has no
    // opener.
    s.chooseOpenerItem(2);
    EXPECT_FALSE(s.menu().isOpen);
    ASSERT_EQ(fakes.workspace.launches.size(), 1u);
    EXPECT_EQ(fakes.workspace.launches[0].application, "cursor");
}

TEST_F(SheetTest, ReturnWithTheMenuOpenChoosesTheHighlightOrHeldRow) {
    config.roots = {location("a")};
    auto& s = open({.prefillName = "Notes"});
    s.setHeldCombo(KeyCombo::cmd());
    s.toggleMenu();
    // The open menu comes before the combination: opt is bound to nothing, and yet held cmd points
    // at row 1 and zed is launched.
    EXPECT_TRUE(s.handleReturn(KeyCombo::opt(), false, false));
    ASSERT_EQ(fakes.workspace.launches.size(), 1u);
    EXPECT_EQ(fakes.workspace.launches[0].application, "zed");
}

TEST_F(SheetTest, ReturnRepeatsAndCompositionCreateNothing) {
    config.roots = {location("a")};
    auto& s = open({.prefillName = "Notes"});
    // The result tells whether the sheet took the key. While text is being composed it has to say
    // no, so that Return reaches the input method; a repeat or an unbound combination is taken but
    // has no effect.
    EXPECT_FALSE(s.handleReturn(KeyCombo::none(), false, true));  // the input method commits
    EXPECT_TRUE(s.handleReturn(KeyCombo::none(), true, false));   // a repeat is swallowed
    EXPECT_FALSE(s.submitGuard().hasSubmitted);
    EXPECT_TRUE(s.handleReturn(KeyCombo::opt(), false, false));  // nothing bound: nothing
    EXPECT_FALSE(s.submitGuard().hasSubmitted);
    EXPECT_TRUE(s.handleReturn(KeyCombo::none(), false, false));
    EXPECT_TRUE(s.submitGuard().hasSubmitted);
}

TEST_F(SheetTest, NameFieldDownMovesToTheCardsUnlessTheDestinationIsFixed) {
    config.roots = {location("a")};
    auto& s = open();
    EXPECT_TRUE(s.handleNameFieldDown());
    EXPECT_EQ(s.focusedTarget(), Focus::roots);
    auto& fixed = open({.pathChoice = PathCreateChoice{.name = "x", .rootID = "a", .baseDirectory = home.dir() / "a"}});
    // With the destination fixed there is nothing to choose among the cards, so the key is left to
    // the field and the focus stays.
    EXPECT_FALSE(fixed.handleNameFieldDown());
    EXPECT_EQ(fixed.focusedTarget(), Focus::name);
}

TEST_F(SheetTest, AddedLocationBecomesCurrent) {
    config.roots = {location("a", true)};
    auto& s = open({.prefillName = "Notes"});
    s.setFocusedTarget(Focus::name);
    s.startAddingLocation();
    EXPECT_TRUE(s.addingLocation());
    // Nothing added: nothing changes.
    EXPECT_EQ(s.selectAddedLocation(), std::nullopt);
    EXPECT_FALSE(s.addingLocation());
    EXPECT_EQ(s.currentRootID(), "a");

    s.startAddingLocation();
    state->saveRoot(location("b", false));
    // The location that appeared since adding began becomes current and the focus goes to the
    // cards. The Git option had not been toggled, so it follows b and turns off.
    EXPECT_EQ(s.selectAddedLocation(), Focus::roots);
    EXPECT_EQ(s.currentRootID(), "b");
    EXPECT_FALSE(s.options().gitRepo);
}

TEST(FirstNewRootID, Cases) {
    // The order of the second list decides, so c wins over d. A location that was removed is no
    // new one and gives nothing.
    EXPECT_EQ(firstNewRootID({"a", "b"}, {"a", "c", "b", "d"}), "c");
    EXPECT_EQ(firstNewRootID({"a", "b"}, {"a", "b"}), std::nullopt);
    EXPECT_EQ(firstNewRootID({"a", "b"}, {"b"}), std::nullopt);
    EXPECT_EQ(firstNewRootID({}, {"x", "y"}), "x");
}

// ----- The keys the router hands the sheet -----

TEST_F(SheetTest, KeysOfTheSheetsWindow) {
    config.roots = {location("a")};
    auto& s = open();
    // The overlay is put up so the checks can tell a key that cancels the sheet from one that does
    // not.
    state->setOverlay(Overlay{Overlay::NewProject{}});
    const auto key = [](std::uint32_t code, std::uint32_t modifiers = 0, bool repeat = false, bool up = false) {
        return RoutedKey{
            .press = {.macKeyCode = code, .qtModifiers = modifiers, .isKeyUp = up, .isAutoRepeat = repeat}};
    };
    // None of these keys may close the sheet, taken or not. Keypad Enter is handled like Return,
    // and it is taken even when there is no name to create from.
    struct Case {
        const char* what;
        RoutedKey key;
        bool composing, nameFocused, taken;
    } passed[] = {
        {"Return while composing", key(MacKeyCodes::returnKey), true, true, false},
        {"Ctrl+Down", key(MacKeyCodes::downArrow, QtModifier::control), false, true, false},
        {"Down outside the name field", key(MacKeyCodes::downArrow), false, false, false},
        {"Space on no control of the menu", key(MacKeyCodes::space), false, false, false},
        {"a letter", key(0x00), false, true, false},
        {"a release", key(MacKeyCodes::escape, 0, false, true), false, true, false},
        {"keypad Enter with no name", key(MacKeyCodes::keypadEnter, QtModifier::keypad), false, true, true},
        {"a repeated Return", key(MacKeyCodes::returnKey, 0, true), false, true, true},
    };
    const auto at = [](bool nameFocused) { return nameFocused ? std::optional(Focus::name) : std::nullopt; };
    for (const auto& c : passed) EXPECT_EQ(s.handleKey(c.key, c.composing, at(c.nameFocused)), c.taken) << c.what;
    EXPECT_TRUE(state->overlay().has_value());

    // Down from the name field moves to the cards.
    EXPECT_TRUE(s.handleKey(key(MacKeyCodes::downArrow), false, Focus::name));
    EXPECT_EQ(s.focusedTarget(), Focus::roots);
    // Escape closes an open menu first, then cancels; its repeats do nothing more.
    s.setName("x");
    s.toggleMenu();
    EXPECT_TRUE(s.handleKey(key(MacKeyCodes::escape), false, std::nullopt));
    EXPECT_FALSE(s.menu().isOpen);
    EXPECT_TRUE(state->overlay().has_value());
    EXPECT_TRUE(s.handleKey(key(MacKeyCodes::escape, 0, true), false, std::nullopt));
    EXPECT_TRUE(state->overlay().has_value());
    // Shift does not matter to Escape. The press is a new one, not a repeat, so it cancels the
    // sheet.
    EXPECT_TRUE(s.handleKey(key(MacKeyCodes::escape, QtModifier::shift), false, std::nullopt));
    EXPECT_FALSE(state->overlay().has_value());
}

// With the keyboard on the location cards the arrows are theirs, whatever a card would scroll;
// on the add-location well Space asks for a location, once however long it is held.
TEST_F(SheetTest, KeysOnTheLocationCardsAndTheAddLocationWell) {
    // The focus is handed in with each key, so a press counts as made on the cards although a
    // sheet opened without a name starts in the name field.
    const auto press = [](NewProjectSheetController& s, std::uint32_t code, bool repeat = false) {
        return s.handleKey(RoutedKey{.press = {.macKeyCode = code, .isAutoRepeat = repeat}}, false, Focus::roots);
    };
    config.roots = {location("a"), location("b")};
    auto& cards = open();
    EXPECT_EQ(cards.currentRootID(), "a");
    EXPECT_TRUE(press(cards, MacKeyCodes::rightArrow));
    // The first press already reached b, the last card, so the repeat changes nothing but is still
    // taken.
    EXPECT_TRUE(press(cards, MacKeyCodes::rightArrow, true));
    EXPECT_EQ(cards.currentRootID(), "b");
    EXPECT_TRUE(press(cards, MacKeyCodes::leftArrow));
    EXPECT_EQ(cards.currentRootID(), "a");
    EXPECT_TRUE(press(cards, MacKeyCodes::downArrow));
    EXPECT_FALSE(press(cards, MacKeyCodes::space)) << "Space on the cards is no location key";
    EXPECT_FALSE(cards.addingLocation());
    EXPECT_TRUE(press(cards, MacKeyCodes::upArrow));
    EXPECT_EQ(cards.focusedTarget(), Focus::name);

    config.roots.clear();
    // Without locations, the same focus target stands for the well instead of the cards.
    auto& well = open();
    ASSERT_TRUE(well.hasNoLocations());
    int asked = 0;
    well.setOnStartAddingLocation([&] { ++asked; });
    EXPECT_TRUE(press(well, MacKeyCodes::space));
    // The repeat is taken as well, so it does not go on elsewhere, but it asks for nothing more.
    EXPECT_TRUE(press(well, MacKeyCodes::space, true));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(well.addingLocation());
    EXPECT_TRUE(press(well, MacKeyCodes::upArrow));
    EXPECT_EQ(well.focusedTarget(), Focus::name);
}

}  // namespace
}  // namespace stackyard
