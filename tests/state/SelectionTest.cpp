// Keyboard movement through the columns, browsing into folders and back, the browse title
// and the empty launcher.
#include "StateFixture.hpp"

namespace stackyard::test {
namespace {

using Rows = std::vector<std::string>;

// Moves through the launcher as the keyboard would and checks how focus, open cursor, list
// selection, scope and browsing change each other. They all live in one state object, so a step
// often depends on what the steps before it left behind. rowsFor sets the query and with it the
// selection, which is why it is called before a move even where its rows are ignored. Browsing
// into a folder puts it on a stack and turns the query into a path such as "web/api/"; going back
// takes both down again.
class SelectionTest : public StateTest {
protected:
    void SetUp() override {
        folder("Code/web/api/v1");
        folder("Code/tools");
        folder("Notes/ideas");
        config.roots = {location("code", "Code Projects", "~/Code"), location("notes", "Notes", "~/Notes")};
        config.apps = {opener("zed", "Zed")};
        config.keymap = {{"return", "zed"}};
    }
    // Stands in for a missing selection, so that it can be compared as text like an id.
    std::string selected() const { return state->selectionID().value_or("(none)"); }
};

TEST_F(SelectionTest, TabSkipsTheOpenPanelWithoutASelectedProject) {
    makeState();
    rowsFor("zz/");  // a path-create choice that must be picked on purpose: nothing is selected
    ASSERT_FALSE(state->selectedProject());
    state->setFocusedPanel(FocusPanel::projects);
    // The panels run roots, projects, open. With the open panel left out, one step on from
    // projects wraps round to roots.
    state->cycleFocusedPanel(1);
    EXPECT_EQ(state->focusedPanel(), FocusPanel::roots);

    rowsFor("tools");
    ASSERT_TRUE(state->selectedProject());
    state->setFocusedPanel(FocusPanel::roots);
    state->setOpenCursor(3);
    // Stepping back from roots wraps to the open panel, which now has a project to act on. The
    // cursor was set to 3 beforehand to show that entering the panel puts it back to 0.
    state->cycleFocusedPanel(-1);
    EXPECT_EQ(state->focusedPanel(), FocusPanel::open);
    EXPECT_EQ(state->openCursor(), 0);
}

TEST_F(SelectionTest, TheOpenCursorStopsAtBothEnds) {
    makeState();
    rowsFor("tools");
    state->setFocusedPanel(FocusPanel::open);
    const auto rowCount = static_cast<int>(state->openPanelRows(state->selectedProject()).size());
    ASSERT_EQ(rowCount, 2);  // Return → Zed, then "Open with…"
    state->moveSelection(-1);
    EXPECT_EQ(state->openCursor(), 0);
    // Five steps over two rows: the cursor stops at index 1, the last one.
    for (int i = 0; i < 5; ++i) state->moveSelection(1);
    EXPECT_EQ(state->openCursor(), 1);

    rowsFor("zz/");
    state->setOpenCursor(0);
    // Without a selected project there are no rows to move over, so the cursor stays at 0.
    state->moveSelection(1);
    EXPECT_EQ(state->openCursor(), 0);
}

TEST_F(SelectionTest, MovingTheScopeClampsAndAlwaysEndsBrowsing) {
    makeState();
    state->rebuildItems(true);
    state->browseInto(project(path("Code/web")), std::nullopt);
    state->setFocusedPanel(FocusPanel::roots);
    // Cleared first, so that the true value below can only come from the move.
    state->setScrollSelectionIntoView(false);

    // Nothing comes before All, so the scope stays as it is. The move still ends browsing, selects
    // the first selectable row and asks for it to be scrolled into view.
    state->moveSelection(-1);
    EXPECT_EQ(state->scope(), Scope::all());
    EXPECT_TRUE(state->browseStack().empty());
    EXPECT_TRUE(state->scrollSelectionIntoView());
    EXPECT_EQ(state->selectionID(), state->firstSelectableItemID());

    state->setScope(Scope::root("gone"));  // counts as All
    state->moveSelection(1);
    EXPECT_EQ(state->scope(), Scope::root("code"));
    // Only one location follows code, so the two surplus steps leave the scope at notes.
    for (int i = 0; i < 3; ++i) state->moveSelection(1);
    EXPECT_EQ(state->scope(), Scope::root("notes"));
}

TEST_F(SelectionTest, TheListSelectionStartsFromTheFallbackRowAndDoesNotWrap) {
    makeState();
    state->setScope(Scope::root("code"));
    rowsFor("t");  // create row, then tools
    state->setSelectionID(std::nullopt);
    // Without a selection the step counts from a fallback row. It reaches tools, the last row,
    // where the next step down stays too.
    state->moveListSelection(1);
    EXPECT_EQ(selected(), path("Code/tools"));
    state->moveListSelection(1);
    EXPECT_EQ(selected(), path("Code/tools"));
    state->moveListSelection(-1);
    // The create row has this fixed id in place of a path. The keys can reach it.
    EXPECT_EQ(selected(), "__create__");
    state->moveListSelection(-1);
    EXPECT_EQ(selected(), "__create__");

    // Only headers: nothing to select.
    EXPECT_EQ(rowsFor("a//b"), Rows{"hdr:Enter a folder name between each slash|"});
    state->moveListSelection(1);
    EXPECT_EQ(selected(), "(none)");
}

TEST_F(SelectionTest, BrowsingBackRestoresWhatWasThere) {
    makeState();
    state->rebuildItems(true);
    state->setSelectionID(path("Code/web"));
    // The two steps in leave one query behind each, and the two steps back restore them in reverse
    // order: first "web/", then the one from before browsing.
    state->browseInto(project(path("Code/web")), path("Code/web"));
    state->browseInto(project(path("Code/web/api")), std::nullopt);
    EXPECT_EQ(state->query(), "web/api/");
    // The title starts with the location's name without its closing word Projects. The query above
    // leaves the location out and holds only the path below it.
    EXPECT_EQ(state->browseTitle(), "Code \u203a web \u203a api");

    state->browseBack();
    EXPECT_EQ(state->query(), "web/");
    state->browseBack();
    EXPECT_EQ(state->query(), "");
    EXPECT_EQ(selected(), path("Code/web"));

    // Without history the innermost folder goes and the query is the shorter browse path.
    state->setBrowseStack({project(path("Code/web")), project(path("Code/web/api"))});
    // Setting the stack directly records no history, which is what sends browseBack down its other
    // path.
    EXPECT_TRUE(state->browseHistory().empty());
    state->browseBack();
    EXPECT_EQ(state->browseStack().size(), 1u);
    EXPECT_EQ(state->query(), "web/");
    EXPECT_EQ(state->focusedPanel(), FocusPanel::projects);
}

TEST_F(SelectionTest, EnteringAPathFolderNeedsItsRowToBeListed) {
    makeState();
    state->rebuildItems(true);
    // web exists and is a project, but the list was not built for a typed path and has no folder
    // row for it. The call then changes nothing.
    state->enterPathFolder(project(path("Code/web")), "web/");
    EXPECT_TRUE(state->browseStack().empty());
}

TEST_F(SelectionTest, BrowseTitles) {
    folder("Solo/a");
    folder("Elsewhere/x");
    // This location shares its folder with notes, so the same path can get two titles, depending
    // only on the location's id.
    config.roots.push_back(location("bare", " Projects", "~/Notes"));
    config.individualFolders = {{.id = "I", .path = "~/Solo"}};
    makeState();
    auto titleOf = [&](const std::string& absolutePath, std::optional<std::string> rootID) {
        ProjectFolder folder = project(absolutePath);
        folder.rootID = std::move(rootID);
        // The id is set by hand and the stack replaced each time, so a title depends on nothing
        // but the two arguments.
        state->setBrowseStack({folder});
        return state->browseTitle().value_or("(none)");
    };
    EXPECT_EQ(titleOf(path("Notes/ideas"), "notes"), "Notes \u203a ideas");
    EXPECT_EQ(titleOf(path("Notes/ideas"), "bare"), " Projects \u203a ideas");  // nothing left: the whole name
    EXPECT_EQ(titleOf(path("Elsewhere/x"), "code"), "~/Elsewhere/x");           // outside its location's folder
    // Without a location there is no name to start from, so the title is the whole path in its
    // short form.
    EXPECT_EQ(titleOf(path("Solo/a"), std::nullopt), "~/Solo/a");
    state->setBrowseStack({});
    EXPECT_FALSE(state->browseTitle());
}

TEST_F(SelectionTest, ParentTrailsStopAtTheirBase) {
    folder("Code/a/b/c");
    folder("Solo/a/b");
    config.individualFolders = {{.id = "I", .path = "~/Solo"}};
    makeState();
    auto names = [](const std::vector<ProjectFolder>& trail) {
        std::vector<std::string> out;
        out.reserve(trail.size());
        for (const auto& f : trail) out.push_back(f.path);
        return out;
    };
    // web lies directly in its location, and the location's folder is not part of a trail.
    EXPECT_TRUE(state->parentTrail(project(path("Code/web"))).empty());
    EXPECT_EQ(names(state->parentTrail(project(path("Code/a/b/c")))),
              (std::vector<std::string>{"~/Code/a", "~/Code/a/b"}));
    // An individual folder is itself a project, so here the trail does include the base: ~/Solo
    // comes first, then ~/Solo/a.
    EXPECT_EQ(names(state->parentTrail(project(path("Solo/a/b")))), (std::vector<std::string>{"~/Solo", "~/Solo/a"}));
    EXPECT_TRUE(state->parentTrail(project(path("Notes"))).empty());

    // Browsing into a deep folder from the top level walks the whole trail.
    state->rebuildItems(true);
    // The parents a and a/b are entered along with c, so stepping back can pass through them one
    // by one.
    state->browseInto(project(path("Code/a/b/c")), std::nullopt);
    EXPECT_EQ(state->query(), "a/b/c/");
    EXPECT_EQ(state->browseTitle(), "Code \u203a a \u203a b \u203a c");
}

TEST_F(SelectionTest, TheEmptyLauncherOffersToAddALocationOnPlainReturn) {
    config.roots.clear();
    makeState();
    state->rebuildItems(true);
    ASSERT_TRUE(state->showsEmptyState());
    // With a modifier the key is not taken and no overlay opens.
    EXPECT_FALSE(state->offerAddLocationIfEmpty(KeyCombo::cmd()));
    EXPECT_FALSE(state->overlay());
    EXPECT_TRUE(state->offerAddLocationIfEmpty(KeyCombo::none()));
    EXPECT_EQ(state->overlay()->id(), "editRoot-add");
    EXPECT_FALSE(state->offerAddLocationIfEmpty(KeyCombo::none()));  // something already covers the list
}

TEST_F(SelectionTest, ResetEndsBrowsingAndKeepsFavouritesOnly) {
    makeState();
    state->rebuildItems(true);
    state->setFavoritesOnly(true);
    state->browseInto(project(path("Code/web")), std::nullopt);
    state->setScope(Scope::root("notes"));
    state->setOverlay(Overlay{Overlay::CommandPalette{}});
    state->setOpenCursor(1);
    state->resetLauncherState();
    EXPECT_EQ(state->query(), "");
    EXPECT_TRUE(state->browseStack().empty());
    EXPECT_EQ(state->scope(), Scope::all());
    EXPECT_FALSE(state->overlay());
    EXPECT_TRUE(state->favoritesOnly());
    // The cursor keeps its value, as the filter does. Cycling into the open panel sets it to 0
    // anyway.
    EXPECT_EQ(state->openCursor(), 1);
}

}  // namespace
}  // namespace stackyard::test
