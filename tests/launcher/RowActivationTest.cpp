// What each kind of launcher row does for a click, Return and Return with a held key, for its
// controls, a double click and a right click, over a real state: one rule for mouse and keys.
#include <filesystem>

#include "core/ProjectScanner.hpp"
#include "core/UIScale.hpp"
#include "launcher/RowActivation.hpp"
#include "state/StateFixture.hpp"

namespace stackyard::test {
namespace {

// Each value chooses both the scope and query that show() sets and the item type it looks for.
// create and createInAll look for the same type, ListItem::Create, and differ only in the scope.
enum class Row { project, create, createInAll, pathCreate, pathFolder, addFolder, header };

// Each check takes three steps: show() builds a state that lists the wanted row, the test
// activates that row, and outcome() turns the traces left in the state, the fakes and the disk
// into one line of text to compare.
class RowActivationTest : public StateTest {
protected:
    // Code/web gets its date after Code/web/api is made, since making a child changes the parent's
    // modification time. Being newer than Notes/web, it is the folder that "web/" finds in the All
    // scope.
    void SetUp() override {
        folder("Code/alpha");
        folder("Code/web/api");
        folder("Code/web", "2024-06-02T00:00:00Z");  // the newer of the two web folders
        folder("Notes/web", "2024-06-01T00:00:00Z");
        config.roots = {location("code", "Code", "~/Code"), location("notes", "Notes", "~/Notes")};
        config.apps = {opener("zed", "Zed"), opener("term", "Term")};
        // outcome() cuts the opener's id back out of this path by length, so the "/apps/" before
        // it and the ".desktop" after it must stay as they are there.
        for (const auto& app : config.apps) fakes.workspace.bundles[*app.bundleID] = "/apps/" + app.id + ".desktop";
        config.keymap = {{"return", "zed"}, {"cmd+return", "term"}};
    }

    // A fresh state listing the row of `kind`, which comes back; nothing is selected.
    ListItem show(Row kind) {
        makeState();
        state->rebuildItems(true);
        // The query decides which row appears. "alpha" names an existing project and "fresh" none.
        // "web/newsub" goes below a folder that exists, "web/" ends at that folder, and
        // "~/Elsewhere" is a path outside both locations. An empty query in All lists the section
        // headers.
        const auto [scope, query] = [&]() -> std::pair<Scope, std::string> {
            switch (kind) {
                case Row::project: return {Scope::root("code"), "alpha"};
                case Row::create: return {Scope::root("code"), "fresh"};
                case Row::createInAll: return {Scope::all(), "fresh"};
                case Row::pathCreate: return {Scope::root("code"), "web/newsub"};
                case Row::pathFolder: return {Scope::all(), "web/"};
                case Row::addFolder: return {Scope::all(), "~/Elsewhere"};
                case Row::header: return {Scope::all(), ""};
            }
            // Not reached for any of the listed kinds; it gives the lambda a value on the path
            // after the switch.
            return {Scope::all(), ""};
        }();
        state->setScope(scope);
        state->setQuery(query);
        for (const auto& item : state->cachedItems()) {
            // The row is found by its type, not by its text, and the first match in list order is
            // taken. The query must therefore put the wanted row ahead of others of the same type.
            const bool wanted = std::visit(
                [&](const auto& row) {
                    using T = std::decay_t<decltype(row)>;
                    switch (kind) {
                        case Row::project: return std::is_same_v<T, ListItem::Project>;
                        case Row::create:
                        case Row::createInAll: return std::is_same_v<T, ListItem::Create>;
                        case Row::pathCreate: return std::is_same_v<T, ListItem::PathCreate>;
                        case Row::pathFolder: return std::is_same_v<T, ListItem::PathFolder>;
                        case Row::addFolder: return std::is_same_v<T, ListItem::AddFolder>;
                        case Row::header: return std::is_same_v<T, ListItem::Header>;
                    }
                    return false;
                },
                item.value);
            if (wanted) {
                // Selection and focus are moved away from the row, so that "selected" in a click's
                // outcome can come only from the activation under test.
                state->setSelectionID(std::nullopt);
                state->setFocusedPanel(FocusPanel::roots);
                return item;
            }
        }
        ADD_FAILURE() << "no such row for " << query;
        return ListItem::header("none");
    }

    // What happened, in a few words: the row selected, the sheet or menu opened, applications
    // launched, folders made, the chooser shown, the folder browsed into, the toast.
    std::string outcome(const ListItem& row) {
        // Work left on the fake scheduler has to run first, or its effects would be absent from
        // the text.
        fakes.scheduler.runDue();
        std::vector<std::string> parts;
        // Needs both the selection and the focus on the projects panel; a selected row without the
        // focus is not reported.
        if (state->selectionID() == row.id() && state->focusedPanel() == FocusPanel::projects)
            parts.push_back("selected");
        if (const auto& overlay = state->overlay()) {
            // A missing location or base directory is written as "-", so the sheet for "fresh" in
            // the All scope reads "sheet fresh in -".
            if (const auto* sheet = overlay->as<Overlay::NewProject>()) {
                std::string text = "sheet " + sheet->prefillName + " in " + sheet->rootID.value_or("-");
                if (sheet->pathChoice) text += " from " + sheet->pathChoice->baseDirectory.value_or("-");
                parts.push_back(text);
            } else if (overlay->as<Overlay::ContextMenu>()) {
                parts.push_back("menu");
            } else if (overlay->as<Overlay::IconPicker>()) {
                parts.push_back("icon picker");
            } else {
                parts.push_back("overlay " + overlay->id());
            }
        }
        // "/apps/" has 6 characters and ".desktop" 8, together the 14 taken off:
        // "/apps/zed.desktop" has 17, which leaves the 3 of "zed". From the item the home
        // directory and its slash are cut, which leaves "Code/alpha".
        for (const auto& launch : fakes.workspace.launches)
            parts.push_back("open " + launch.application.substr(6, launch.application.size() - 14) + " " +
                            (launch.items.empty() ? "" : launch.items.front().substr(home.dir().path().size() + 1)));
        // Looks on the disk itself. Code/web_newsub is what a typed path would become if it were
        // flattened into a name; no case expects it, so making it would fail the comparison.
        for (const char* made : {"Code/fresh", "Code/web_newsub", "Code/web/newsub"})
            if (ProjectScanner::exists(path(made))) parts.push_back(std::string("made ") + made);
        for (const auto& shown : fakes.folderChooser.shown) parts.push_back("chooser at " + *shown.selectedName);
        if (!state->browseStack().empty()) parts.push_back("browsed " + state->browseStack().back().path);
        if (!toast().empty()) parts.push_back(toast());
        std::string joined;
        // The parts stand in the order of the checks above, not in the order of events: "open zed
        // Code/fresh" comes before "made Code/fresh", although the folder must exist before it is
        // opened.
        for (const auto& part : parts) joined += (joined.empty() ? "" : "; ") + part;
        return joined;
    }
};

TEST_F(RowActivationTest, EachRowKindForAClickReturnAndReturnWithAHeldKey) {
    // The sheet keeps the typed path as its name and carries the location's absolute folder as the
    // base directory.
    const std::string sheet = "sheet web/newsub in code from " + path("Code");
    struct Case {
        Row row;
        const char* name;
        std::string click, plainReturn, heldReturn;  // Return and Ctrl+Return on the selected row
    };
    // For the two Return columns the test selects the row itself, so a bare "selected" there means
    // that the keys did nothing. The project row is the one that follows held keys; the create and
    // path rows act on plain Return alone. A header can't be selected by a click, hence its empty
    // first column.
    const std::vector<Case> cases = {
        {Row::project, "project", "selected", "selected; open zed Code/alpha; ok:Opened in Zed",
         "selected; open term Code/alpha; ok:Opened in Term"},
        // In a location the create row makes the project at once, opens it and clears the query.
        {Row::create, "create", "open zed Code/fresh; made Code/fresh; ok:Opened in Zed",
         "open zed Code/fresh; made Code/fresh; ok:Opened in Zed", "selected"},
        {Row::createInAll, "create in All", "selected; sheet fresh in -", "selected; sheet fresh in -", "selected"},
        // A typed path goes to the New Project sheet with its place, never flat into the location.
        {Row::pathCreate, "path create", "selected; " + sheet, "selected; " + sheet, "selected"},
        {Row::pathFolder, "path folder", "browsed ~/Code/web", "browsed ~/Code/web", "selected"},
        // The chooser confirms the typed folder first; cancelled, nothing more happens.
        {Row::addFolder, "add folder", "selected; chooser at Elsewhere", "selected; chooser at Elsewhere", "selected"},
        {Row::header, "header", "", "selected", "selected"},
    };
    // The fakes and the disk outlive the state that show() rebuilds. If Code/fresh stayed, the
    // next outcome would report it as made, and the query "fresh" would name a project that
    // exists.
    const auto forget = [&] {
        fakes.workspace.launches.clear();
        fakes.folderChooser.shown.clear();
        std::filesystem::remove_all(path("Code/fresh"));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ListItem clicked = show(c.row);
        activateRow(*state, clicked, RowTrigger::click());
        EXPECT_EQ(outcome(clicked), c.click) << "click";
        forget();
        for (const auto& [keys, expected] :
             {std::pair{KeyCombo::none(), c.plainReturn}, std::pair{KeyCombo::cmd(), c.heldReturn}}) {
            // Listed anew for each key combination, because the activation before may have cleared
            // the query, opened a sheet or browsed into a folder.
            const ListItem selected = show(c.row);
            state->setSelectionID(selected.id());
            state->setFocusedPanel(FocusPanel::projects);
            activateSelectedRow(*state, keys);
            EXPECT_EQ(outcome(selected), expected) << keys.symbols();
            forget();
        }
    }
}

TEST_F(RowActivationTest, AProjectRowsControlsDoubleClickAndRightClick) {
    const std::string alpha = path("Code/alpha");
    // The context menu's offset from the actions button grows with the UI scale, so the expected
    // position below is computed with the scale in force.
    const double scale = currentUIScale();
    struct Case {
        const char* name;
        RowTrigger trigger;
        KeyCombo held;
        std::string expected;
        RowFollowUp followUp = RowFollowUp::none;
    };
    // A second click opens with the plain Return opener even while keys are held, whereas the open
    // button follows them: with cmd it opens "term", and with opt, which the keymap doesn't bind,
    // it does nothing. On the chip or the actions button a second click has no effect, so a double
    // click there acts once.
    const std::vector<Case> cases = {
        {"second click on the row", RowTrigger::secondClick(), {}, "open zed Code/alpha; ok:Opened in Zed"},
        {"second click on the row, keys held", RowTrigger::secondClick(), KeyCombo::cmd(),
         "open zed Code/alpha; ok:Opened in Zed"},
        {"second click on the chip", RowTrigger::secondClick(RowControl::folderChip), {}, ""},
        {"second click on the actions", RowTrigger::secondClick(RowControl::actions), {}, ""},
        {"the folder chip", RowTrigger::click(RowControl::folderChip), {}, "selected; icon picker"},
        {"the actions button", RowTrigger::click(RowControl::actions, {500, 100, 26, 30}), {}, "selected; menu"},
        {"the open button follows the held keys", RowTrigger::click(RowControl::openButton), KeyCombo::cmd(),
         "open term Code/alpha; ok:Opened in Term"},
        {"the open button with keys bound to nothing", RowTrigger::click(RowControl::openButton), KeyCombo::opt(), ""},
        {"the opening menu is the widget's",
         RowTrigger::click(RowControl::openMenu),
         {},
         "",
         RowFollowUp::showOpeningMenu},
        {"the held keys' field", RowTrigger::click(RowControl::heldKeys), {}, ""},
        {"a right click", RowTrigger::rightClick({120, 80}), {}, "selected; menu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.workspace.launches.clear();
        const ListItem row = show(Row::project);
        // Set after show(), which makes a new state and would lose the keys set before it.
        state->setHeldModifiers(c.held);
        // The opening menu is the one control whose work is handed back to the caller: the state
        // stays as it was and the return value asks for the menu.
        EXPECT_EQ(activateRow(*state, row, c.trigger), c.followUp);
        EXPECT_EQ(outcome(row), c.expected);
    }
    // The menus open where the press was, or hang from the actions button.
    const ListItem row = show(Row::project);
    activateRow(*state, row, RowTrigger::rightClick({120, 80}));
    EXPECT_EQ(state->overlay(), (Overlay{Overlay::ContextMenu{MenuTarget::project(project(alpha)), {120, 80}}}));
    // The button starts at (500, 100) and is 26 wide and 30 high. The menu is placed 240 scaled
    // units left of the button's right edge, 526, and 4 below its bottom edge, 130, hence 134. At
    // scale 1 its x is 286.
    activateRow(*state, row, RowTrigger::click(RowControl::actions, {500, 100, 26, 30}));
    EXPECT_EQ(state->overlay(),
              (Overlay{Overlay::ContextMenu{MenuTarget::project(project(alpha)), {526 - 240 * scale, 134}}}));
    // Other rows have no menu and no second click.
    for (const Row kind : {Row::create, Row::pathFolder, Row::header}) {
        const ListItem other = show(kind);
        activateRow(*state, other, RowTrigger::rightClick({1, 1}));
        activateRow(*state, other, RowTrigger::secondClick());
        EXPECT_EQ(outcome(other), "");
    }
}

TEST_F(RowActivationTest, ReturnWithoutARowOffersTheFirstLocation) {
    // Without locations nothing is listed, so there is no row for the keys to act on.
    config.roots.clear();
    makeState();
    state->rebuildItems(true);
    ASSERT_TRUE(state->cachedItems().empty());
    // Return with a held key must do nothing here; plain Return alone opens the sheet, with no
    // location filled in.
    activateSelectedRow(*state, KeyCombo::cmd());
    EXPECT_FALSE(state->overlay());
    activateSelectedRow(*state, KeyCombo::none());
    EXPECT_EQ(state->overlay(), Overlay{Overlay::EditRoot{}});
}

}  // namespace
}  // namespace stackyard::test
