// The launcher's decisions over a real state: opening controls and open rows, footer hints,
// confirmations, the scope menu, row clicks and folder drops.
#include "core/DisplayText.hpp"
#include "core/Paths.hpp"
#include "launcher/FooterHints.hpp"
#include "launcher/HeaderActions.hpp"
#include "launcher/NavigationBarModel.hpp"
#include "launcher/OpeningModel.hpp"
#include "launcher/RootOverlays.hpp"
#include "launcher/RowClicks.hpp"
#include "state/StateFixture.hpp"
#include "state/UriList.hpp"

namespace stackyard::test {
namespace {

// Checks the texts, rows and decisions the launcher computes from a state, with no window
// involved. Each test adjusts the shared config if it needs to, calls makeState() when the model
// reads a state, moves that state through its setters, and compares what the model functions
// return. The models are asked again after each change because a returned value is a snapshot. A
// change to config counts only once makeState() is called again, which is why some tests call it
// twice.
class LauncherRulesTest : public StateTest {
protected:
    // Prepares folders and config but builds no state, so a test can still change locations, apps
    // or keys before its own makeState(). The two locations and three apps are counted on below:
    // menu sizes, row indexes and expected titles all shift if one is added or reordered.
    void SetUp() override {
        folder("Code/alpha");
        folder("Code/2024-05-01__Gamma");
        config.roots = {location("code", "Code Projects", "~/Code"), location("notes", "Notes", "~/Notes")};
        config.apps = {opener("zed", "Zed"), opener("term", "Term"), opener("files", "Files")};
        // Every bundle ID gets a path, so each app resolves to something. The files app ends up at
        // /apps/files.desktop, the same path the footer test later has the application chooser
        // return.
        for (const auto& app : config.apps) fakes.workspace.bundles[*app.bundleID] = "/apps/" + app.id + ".desktop";
        // Zed has two combinations and Files has none. That gives the tests an app listed twice
        // and one that only appears after the bound ones.
        config.keymap = {{"return", "zed"}, {"cmd+return", "term"}, {"cmd+shift+return", "zed"}};
    }
    ProjectFolder alpha() { return project(path("Code/alpha")); }
};

// With nothing held, plain Return picks the target, here Zed. The title uses the display name
// while tooltip, accessibility label and menu use "zed app", so the two names must not be swapped.
TEST_F(LauncherRulesTest, OpeningControlsFollowTheHeldKeys) {
    makeState();
    auto controls = OpeningControlsModel::make(*state, alpha());
    EXPECT_EQ(controls.title, "Open in Zed");
    EXPECT_EQ(controls.tooltip, "Open in zed app (↵)");
    EXPECT_EQ(controls.accessibilityLabel, "Open alpha in zed app");
    EXPECT_EQ(controls.accessibilityValue, "Return");
    EXPECT_EQ(controls.keyField, "↵");
    std::vector<std::string> menu;
    for (const auto& item : controls.menu) menu.push_back(item.title);
    // An application bound twice is listed twice; the unbound one after the ladder.
    EXPECT_EQ(menu, (std::vector<std::string>{"zed app  ↵", "term app  Ctrl+↵", "zed app  Ctrl+Shift+↵", "files app",
                                              "", "Other application…"}));

    // Holding cmd and shift selects the cmd+shift+return binding, which is Zed again. The title
    // therefore stays the same and only the key field and its spoken value show that the
    // combination changed; cmd reads as Ctrl.
    state->setHeldModifiers(KeyCombo::cmd() | KeyCombo::shift());
    controls = OpeningControlsModel::make(*state, alpha());
    EXPECT_EQ(controls.title, "Open in Zed");
    EXPECT_EQ(controls.keyField, "Ctrl+Shift+↵");
    EXPECT_EQ(controls.accessibilityValue, "Control + Shift + Return");

    // No binding uses opt, so there is no target app and every text has to switch to its
    // unassigned wording instead of keeping the last app.
    state->setHeldModifiers(KeyCombo::opt());
    controls = OpeningControlsModel::make(*state, alpha());
    EXPECT_FALSE(controls.targetApp);
    EXPECT_EQ(controls.title, "Not assigned");
    EXPECT_EQ(controls.tooltip, "This key combination is not assigned");
    EXPECT_EQ(controls.accessibilityLabel, "Opening combination not assigned");
}

TEST_F(LauncherRulesTest, OpenRowsTitlesChipsAndLooks) {
    const auto ladder = OpenPanelRow::ladder(KeyCombo::cmd(), opener("term", "Term"));
    const auto other = OpenPanelRow::openWith();
    // The row and the four flags are the arguments of OpenRowModel::make in that order; the
    // remaining fields are what it must return.
    struct Case {
        OpenPanelRow row;
        bool first, cursor, chips, hovering;
        std::string title, chip;
        bool muted;
        RowTreatment treatment;
    };
    // The first row reads "Open in Term", later ones just the app name. A row under the cursor
    // shows ↵ because Return opens it, and its cursor look wins over hovering, as in the second
    // case where both are set. Otherwise the row's own combination appears only when chips are on.
    // The "Other application…" row is muted while the cursor is elsewhere; a ladder row is not.
    const std::vector<Case> cases = {
        {ladder, true, false, false, false, "Open in Term", "", false, RowTreatment::none},
        {ladder, false, true, false, true, "term app", "↵", false, RowTreatment::cursor},
        {ladder, false, false, true, true, "term app", "Ctrl+↵", false, RowTreatment::hover},
        {other, true, true, false, false, "Other application…", "↵", false, RowTreatment::cursor},
        {other, false, false, false, false, "Other application…", "", true, RowTreatment::none},
        {other, false, false, true, false, "Other application…", "Ctrl+O", true, RowTreatment::none},
    };
    for (const auto& c : cases) {
        const auto model = OpenRowModel::make(c.row, c.first, c.cursor, c.chips, c.hovering);
        EXPECT_EQ(model.title, c.title);
        EXPECT_EQ(model.chip, c.chip) << c.title;
        EXPECT_EQ(model.muted, c.muted) << c.title;
        EXPECT_EQ(model.emphasized, c.cursor) << c.title;
        EXPECT_EQ(model.treatment, c.treatment) << c.title;
    }
}

// Covers both the contents of the card and the conditions for showing it: a selected project,
// focus on the open panel and no overlay.
TEST_F(LauncherRulesTest, TheLadderCardAndWhenItShows) {
    makeState();
    state->rebuildItems(true);
    const auto project = alpha();
    state->setOpenCursor(1);
    const auto rows = FocusedOpenLadder::rows(*state, project);
    // Three bindings plus "Other application…" make four rows. The cursor was put on index 1, so
    // that row's chip is ↵ instead of Ctrl+↵.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].title, "Open in Zed");
    EXPECT_EQ(rows[1].chip, "↵");
    EXPECT_EQ(rows[3].title, "Other application…");
    EXPECT_EQ(FocusedOpenLadder::accessibilityLabel(project), "Opening targets for alpha");

    // Without bindings only "Other application…" is left. The rebuilt state was given no cursor
    // position, yet the single row carries ↵, so Return still has something to act on.
    config.keymap.clear();
    makeState();
    const auto lone = FocusedOpenLadder::rows(*state, project);
    ASSERT_EQ(lone.size(), 1u);
    EXPECT_EQ(lone[0].chip, "↵");

    // A selected project alone does not show the card. The steps below change one condition at a
    // time, so a failure points at the condition that broke.
    state->setQuery("alpha");
    state->setSelectionID(project.absolutePath);
    EXPECT_FALSE(RootOverlays::showsOpenLadder(*state));
    state->setFocusedPanel(FocusPanel::open);
    EXPECT_TRUE(RootOverlays::showsOpenLadder(*state));
    state->setOverlay(Overlay{Overlay::CommandPalette{}});
    EXPECT_FALSE(RootOverlays::showsOpenLadder(*state));
    state->setOverlay(std::nullopt);
    // Focus is still on the open panel and the overlay is gone, so only the selection, now the
    // create row instead of a project, can hide the card.
    state->setSelectionID("__create__");
    EXPECT_FALSE(RootOverlays::showsOpenLadder(*state));
}

// These texts depend on at most a flag, so no state is built.
TEST_F(LauncherRulesTest, HeaderTextsFollowTheModeAndNameTheLinuxKeys) {
    EXPECT_EQ(HeaderActions::settingsTooltip(), "Settings… (Ctrl+,)");
    EXPECT_EQ(HeaderActions::brandTooltip(true), "Drag to move window");
    EXPECT_EQ(HeaderActions::brandTooltip(false), "Stackyard");
    EXPECT_EQ(HeaderActions::pinTooltip(true), "Unpin — return to spotlight summon");
    EXPECT_EQ(HeaderActions::pinTooltip(false), "Pin — keep on the desktop");
}

TEST_F(LauncherRulesTest, NewProjectFromTheHeaderNamesTheSheetAfterTheQueryBelowTheBrowsedFolder) {
    folder("Code/web/shop");
    makeState();
    // The scope All, nothing browsed: no location is chosen.
    state->setQuery("idea");
    HeaderActions::newProject(*state);
    EXPECT_EQ(state->overlay(), (Overlay{Overlay::NewProject{.prefillName = "idea"}}));

    // Inside a browsed folder the browse path is left out and the folder's location chosen.
    state->setOverlay(std::nullopt);
    // The scope is deliberately Notes while the browsed folder lies under Code. The sheet must
    // pick "code", which proves that the browsed folder decides and not the scope.
    state->setScope(Scope::root("notes"));
    state->browseInto(project(path("Code/web")), std::nullopt);
    ASSERT_FALSE(state->browseStack().empty());
    // While browsing, the query starts with the browse path. Only the part after it, "draft", may
    // become the prefilled name.
    state->setQuery(state->browsePath() + "draft");
    HeaderActions::newProject(*state);
    ASSERT_TRUE(state->overlay());
    const auto* sheet = state->overlay()->as<Overlay::NewProject>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->prefillName, "draft");
    EXPECT_EQ(sheet->rootID, std::optional<std::string>("code"));
}

// Flattens hints into one comparable string. Each hint ends in "|", the last included, and a hint
// without a label is its glyph alone, as in "Tab|". Only a disabled button gets " (off)"; a
// disabled hint that is no button would not show up here.
std::string describe(const std::vector<FooterHint>& hints) {
    std::string out;
    for (const auto& hint : hints) {
        out += hint.glyph;
        if (!hint.label.empty()) out += " " + hint.label;
        if (hint.isButton && !hint.enabled) out += " (off)";
        out += "|";
    }
    return out;
}

TEST_F(LauncherRulesTest, FooterHintsByStateAndVariant) {
    makeState();
    state->rebuildItems(true);
    state->setQuery("alpha");
    state->setSelectionID(path("Code/alpha"));
    // Higher variants are shorter: 1 drops some labels and 2 leaves only glyphs. The accessibility
    // label at index 2 must survive that, since the glyph alone says little to a screen reader.
    EXPECT_EQ(describe(FooterHints::hints(*state, 0)), "↑↓ move|Tab panel|Ctrl+O Other application…|Ctrl+K actions|");
    EXPECT_EQ(describe(FooterHints::hints(*state, 1)), "↑↓ move|Tab|Ctrl+O Other application…|Ctrl+K|");
    EXPECT_EQ(describe(FooterHints::hints(*state, 2)), "↑↓|Tab|Ctrl+O|Ctrl+K|");
    EXPECT_EQ(FooterHints::hints(*state, 2)[2].accessibilityLabel, "Other application…");

    state->setSpotlight(true);
    // The create row is no project, so the Ctrl+O button stays in place but is off. Spotlight mode
    // adds the Esc hint at the end.
    state->setSelectionID("__create__");
    EXPECT_EQ(describe(FooterHints::hints(*state, 1)),
              "↑↓ move|Tab|Ctrl+O Other application… (off)|Ctrl+K|Esc dismiss|");
    // The chooser is given a valid answer, so the absence of a launch comes from the missing
    // project and not from a cancelled choice.
    fakes.applicationChooser.answer = "/apps/files.desktop";
    FooterHints::openWithOtherApplication(*state);
    EXPECT_TRUE(fakes.workspace.launches.empty());

    state->browseInto(project(path("Code")), std::nullopt);
    EXPECT_TRUE(FooterHints::hints(*state, 0).front().leading);
    // Twelve is the length of "Ctrl+[ back|", so this compares just the first hint.
    EXPECT_EQ(describe(FooterHints::hints(*state, 0)).substr(0, 12), "Ctrl+[ back|");

    // The first width that fits wins, and an exact fit counts: 450 skips 500 and takes 400, index
    // 1; 500 takes index 0. If none fits, as with 100, the last and narrowest is used.
    EXPECT_EQ(FooterHints::chooseVariant({500, 400, 300}, 450), 1);
    EXPECT_EQ(FooterHints::chooseVariant({500, 400, 300}, 500), 0);
    EXPECT_EQ(FooterHints::chooseVariant({500, 400, 300}, 100), 2);
    EXPECT_EQ(FooterHints::spacing(1), 12);
}

TEST_F(LauncherRulesTest, FooterOffersContinueOnAFolderSuggestion) {
    // Two folders fit the typed parent: each is a suggestion.
    folder("Code/app");
    folder("Notes/app");
    makeState();
    state->setQuery("app/");
    const auto& items = state->cachedItems();
    const auto suggestion = std::find_if(items.begin(), items.end(), [](const ListItem& item) {
        return std::holds_alternative<ListItem::PathFolder>(item.value);
    });
    // Must stop the test here, because the next line dereferences the iterator.
    ASSERT_NE(suggestion, items.end());
    state->setSelectionID(suggestion->id());
    EXPECT_EQ(describe(FooterHints::hints(*state, 0)), "↑↓ move|Tab panel|Ctrl+] continue|");
}

TEST_F(LauncherRulesTest, ConfirmationTexts) {
    // The second folder is the home folder itself. Its path "~" has no useful last component, so
    // the message must name the expanded folder.
    config.individualFolders = {{.id = "S", .path = "~/Loose/solo"}, {.id = "H", .path = "~"}};
    makeState();
    const auto gamma = project(path("Code/2024-05-01__Gamma"));
    struct Case {
        Overlay overlay;
        std::string title, message, label;
    };
    // The unknown IDs matter most: a missing location is named by its ID, "gone", while a missing
    // individual folder becomes "this folder".
    const std::vector<Case> cases = {
        {Overlay{Overlay::ConfirmTrash{gamma}}, "Move to Trash?",
         "2024-05-01__Gamma will move to the Trash. You can put it back from there.", "Move to Trash"},
        {Overlay{Overlay::ConfirmRemoveRoot{"code"}}, "Remove location?",
         "Removes Code Projects from Stackyard. The folder and its projects stay on disk, untouched.",
         "Remove Location"},
        {Overlay{Overlay::ConfirmRemoveRoot{"gone"}}, "Remove location?",
         "Removes gone from Stackyard. The folder and its projects stay on disk, untouched.", "Remove Location"},
        {Overlay{Overlay::ConfirmRemoveIndividualFolder{"S"}}, "Remove from Stackyard?",
         "Removes solo from Stackyard. The folder and everything in it stay on disk.", "Remove from Stackyard"},
        {Overlay{Overlay::ConfirmRemoveIndividualFolder{"H"}}, "Remove from Stackyard?",
         "Removes " + lastPathComponent(home.home()) + " from Stackyard. The folder and everything in it stay on disk.",
         "Remove from Stackyard"},
        {Overlay{Overlay::ConfirmRemoveIndividualFolder{"X"}}, "Remove from Stackyard?",
         "Removes this folder from Stackyard. The folder and everything in it stay on disk.", "Remove from Stackyard"},
    };
    for (const auto& c : cases) {
        const auto confirmation = RootOverlays::confirmation(*state, c.overlay);
        ASSERT_TRUE(confirmation) << c.title;
        EXPECT_EQ(confirmation->title, c.title);
        EXPECT_EQ(confirmation->message, c.message);
        EXPECT_EQ(confirmation->confirmLabel, c.label);
        EXPECT_TRUE(confirmation->destructive);
    }
    EXPECT_FALSE(RootOverlays::confirmation(*state, Overlay{Overlay::CommandPalette{}}));

    // Confirming runs the state's operation, which closes the overlay.
    state->setOverlay(Overlay{Overlay::ConfirmRemoveRoot{"notes"}});
    // Of the two configured locations one remains, so the removal really reached the config.
    RootOverlays::confirmation(*state, *state->overlay())->confirm(*state);
    EXPECT_FALSE(state->overlay());
    EXPECT_EQ(state->config().roots.size(), 1u);
}

// A new kind of overlay belongs in one of the two lists below. Sheets come back unchanged; layers,
// and no overlay at all, give nothing.
TEST_F(LauncherRulesTest, SheetsAreEveryOverlayButTheThreeLayers) {
    makeState();
    const auto alphaFolder = alpha();
    EXPECT_FALSE(RootOverlays::sheetOverlay(std::nullopt));
    for (const auto& layer :
         {Overlay{Overlay::IconPicker{IconTarget::app("zed")}},
          Overlay{Overlay::ContextMenu{MenuTarget::root("code"), {}}}, Overlay{Overlay::CommandPalette{}}})
        EXPECT_FALSE(RootOverlays::sheetOverlay(layer)) << layer.id();
    for (const auto& sheet :
         {Overlay{Overlay::NewProject{}}, Overlay{Overlay::EditRoot{}}, Overlay{Overlay::EditRootOpenKeys{"code"}},
          Overlay{Overlay::AddRootFromFolder{}}, Overlay{Overlay::ClassifyFolder{}},
          Overlay{Overlay::ConfirmTrash{alphaFolder}}, Overlay{Overlay::ConfirmRemoveRoot{"code"}},
          Overlay{Overlay::ConfirmRemoveIndividualFolder{"S"}}, Overlay{Overlay::Rename{alphaFolder}},
          Overlay{Overlay::ProjectDetails{alphaFolder}}})
        EXPECT_EQ(RootOverlays::sheetOverlay(sheet), sheet) << sheet.id();
}

TEST_F(LauncherRulesTest, ScopeMenuAndTitle) {
    makeState();
    std::vector<std::string> titles;
    for (const auto& item : NavigationBarModel::scopeMenu(*state)) titles.push_back(item.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"All locations", "Code", "Notes", "", "Add folder…", "Add location…",
                                                "Manage Code", "Manage Notes"}));
    EXPECT_EQ(NavigationBarModel::scopeTitle(*state), "All locations");
    state->setScope(Scope::root("code"));
    EXPECT_EQ(NavigationBarModel::scopeTitle(*state), "Code");
    EXPECT_EQ(NavigationBarModel::scopeAccessibilityLabel(*state), "Locations, Code");
    // An ID that matches no location falls back to the title of the All scope.
    state->setScope(Scope::root("gone"));
    EXPECT_EQ(NavigationBarModel::scopeTitle(*state), "All locations");

    config.roots.clear();
    makeState();
    titles.clear();
    for (const auto& item : NavigationBarModel::scopeMenu(*state)) titles.push_back(item.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"All locations", "", "Add folder…", "Add location…"}));
    // Index 3 is "Add location…" only because there are no locations; with the two from SetUp it
    // would be the separator.
    NavigationBarModel::activate(*state, NavigationBarModel::scopeMenu(*state)[3]);
    EXPECT_EQ(state->overlay(), Overlay{Overlay::EditRoot{}});
}

// The designed card's rows of the scope menu: the Manage rows open the location's menu beside
// the card, with its titles only; a location removed since has none.
TEST_F(LauncherRulesTest, ScopeMenuEntriesOpenEachLocationsMenu) {
    makeState();
    const auto entries = NavigationBarModel::scopeMenuEntries(*state);
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[3].kind, MenuEntry::Kind::separator);
    // Refers into entries, which must outlive it, and is used again after the config changes at
    // the end.
    const MenuEntry& manage = entries[6];
    EXPECT_EQ(manage.title, "Manage Code");
    EXPECT_EQ(manage.kind, MenuEntry::Kind::openWithFlyout);
    const auto code = NavigationBarModel::manageEntries(*state, manage);
    ASSERT_EQ(code.size(), 9u);
    EXPECT_EQ(code[0].title, "New project here…");
    for (const auto& entry : code)
        EXPECT_FALSE(entry.chip || entry.trailingDotColorID || entry.badge || entry.symbol) << entry.id;
    entries[2].run();  // Notes
    EXPECT_EQ(state->scope(), Scope::root("notes"));
    EXPECT_EQ(state->focusedPanel(), FocusPanel::roots);

    // Erases the first location, Code. The entry was built before that, so manageEntries has to
    // look the location up in the current state.
    state->editConfig([](ConfigStore::ConfigFile& edited) { edited.roots.erase(edited.roots.begin()); });
    EXPECT_TRUE(NavigationBarModel::manageEntries(*state, manage).empty());
}

// Stored names reach the menu bounded, escaped and isolated, whatever they hold; a name of
// thousands of combining marks would otherwise hold the GUI thread in text layout.
TEST_F(LauncherRulesTest, ScopeMenuShowsHostileLocationNamesHarmlessly) {
    // One letter and 10000 two-byte marks, 20001 bytes in all, which the menu must cut to under
    // 100.
    std::string marks = "Z";
    for (int i = 0; i < 10000; ++i) marks += "\u0301";
    config.roots = {location("marks", marks, "~/Code"), location("flip", "txt\u202E.exe", "~/Notes"),
                    location("rtl", "\u05E7\u05D5\u05D3", "~/Rtl")};
    makeState();
    std::vector<std::string> titles;
    for (const auto& item : NavigationBarModel::scopeMenu(*state)) titles.push_back(item.title);
    // All locations, three locations, a separator, two Add rows and three Manage rows make ten,
    // which puts the first Manage row at index 7.
    ASSERT_EQ(titles.size(), 10u);
    EXPECT_LT(titles[1].size(), 100u);
    EXPECT_EQ(titles[1], displayText(marks));
    EXPECT_EQ(titles[2], "txt\\u202E.exe");
    EXPECT_EQ(titles[3], "\u2068\u05E7\u05D5\u05D3\u2069");
    EXPECT_EQ(titles[7], "Manage " + displayText(marks));
    state->setScope(Scope::root("marks"));
    EXPECT_EQ(NavigationBarModel::scopeTitle(*state), displayText(marks));
}

// The scope does not change here, so an early return for an equal scope would leave the browse
// stack and the focus as they were.
TEST_F(LauncherRulesTest, ChoosingTheCurrentScopeStillResetsBrowsingAndFocus) {
    makeState();
    state->rebuildItems(true);
    state->setScope(Scope::root("code"));
    state->browseInto(alpha(), std::nullopt);
    state->setFocusedPanel(FocusPanel::projects);
    NavigationBarModel::selectScope(*state, Scope::root("code"));
    EXPECT_TRUE(state->browseStack().empty());
    EXPECT_EQ(state->focusedPanel(), FocusPanel::roots);
    EXPECT_EQ(state->selectionID(), state->firstSelectableItemID());
    EXPECT_TRUE(NavigationBarModel::showsUnderline(*state));
    EXPECT_FALSE(NavigationBarModel::showsFocusDot(*state));
    state->setFocusedPanel(FocusPanel::open);
    EXPECT_FALSE(NavigationBarModel::showsUnderline(*state) || NavigationBarModel::showsFocusDot(*state));
}

TEST_F(LauncherRulesTest, ALeftPressLandsOnTheFirstControlThatHoldsItElseOnTheRow) {
    const RectF row{0, 0, 400, 60};
    const std::vector<RowClicks::ControlFrame> controls{{RowControl::folderChip, {10, 10, 36, 36}},
                                                        {RowControl::actions, {360, 15, 26, 30}}};
    struct Case {
        PointF point;
        std::optional<RowControl> part;
    };
    // Edges count as inside: the chip spans 10 to 46, so (46,46) hits it and x = 47 falls to the
    // row. At x = 401 the point is past the row's 400 and hits nothing.
    const Case cases[] = {
        {{200, 30}, RowControl::row},     {{20, 20}, RowControl::folderChip}, {{46, 46}, RowControl::folderChip},
        {{360, 15}, RowControl::actions}, {{401, 30}, std::nullopt},          {{47, 30}, RowControl::row},
        {{0, 0}, RowControl::row},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowClicks::hit(row, controls, c.point), c.part) << c.point.x << "," << c.point.y;
    // With the flag false, y is measured from the other edge, 600 - 100 = 500; with true the point
    // stays as it is.
    EXPECT_EQ(RowClicks::fromTopLeft({5, 100}, 600, false), (PointF{5, 500}));
    EXPECT_EQ(RowClicks::fromTopLeft({5, 100}, 600, true), (PointF{5, 100}));
}

TEST_F(LauncherRulesTest, DroppedFoldersGoToTheStateOnlyWhenLocal) {
    makeState();
    // A web address is refused quietly: false, no sheet and no toast.
    EXPECT_FALSE(RootOverlays::handleFolderDrop(*state, "https://example.com/x\r\n"));
    EXPECT_FALSE(state->overlay());
    EXPECT_EQ(toast(), "");
    // The trailing CRLF is how a URI list ends its lines, and the space in the name cannot stand
    // literally in a URL.
    EXPECT_TRUE(RootOverlays::handleFolderDrop(*state, fileURLFromLocalPath(folder("Loose/my work")) + "\r\n"));
    ASSERT_TRUE(state->overlay());
    EXPECT_TRUE(state->overlay()->as<Overlay::ClassifyFolder>());
}

}  // namespace
}  // namespace stackyard::test
