// The New Project sheet offscreen, hosted as the launcher hosts it, over a real launcher state
// on a temporary home with a fake workspace.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <utility>

#include "core/ConfigStore.hpp"
#include "core/DisplayText.hpp"
#include "core/UIScale.hpp"
#include "sheets/CheckChip.hpp"
#include "sheets/NewProjectAddLocationWell.hpp"
#include "sheets/NewProjectLocationStrip.hpp"
#include "sheets/NewProjectOpener.hpp"
#include "sheets/NewProjectSheet.hpp"
#include "sheets/OpenerMenuCard.hpp"
#include "sheets/RootCard.hpp"
#include "sheets/SplitCreateButton.hpp"
#include "state/FakeAppServices.hpp"
#include "support/TestEnvironment.hpp"
#include "theme/MenuRowView.hpp"
#include "viewsupport/SheetHost.hpp"

using namespace stackyard;

namespace {

// The id ties an app to the rest of the fixture: app("zed") gets the compact title "zed" and the
// bundle ID "com.example.zed", which the constructor's workspace bundles map back to "zed", the
// name launched() then reports.
ConnectiveApp app(const std::string& id) {
    return ConnectiveApp{.id = id,
                         .title = id + " app",
                         .compactTitle = id,
                         .launch = LaunchKind::app(),
                         .bundleID = "com.example." + id};
}

// A test fills config first and then calls open(), which builds the state and the sheet from it;
// until then state, host and sheet are null. Members are destroyed in reverse order, so panel goes
// before the state the sheet was built on, and state goes before fakes and home.
class NewProjectSheetTest : public ::testing::Test {
protected:
    test::TempHome home;
    FakeAppServices fakes;
    ConfigStore::ConfigFile config;
    std::unique_ptr<AppState> state;
    QWidget panel;
    SheetHost* host = nullptr;
    NewProjectSheet* sheet = nullptr;
    // Counts the calls of the callback that open() installs. That callback shows nothing, so a
    // test plays the Edit Location sheet itself and ends it with addingLocationEnded().
    int addRequests = 0;

    NewProjectSheetTest() {
        // The menu tests rely on this order: row 0 is finder, row 1 is zed and row 2 is cursor.
        config.apps = {app("finder"), app("zed"), app("cursor")};
        // Cursor is left without a key, so a launch of it shows that the menu made the choice. The
        // "cmd" here is what the sheet reads from Qt's Control modifier.
        config.keymap = {{"return", "finder"}, {"cmd+return", "zed"}};
        fakes.workspace.bundles = {
            {"com.example.finder", "finder"}, {"com.example.zed", "zed"}, {"com.example.cursor", "cursor"}};
    }
    // Makes the folder on disk as well as the record, so a project can really be created in it.
    // location("work") is named "work Projects" and lies in "work" under the temporary home;
    // initGit is on.
    RootConfig location(const std::string& id, std::optional<std::string> templateID = std::nullopt) {
        return RootConfig{.id = id,
                          .name = id + " Projects",
                          .icon = "folder",
                          .colorID = "blue",
                          .rootDir = home.dir().makeFolder(id),
                          .initGit = true,
                          .templateID = std::move(templateID)};
    }
    // The config is saved before AppState is built on the store, so changes a test makes to config
    // afterwards don't reach the state; those go through state->editConfig(). The assertion needs
    // a void function, and when it fails it returns from open() only, not from the calling test.
    void open(Overlay::NewProject overlay = {}) {
        ConfigStore store(home.dataFolder());
        store.saveConfig(config);
        state = std::make_unique<AppState>(store, fakes.services());
        state->setOverlay(Overlay{overlay});
        panel.resize(640, 560);
        host = new SheetHost(&panel);
        sheet = new NewProjectSheet(*state, overlay, nullptr);
        sheet->setPresentAddLocation([this] { ++addRequests; });
        host->present("newProject", sheet);
        panel.show();
        panel.activateWindow();
        // Qt reports a focus widget only while one of the application's windows is active, and
        // both pressReturn() and the focus checks depend on that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
        QApplication::processEvents();
    }
    // Sends Return in two stages, a shortcut override and then, unless something accepted that,
    // the key press, so a Return already taken is not offered again. It goes to the focus widget,
    // or to the sheet when nothing has the focus. Delivery is synchronous, so a test can check the
    // outcome straight after.
    void pressReturn(Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : sheet;
        QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_Return, modifiers, QString("\r"), autoRepeat);
        QApplication::sendEvent(target, &over);
        if (over.isAccepted()) return;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, modifiers, QString("\r"), autoRepeat);
        QApplication::sendEvent(target, &press);
    }
    // Lists the applications in launch order, one entry per launch, so comparing with a
    // one-element vector checks both which app was opened and that it was opened once.
    std::vector<std::string> launched() const {
        std::vector<std::string> apps;
        for (const auto& launch : fakes.workspace.launches) apps.push_back(launch.application);
        return apps;
    }
};

// A chip reached with Tab keeps the focus: neither a held modifier nor Space on it takes the
// focus back to the locations.
TEST_F(NewProjectSheetTest, AChipReachedWithTabKeepsTheFocus) {
    config.roots = {location("work"), location("home")};
    open({.prefillName = "Notes"});
    // With a name already filled in, the sheet starts on the locations and not in the name field,
    // so the Tab walk below sets out from there.
    ASSERT_EQ(sheet->controller().focusedTarget(), NewProjectSheetController::FocusTarget::roots);
    // The walk doesn't depend on how many stops lie before the chip; the limit of ten ends it if
    // the chip can't be reached, and the next assertion then fails.
    for (int i = 0; i < 10 && QApplication::focusWidget() != sheet->gitChip(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), sheet->gitChip());
    EXPECT_EQ(sheet->controller().focusedTarget(), std::nullopt) << "the locations no longer look focused";
    // Each event carries the modifiers as they stood before the key changed: none on the press,
    // Alt on the release.
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(sheet->gitChip(), &altDown);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(sheet->gitChip(), &altUp);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), sheet->gitChip());
    // Read beforehand so that the check is for a flip, whatever the option starts as.
    const bool git = sheet->controller().options().gitRepo;
    QTest::keyClick(sheet->gitChip(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(sheet->controller().options().gitRepo, !git);
    EXPECT_EQ(QApplication::focusWidget(), sheet->gitChip());
}

// Takes one creation from typed name to launch: folder name, git repository, template content,
// chosen app and the closing of the overlay.
TEST_F(NewProjectSheetTest, CtrlReturnCreatesWithTemplateAndGitAndOpensInTheBoundApplication) {
    config.roots = {location("work")};
    open();
    ASSERT_FALSE(state->templates().empty());
    const std::string templateID = state->templates().front().id;
    // The template's id is known only once the state exists, so the location is edited after
    // open(), and the sheet is then told of the change by hand.
    state->editConfig([&](auto& c) { c.roots[0].templateID = templateID; });
    sheet->stateDidChange();
    sheet->nameField()->setFocus();
    QTest::keyClicks(sheet->nameField(), "Client Notes");
    // The folder name is derived from the typed one: capitals become lower case and the space an
    // underscore.
    EXPECT_EQ(sheet->destinationShown(), "client_notes");
    pressReturn(Qt::ControlModifier);
    const std::string folder = home.dir() / "work/client_notes";
    EXPECT_TRUE(ProjectScanner::exists(folder + "/.git"));
    EXPECT_TRUE(ProjectScanner::exists(folder + "/.gitignore"));
    const auto& info = state->templates().front();
    ASSERT_FALSE(info.previewItems.empty());
    std::string first = info.previewItems.front();
    // A preview item may end in a slash; it is cut off before the path is checked, so "src/" would
    // be looked up as "src".
    if (!first.empty() && first.back() == '/') first.pop_back();
    EXPECT_TRUE(ProjectScanner::exists(folder + "/" + first)) << first;
    // Control+Return stands for "cmd+return" in the keymap, which is bound to zed; finder here
    // would mean that the modifier was lost.
    EXPECT_EQ(launched(), std::vector<std::string>{"zed"});
    EXPECT_FALSE(state->overlay());
}

// Covers two kinds of repeat: five auto-repeat events from a held key, then a fresh press.
// Ignoring auto-repeat alone would not stop the last one, so the sheet must also remember that it
// has submitted.
TEST_F(NewProjectSheetTest, ReturnHeldDownCreatesOneFolderAndOpensItOnce) {
    config.roots = {location("work")};
    open({.prefillName = "Held"});
    pressReturn();
    for (int i = 0; i < 5; ++i) pressReturn(Qt::NoModifier, true);
    pressReturn();  // a second press before the sheet has gone
    EXPECT_TRUE(ProjectScanner::exists(home.dir() / "work/held"));
    EXPECT_EQ(launched(), std::vector<std::string>{"finder"});
}

// A nested destination wraps at its full height: at the largest scale, in the sheet host, every
// line of it lies inside the sheet.
TEST_F(NewProjectSheetTest, ANestedDestinationShowsEveryLineAtTheLargestScale) {
    config.roots = {location("work")};
    // Set before open() so that the sheet is built and laid out at this scale. It isn't a setting
    // of this one sheet, so the test puts the default back at the end.
    setCurrentUIScale(largestUIScale);
    open({.prefillName = "clients/northwind/2024/quarterly-planning/appendix/drafts/final-review"});
    QApplication::processEvents();
    QWidget* destination = sheet->destinationText();
    ASSERT_TRUE(destination);
    // Makes sure that the case is a real one: a path that fitted on one or two lines would pass
    // the checks below without testing the wrapping.
    EXPECT_GT(destination->heightForWidth(destination->width()), 2 * destination->fontMetrics().height())
        << "the path takes several lines here";
    // heightForWidth gives the height the wrapped text needs at its present width; anything less
    // would cut off lines.
    EXPECT_GE(destination->height(), destination->heightForWidth(destination->width()));
    // The label's own coordinates say nothing about its place in the sheet, so its corner is
    // mapped into the sheet before its bottom edge is compared with the margin.
    const QRect inSheet(destination->mapTo(sheet, QPoint(0, 0)), destination->size());
    EXPECT_LE(inSheet.bottom(), sheet->height() - 20) << "above the sheet's margin";
    EXPECT_GE(sheet->height(), sheet->heightForWidth(sheet->width()));
    // Its ideal size holds every line too, for whoever lays it out by that alone.
    EXPECT_GE(sheet->sizeHint().height(), sheet->heightForWidth(sheet->width()));
    setCurrentUIScale(defaultUIScale);
}

// "../outside" would climb out of the location, so a prompt takes the place of the destination.
// Mouse and keyboard are both tried, because each could start a creation.
TEST_F(NewProjectSheetTest, RefusedNestedPlanShowsThePromptAndDisablesCreate) {
    config.roots = {location("work")};
    open();
    sheet->nameField()->setFocus();
    QTest::keyClicks(sheet->nameField(), "../outside");
    EXPECT_EQ(sheet->destinationShown(), "Choose an available relative folder path");
    EXPECT_FALSE(sheet->createButton()->look().canCreate);
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton, {},
                      sheet->createButton()->createSegmentRect().center().toPoint());
    pressReturn();
    EXPECT_TRUE(launched().empty());
}

TEST_F(NewProjectSheetTest, MenuOpensFromTheArrowAndDownReturnChooseARow) {
    config.roots = {location("work")};
    open({.prefillName = "Menu Pick"});
    auto* button = sheet->createButton();
    // The segment rectangles have floating-point coordinates, hence toPoint() for the click. The
    // arrow opens the menu and creates nothing.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->arrowSegmentRect().center().toPoint());
    ASSERT_TRUE(sheet->controller().menu().isOpen);
    EXPECT_TRUE(sheet->menuLayer()->isVisible());
    EXPECT_EQ(sheet->menuCard()->rows().size(), 3u);
    // From the held row (plain Return, row 0) Down moves to row 1, again to row 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // The highlight started on row 0, the row for plain Return, so two steps down give 2.
    EXPECT_EQ(sheet->controller().menu().highlighted, 2);
    pressReturn();
    // With the menu open, Return takes the highlighted row and not the app bound to Return, which
    // would be finder.
    EXPECT_EQ(launched(), std::vector<std::string>{"cursor"});
    EXPECT_TRUE(ProjectScanner::exists(home.dir() / "work/menu_pick"));
}

TEST_F(NewProjectSheetTest, ClickOnAMenuRowOpensWithItsApplication) {
    config.roots = {location("work")};
    open({.prefillName = "Clicked"});
    // With held keys that have no app, the launch of zed below can't come from a key binding, only
    // from the clicked row.
    sheet->controller().setHeldCombo(KeyCombo::opt());  // nothing bound to these keys
    sheet->controller().toggleMenu();
    ASSERT_EQ(sheet->menuCard()->rows().size(), 3u);
    QTest::mouseClick(sheet->menuCard()->rows()[1], Qt::LeftButton);
    EXPECT_EQ(launched(), std::vector<std::string>{"zed"});
}

// With no locations in the config the well shows instead of the strip. The test then acts as the
// Edit Location sheet: it saves a location and reports the end, and the sheet selects what was
// added and moves the focus to the strip.
TEST_F(NewProjectSheetTest, WithoutALocationTheWellAddsOneAndItIsSelected) {
    open({.prefillName = "First"});
    auto* well = sheet->addLocationWell();
    ASSERT_TRUE(well->isVisible());
    EXPECT_FALSE(sheet->locationStrip()->isVisible());
    EXPECT_FALSE(sheet->createButton()->look().showsKeyChip);
    QTest::mouseClick(well, Qt::LeftButton);
    EXPECT_EQ(addRequests, 1);
    // The save comes before addingLocationEnded(), so the new location is already in the state
    // when the sheet is told. An end without a save counts as cancelled and selects nothing.
    state->saveRoot(location("fresh"));
    sheet->addingLocationEnded();
    // Waits with the event loop running, so the selection need not be complete when
    // addingLocationEnded() returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->controller().currentRootID() == "fresh"; }));
    EXPECT_TRUE(sheet->locationStrip()->isVisible());
    EXPECT_EQ(sheet->controller().focusedTarget(), NewProjectSheetController::FocusTarget::roots);
    EXPECT_TRUE(sheet->locationStrip()->hasFocus());
}

TEST_F(NewProjectSheetTest, CardsStepWithArrowsAndEscapeClosesTheMenuThenTheSheet) {
    config.roots = {location("a"), location("b"), location("c"), location("d")};
    open({.prefillName = "Steps"});
    auto* strip = sheet->locationStrip();
    ASSERT_TRUE(strip->hasFocus());
    QTest::keyClick(strip, Qt::Key_Right);
    EXPECT_EQ(sheet->controller().currentRootID(), "b");
    EXPECT_TRUE(strip->cards()[1]->isKeyboardFocusedLook());
    // Up leaves the row of cards for the name field; only Left and Right step between locations.
    QTest::keyClick(strip, Qt::Key_Up);
    EXPECT_TRUE(sheet->nameField()->hasFocus());
    sheet->controller().toggleMenu();
    // Escape takes one layer at a time: the first closes the menu and leaves the overlay set, the
    // second clears the overlay.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(sheet->controller().menu().isOpen);
    EXPECT_TRUE(state->overlay());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state->overlay(); }));
}

}  // namespace

namespace {

// While text is being composed, Return belongs to the input method. The sheet must neither create
// nor mark itself as submitted, or the real Return at the end would be ignored.
TEST_F(NewProjectSheetTest, ReturnWhileAnInputMethodComposesCommitsAndCreatesNothing) {
    config.roots = {location("work")};
    open({.prefillName = "Notes"});
    sheet->nameField()->setFocus();
    // Carries only preedit text, which is not yet part of the field's content; the later commit
    // event is what adds it to "Notes".
    QInputMethodEvent composing(QStringLiteral("かな"), {});
    QApplication::sendEvent(sheet->nameField(), &composing);
    pressReturn();
    EXPECT_TRUE(launched().empty());
    EXPECT_FALSE(sheet->controller().submitGuard().hasSubmitted);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("かな"));
    QApplication::sendEvent(sheet->nameField(), &commit);
    EXPECT_EQ(sheet->controller().name(), "Notesかな");
    pressReturn();
    EXPECT_EQ(launched(), std::vector<std::string>{"finder"});
}

// Follows the held keys through presses and releases. Qt's Control counts as cmd and Super as
// ctrl, so holding both gives cmd+ctrl, for which the keymap has no app.
TEST_F(NewProjectSheetTest, HeldKeysComeFromTheKeyEventsOfEveryWindow) {
    config.roots = {location("work")};
    open({.prefillName = "Notes"});
    QWidget* field = sheet->nameField();
    field->setFocus();
    QKeyEvent ctrlDown(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(field, &ctrlDown);
    EXPECT_EQ(sheet->controller().heldCombo(), KeyCombo::cmd());
    // rfind with position 0 returns 0 only if the title starts with "Create"; the rest may vary
    // with the width.
    EXPECT_EQ(sheet->createButton()->shownTitle().toStdString().rfind("Create", 0), 0u);
    // Super held, then both let go while another window of the app has the keyboard: the
    // sheet hears it all the same.
    QKeyEvent superDown(QEvent::KeyPress, Qt::Key_Super_L, Qt::ControlModifier);
    QApplication::sendEvent(field, &superDown);
    EXPECT_EQ(sheet->controller().heldCombo(), KeyCombo::cmd() | KeyCombo::ctrl());
    EXPECT_EQ(sheet->createButton()->shownTitle(), "Not assigned");
    // A separate top-level widget that is not part of the sheet. The releases are sent to it
    // directly, so the sheet can notice them only by listening beyond its own widgets; otherwise
    // the keys would seem held for ever.
    QWidget settings;
    // A release still lists its own key among the modifiers, so the sheet has to take Super away
    // itself to arrive at cmd alone.
    QKeyEvent superUp(QEvent::KeyRelease, Qt::Key_Super_L, Qt::ControlModifier | Qt::MetaModifier);
    QApplication::sendEvent(&settings, &superUp);
    EXPECT_EQ(sheet->controller().heldCombo(), KeyCombo::cmd());
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(&settings, &ctrlUp);
    EXPECT_EQ(sheet->controller().heldCombo(), KeyCombo::none());
}

TEST_F(NewProjectSheetTest, TheWellAddsOnSpaceAndGoesUpToTheName) {
    open();
    auto* well = sheet->addLocationWell();
    well->setFocus();
    QApplication::processEvents();
    // The well stands in for the cards here, so focusing it counts as the locations having the
    // focus.
    EXPECT_EQ(sheet->controller().focusedTarget(), NewProjectSheetController::FocusTarget::roots);
    EXPECT_TRUE(well->focusedLook());
    QTest::keyClick(well, Qt::Key_Up);
    EXPECT_EQ(addRequests, 0);
    EXPECT_TRUE(sheet->nameField()->hasFocus());
    well->setFocus();
    QTest::keyClick(well, Qt::Key_Space);
    EXPECT_EQ(addRequests, 1);
    // A second request while the Edit Location sheet is up does nothing.
    QTest::keyClick(well, Qt::Key_Space);
    EXPECT_EQ(addRequests, 1);
    // Ends the pending request. As nothing was saved in between, there is still no current
    // location.
    sheet->addingLocationEnded();  // cancelled: nothing added
    EXPECT_FALSE(sheet->controller().currentRootID());
}

}  // namespace

namespace {

// Checks the button without a sheet, counting the two callbacks. The look decides what a click may
// do: no app disables the create segment alone, canCreate false disables both.
TEST(SplitCreateButton, TitleShortensByCandidatesAndAnUnboundKeyIgnoresClicks) {
    int creates = 0, toggles = 0;
    SplitCreateButton button([&] { ++creates; }, [&] { ++toggles; });
    button.setLook({.app = app("longname"), .combo = KeyCombo::opt(), .canCreate = true});
    // Measured after setLook(), since the hints must fit this title. At the full width the whole
    // title shows; 40 less drops "& open" but keeps the app's name; at the minimum the name goes
    // and "Create & open" stays.
    const std::vector<std::pair<int, QString>> widths = {{button.sizeHint().width(), "Create & open in longname"},
                                                         {button.sizeHint().width() - 40, "Create in longname"},
                                                         {button.minimumSizeHint().width(), "Create & open"}};
    for (const auto& [width, title] : widths) {
        button.resize(width, button.sizeHint().height());
        EXPECT_EQ(button.shownTitle(), title) << width;
    }
    // No app is given, which is how a look says that the held keys are unbound, even though
    // creating is possible.
    button.setLook({.combo = KeyCombo::cmd() | KeyCombo::shift(), .canCreate = true});
    button.resize(button.sizeHint());
    EXPECT_EQ(button.shownTitle(), "Not assigned");
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.createSegmentRect().center().toPoint());
    EXPECT_EQ(creates, 0);
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.arrowSegmentRect().center().toPoint());
    EXPECT_EQ(toggles, 1);
    button.setLook({.combo = KeyCombo::none(), .canCreate = false});
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.arrowSegmentRect().center().toPoint());
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.createSegmentRect().center().toPoint());
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(creates, 0);
    // The button never takes the focus, so using it leaves the keyboard where it was in the sheet.
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
}

}  // namespace

namespace {

// Works through the accessibility interface, where the button is a group of two children: create
// at index 0 and the arrow at 1. Both pointers are kept across the later setLook() calls, so the
// same elements must report each new look.
TEST(SplitCreateButton, EachSegmentIsAnElementWhosePressActsLikeAClick) {
    int creates = 0, toggles = 0;
    SplitCreateButton button([&] { ++creates; }, [&] { ++toggles; });
    button.setLook({.app = app("zed"), .combo = KeyCombo::cmd(), .canCreate = true});
    button.resize(button.sizeHint());
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(&button);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->childCount(), 2);
    QAccessibleInterface* create = group->child(0);
    QAccessibleInterface* arrow = group->child(1);
    EXPECT_EQ(create->text(QAccessible::Name),
              QString::fromStdString(createButtonAccessibilityLabel(app("zed"), KeyCombo::cmd())));
    EXPECT_EQ(arrow->text(QAccessible::Name), "Other ways to open, menu");
    EXPECT_EQ(arrow->role(), QAccessible::Button);
    EXPECT_EQ(group->indexOfChild(arrow), 1);
    EXPECT_EQ(arrow->parent(), group);

    // Triggers the element's press action with no mouse event or position involved, so the rules
    // on what may act have to hold on this path too.
    const auto press = [](QAccessibleInterface* element) {
        element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    press(arrow);
    press(create);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(creates, 1);
    EXPECT_FALSE(button.hasFocus()) << "the arrow's action leaves the focus where it was";

    // Nothing bound to the held keys: only the arrow acts; while the sheet cannot create, neither.
    button.setLook({.combo = KeyCombo::cmd() | KeyCombo::shift(), .canCreate = true});
    EXPECT_TRUE(create->state().disabled);
    // "Not assigned, " is 14 characters long with its comma and space; what follows it is left
    // open.
    EXPECT_EQ(create->text(QAccessible::Name).left(14), "Not assigned, ");
    press(create);
    press(arrow);
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(toggles, 2);
    // An app is bound this time, so it is canCreate alone that stops both segments, and the counts
    // stay at 1 and 2.
    button.setLook({.app = app("zed"), .combo = KeyCombo::none(), .canCreate = false});
    press(create);
    press(arrow);
    EXPECT_TRUE(arrow->state().disabled);
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(toggles, 2);
}

// The spoken value drops a trailing " Projects": "work Projects" is read as "work". The second
// location is renamed to just "Projects", where dropping the word would leave nothing to say.
TEST_F(NewProjectSheetTest, TheStripSpeaksTheCurrentLocationAsItsValue) {
    config.roots = {location("work"), location("Projects")};
    config.roots[1].name = "Projects";
    open({.prefillName = "Spoken"});
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(sheet->locationStrip());
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->text(QAccessible::Name), "Location");
    EXPECT_EQ(strip->text(QAccessible::Description), "Use the Left and Right Arrow keys to select a location.");
    EXPECT_EQ(strip->text(QAccessible::Value), "work") << "without \" Projects\"";
    QTest::keyClick(sheet->locationStrip(), Qt::Key_Right);
    EXPECT_EQ(strip->text(QAccessible::Value), "Projects") << "kept whole when nothing else is left";
    EXPECT_EQ(strip->text(QAccessible::Description), "Use the Left and Right Arrow keys to select a location.");
}

// A location and an opener whose stored names are thousands of marks on one letter, or hold a
// right-to-left override, show as their display text: "in <location>" and the Create button.
TEST_F(NewProjectSheetTest, StoredNamesShowAsTheirDisplayText) {
    std::string marks = "x";
    // Each mark is a combining accent that adds no letter of its own, so the name stays one
    // visible character with 10000 accents stacked on it.
    for (int i = 0; i < 10000; ++i) marks += "\u0301";
    for (const std::string& name : {marks, std::string("exe\u202Etxt.sh")}) {
        // Only the first 12 bytes go into the trace, so a failure message doesn't carry the whole
        // name.
        SCOPED_TRACE(name.substr(0, 12));
        // On the first round host is null and the delete does nothing. On the second, the earlier
        // host has to go before open() replaces the state that its sheet was built on.
        delete host;
        config.roots = {location("odd")};
        config.roots[0].name = name;
        config.apps[0].compactTitle = name;  // the app bound to Return
        open({.prefillName = "Notes"});
        const QString raw = QString::fromStdString(name), shown = QString::fromStdString(displayText(name));
        bool inLocation = false;
        // Every label is searched for the raw name, which must appear in none of them, while a
        // single label reading "in" plus the display text is enough.
        for (auto* label : sheet->findChildren<QLabel*>()) {
            EXPECT_FALSE(label->text().contains(raw));
            inLocation |= label->text() == "in " + shown;
        }
        EXPECT_TRUE(inLocation);
        auto* create = sheet->findChild<SplitCreateButton*>();
        ASSERT_TRUE(create);
        // The spoken name is compared in full because it isn't shortened to fit. The visible title
        // may be, so below it is only checked for not containing the raw name.
        const QString spoken = create->segmentAccessibleName(SplitCreateButton::Segment::create);
        EXPECT_TRUE(spoken.startsWith("Create and open in " + shown + ", ")) << spoken.toStdString();
        EXPECT_FALSE(create->shownTitle().contains(raw));
    }
}

TEST_F(NewProjectSheetTest, AroundASingleCardTheSheetShowsItsOwnBackground) {
    config.roots = {location("work")};
    open({.prefillName = "Band"});
    QApplication::processEvents();
    const QImage shot = panel.grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const auto colourAt = [&](QPoint strip) {
        // The grabbed image is in device pixels while widget positions are logical, so the mapped
        // point is scaled: at a ratio of 2, point (10, 5) is pixel (20, 10).
        return shot.pixelColor(sheet->locationStrip()->mapTo(&panel, strip) * ratio);
    };
    // Just above the strip, and inside it beside the card: the same sheet background.
    EXPECT_EQ(colourAt({1, 1}), colourAt({1, -3}));
    // The opposite corner, at the lower right, where a single card leaves the strip uncovered. The
    // reference pixel lies three above the strip's top edge, outside it.
    EXPECT_EQ(colourAt({sheet->locationStrip()->width() - 2, LocationStrip::stripHeight - 2}), colourAt({1, -3}));
}

TEST_F(NewProjectSheetTest, FiveLocationsScrollTheSteppedCardToTheCentre) {
    config.roots = {location("a"), location("b"), location("c"), location("d"), location("e")};
    open({.prefillName = "Five", .rootID = "c"});
    auto* strip = sheet->locationStrip();
    const int cardWidth = strip->cards()[0]->width();
    // Three cards share the visible width once 4 and 16 are taken off: a viewport 596 wide gives
    // (596 - 20) / 3 = 192. The check allows 1 for rounding.
    const int thirdOfTheStrip = (strip->viewport()->width() - 4 - 16) / 3;
    EXPECT_NEAR(cardWidth, thirdOfTheStrip, 1);
    QTest::keyClick(strip, Qt::Key_Right);
    EXPECT_EQ(sheet->controller().currentRootID(), "d");
    // The strip scrolls there with an animation.
    const auto shownCentre = [&] {
        // Subtracting the scroll value turns the card's place in the scrolled content into its
        // place in the viewport. Index 3 is "d", one step right of the "c" the sheet opened with.
        return strip->cards()[3]->geometry().translated(-strip->horizontalScrollBar()->value(), 0).center().x();
    };
    // The check below says how far off it ended should it not get there.
    const int middle = strip->viewport()->width() / 2;
    (void)QTest::qWaitFor([&] { return std::abs(shownCentre() - middle) <= 2; });
    // Measured again after the wait, whose result is ignored, so a failure prints the actual
    // position. The tolerance of 2 matches the one waited for.
    EXPECT_NEAR(shownCentre(), middle, 2);
}

}  // namespace
