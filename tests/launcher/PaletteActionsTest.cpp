// The command palette's rows and what they do, over a real launcher state.
#include "launcher/PaletteActions.hpp"
#include "state/StateFixture.hpp"

namespace stackyard::test {
namespace {

// Checks which rows the palette offers for a project and what running one by its index does to the
// launcher's state. SetUp only fills the folders and the configuration, so a test can still change
// them before it calls makeState. The expected rows are compared as flat strings, and the effects
// are read back from the overlay, the palette's highlight and the fakes for launches and
// clipboard. Rows are run by position, so the tests that pass a fixed index depend on the three
// keys and three applications configured here.
class PaletteActionsTest : public StateTest {
protected:
    void SetUp() override {
        folder("Code/site");
        folder("Code/repo/.git");
        config.roots = {location("code", "Code Projects", "~/Code")};
        config.apps = {opener("zed", "Zed"), opener("term", "Term"), opener("files", "Files")};
        // The paths given here are what a launch reports: running a zed row must record
        // "/apps/zed.desktop".
        for (const auto& app : config.apps) fakes.workspace.bundles[*app.bundleID] = "/apps/" + app.id + ".desktop";
        // Zed is bound twice; "files" has no key.
        config.keymap = {{"return", "zed"}, {"cmd+return", "term"}, {"cmd+shift+return", "zed"}};
    }
    // Flattens each row to id|title|chip, with "-" for a row without a chip and "|danger" added to
    // a destructive one, so a mismatch prints readably: "trash|Move to Trash…|-|danger".
    static std::vector<std::string> rows(const std::vector<PaletteAction>& actions) {
        std::vector<std::string> out;
        out.reserve(actions.size());
        for (const auto& a : actions)
            out.push_back(a.id + "|" + a.title + "|" + a.chip.value_or("-") + (a.destructive ? "|danger" : ""));
        return out;
    }
    void showPalette() { state->setOverlay(Overlay{Overlay::CommandPalette{}}); }
};

TEST_F(PaletteActionsTest, RowsForAFolderAndARepository) {
    makeState();
    const std::vector<std::string> tail = {"details|Details…|-",       "browse|Browse into folder|Ctrl+]",
                                           "copy|Copy path|Ctrl+C",    "reveal|Show in File Manager|-",
                                           "icon|Set icon & color…|-", "rename|Rename…|-"};
    // The number in an id is the row's position: the keymap's three entries take 0 to 2, and the
    // application without a key follows as 3.
    std::vector<std::string> site = {"open-0-zed|Open in zed app|↵", "open-1-term|Open in term app|Ctrl+↵",
                                     "open-2-zed|Open in zed app|Ctrl+Shift+↵", "openwith-3-files|Open in files app|-"};
    site.insert(site.end(), tail.begin(), tail.end());
    // Copied before the git row is added: the folder that already holds .git must not offer to
    // initialize it.
    std::vector<std::string> repo = site;
    site.push_back("git|Initialize git|-");
    site.push_back("trash|Move to Trash…|-|danger");
    repo.push_back("trash|Move to Trash…|-|danger");

    const auto siteRows = paletteActions(*state, project(path("Code/site")));
    EXPECT_EQ(rows(siteRows), site);
    EXPECT_EQ(rows(paletteActions(*state, project(path("Code/repo")))), repo);
    // Every row has its own id, although Zed leads two of them.
    std::set<std::string> ids;
    // The set drops duplicates, so equal sizes prove the ids unique; the position keeps open-0-zed
    // and open-2-zed apart.
    for (const auto& a : siteRows) ids.insert(a.id);
    EXPECT_EQ(ids.size(), siteRows.size());
    EXPECT_EQ(siteRows.front().symbol, "arrow.up.forward.app");
    EXPECT_EQ(siteRows.back().symbol, "trash");
}

TEST_F(PaletteActionsTest, WithoutApplicationsTheListStartsWithDetails) {
    config.keymap.clear();
    config.apps.clear();
    makeState();
    const auto actions = paletteActions(*state, project(path("Code/site")));
    ASSERT_FALSE(actions.empty());
    // rfind from position 0 matches only at the start of the id, so this rules out both "open-"
    // and "openwith-" rows.
    for (const auto& a : actions) EXPECT_EQ(a.id.rfind("open", 0), std::string::npos) << a.id;
    EXPECT_EQ(actions.front().id, "details");
    // The six common rows, then git and trash, as this folder is no repository.
    EXPECT_EQ(actions.size(), 8u);
}

TEST_F(PaletteActionsTest, RunningRowsClosesOrReplacesThePalette) {
    makeState();
    const auto site = project(path("Code/site"));
    struct Case {
        std::string id;
        // No value means the palette closed and nothing took its place.
        std::optional<Overlay> overlay;  // after the row ran
    };
    const Case cases[] = {
        {"details", Overlay{Overlay::ProjectDetails{site}}},
        {"icon", Overlay{Overlay::IconPicker{IconTarget::project(site)}}},
        {"rename", Overlay{Overlay::Rename{site}}},
        {"trash", Overlay{Overlay::ConfirmTrash{site}}},
        {"copy", std::nullopt},
        {"browse", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Opened anew for each case, since the row run before it closed or replaced the palette.
        showPalette();
        state->setPaletteIndex(0);
        const auto actions = paletteActions(*state, site);
        // Found by id, as the run needs a position: "details" is at 4, behind the four application
        // rows.
        const auto found = std::find_if(actions.begin(), actions.end(), [&](const auto& a) { return a.id == c.id; });
        ASSERT_NE(found, actions.end());
        EXPECT_TRUE(runPaletteAction(*state, site, static_cast<int>(found - actions.begin())));
        EXPECT_EQ(state->overlay(), c.overlay);
        // A click does not move the highlight.
        EXPECT_EQ(state->paletteIndex(), 0);
    }
    EXPECT_EQ(fakes.clipboard.text, "~/Code/site");
    // Counted after all six rows ran, so a single write also shows that only "copy" touched the
    // clipboard.
    EXPECT_EQ(fakes.clipboard.writes, 1);
    EXPECT_EQ(toast(), "ok:Path copied");
}

TEST_F(PaletteActionsTest, TheSecondRowOfAnApplicationBoundTwiceOpensIt) {
    makeState();
    const auto site = project(path("Code/site"));
    showPalette();
    // Index 2 is open-2-zed, the Ctrl+Shift+↵ row.
    EXPECT_TRUE(runPaletteAction(*state, site, 2));
    EXPECT_EQ(state->overlay(), std::nullopt);
    ASSERT_EQ(fakes.workspace.launches.size(), 1u);
    EXPECT_EQ(fakes.workspace.launches.front().application, "/apps/zed.desktop");
}

TEST_F(PaletteActionsTest, AnIndexOutsideTheListRunsNothing) {
    makeState();
    const auto site = project(path("Code/site"));
    showPalette();
    const int count = static_cast<int>(paletteActions(*state, site).size());
    // The nearest indexes outside the list on either side: -1, and count, one past the last row.
    for (const int index : {-1, count}) EXPECT_FALSE(runPaletteAction(*state, site, index)) << index;
    // A refused index leaves the palette open.
    EXPECT_EQ(state->overlay(), Overlay{Overlay::CommandPalette{}});
    EXPECT_TRUE(fakes.workspace.launches.empty());
}

TEST_F(PaletteActionsTest, TheWindowsKeysCountAndRunTheSelectedProjectsRows) {
    makeState();
    const auto site = project(path("Code/site"));
    rowsFor("nothing matches this");  // only the create row
    // The create row is no project, so the count is 0 and even index 0 is refused.
    ASSERT_FALSE(state->selectedProject());
    EXPECT_EQ(paletteActionCount(*state), 0);
    EXPECT_FALSE(runSelectedPaletteAction(*state, 0));
    rowsFor("");
    state->setSelectionID(site.absolutePath);
    ASSERT_EQ(state->selectedProject(), site);
    EXPECT_EQ(paletteActionCount(*state), static_cast<int>(paletteActions(*state, site).size()));
    showPalette();
    // Three rows with keys and the one for files come first, at 0 to 3.
    EXPECT_TRUE(runSelectedPaletteAction(*state, 4));  // "details"
    EXPECT_EQ(state->overlay(), Overlay{Overlay::ProjectDetails{site}});
}

}  // namespace
}  // namespace stackyard::test
