// The open ladder, the open panel, opening, open-with, reveal, recents and the reset after
// an open.
#include "StateFixture.hpp"

namespace stackyard::test {
namespace {

using namespace std::chrono_literals;

// Writes each entry as key=application followed by a space, in ladder order. One string comparison
// then checks keys, applications and order together, and the trailing space belongs to the
// expected text.
std::string ladderText(const std::vector<std::pair<KeyCombo, ConnectiveApp>>& ladder) {
    std::string out;
    for (const auto& [combo, app] : ladder) out += combo.keymapKey() + "=" + app.id + " ";
    return out;
}

class OpeningTest : public StateTest {
protected:
    std::string web;

    void SetUp() override {
        web = folder("Code/web");
        folder("Loose/solo");
        // The project web lies in the first location. Loose/solo lies in neither, which the scope
        // test relies on.
        config.roots = {location("code", "Code", "~/Code"), location("notes", "Notes", "~/Notes")};
        config.apps = {opener("zed", "Zed"), opener("term", "Term"), opener("files", "Files")};
        // Gives each application an installed counterpart in the fake workspace, keyed by bundle
        // id. The id is dereferenced unchecked, so opener() has to set one. Clearing this map is
        // how a test makes the applications uninstalled.
        for (const auto& app : config.apps) fakes.workspace.bundles[*app.bundleID] = "/apps/" + app.id + ".desktop";
        // Two of the three applications have a key. The third, files, is free for the overrides
        // and for the check on unbound applications.
        config.keymap = {{"return", "zed"}, {"cmd+return", "term"}};
    }
    std::string ladderFor(const std::optional<ProjectFolder>& project) {
        return ladderText(state->openLadder(project));
    }
};

TEST_F(OpeningTest, TheProjectDecidesThenItsLocationThenTheKeymap) {
    // The location replaces term by files on cmd+return and adds opt+return. The project below
    // replaces zed by term on return. Each key is decided separately, so the expected ladder mixes
    // entries from both.
    config.roots[0].openerOverrides = OpenerOverrides{{"cmd+return", "files"}, {"opt+return", "zed"}};
    recents.overrides[web] = {.openerOverrides = OpenerOverrides{{"return", "term"}}};
    makeState();
    EXPECT_EQ(ladderFor(project(web)), "return=term cmd+return=files opt+return=zed ");
    EXPECT_EQ(state->ladderEntry(KeyCombo::cmd(), project(web))->id, "files");

    // An empty binding, or one to an application that is gone, takes the key away.
    state->editRecents([&](auto& r) {
        // This replaces the project's whole override, so its own binding for return is gone and
        // the keymap's zed is back. The short forms cmd and opt cover the location's cmd+return
        // and opt+return.
        r.overrides[web].openerOverrides = OpenerOverrides{{"cmd", ""}, {"opt", "gone"}};
    });
    EXPECT_EQ(ladderFor(project(web)), "return=zed ");
    // A key taken away by the project does not fall back to the location's files or the keymap's
    // term.
    EXPECT_FALSE(state->ladderEntry(KeyCombo::cmd(), project(web)));
}

TEST_F(OpeningTest, KeysAreOrderedAndShortFormsAreOneKey) {
    // The ladder has its own order: return, then single modifiers, then the pair, whatever the
    // order here. The entry for hyper+return yields no row.
    config.keymap = {{"shift+return", "term"}, {"return", "zed"},      {"cmd+opt+return", "files"},
                     {"cmd", "files"},         {"cmd+return", "term"}, {"hyper+return", "zed"}};
    makeState();
    // "cmd" and "cmd+return" name one key: listed once, decided by the full form's entry.
    EXPECT_EQ(ladderFor(project(web)), "return=zed cmd+return=term shift+return=term cmd+opt+return=files ");
    // Without a full form beside it, the short form binds the key by itself.
    config.keymap = {{"cmd", "files"}};
    makeState();
    EXPECT_EQ(state->ladderEntry(KeyCombo::cmd(), project(web))->id, "files");
}

TEST_F(OpeningTest, AProjectOutsideEveryLocationTakesTheScopesExceptions) {
    config.individualFolders = {{.id = "S", .path = "~/Loose/solo"}};
    config.roots[1].openerOverrides = OpenerOverrides{{"return", "files"}, {"ctrl+return", "term"}};
    makeState();
    const ProjectFolder solo = project(path("Loose/solo"));
    // With no location id there are no location exceptions to apply, which is what lets the
    // scope's exceptions step in.
    ASSERT_FALSE(solo.rootID);
    EXPECT_EQ(ladderFor(solo), "return=zed cmd+return=term ");
    // Return changes from zed to files. The scope's ctrl+return stays off the ladder, because
    // neither the keymap nor the project has that key.
    state->setScope(Scope::root("notes"));
    // The scope's exceptions decide, but only the keys the keymap and the project have are listed.
    EXPECT_EQ(ladderFor(solo), "return=files cmd+return=term ");
    // With no project: the keymap's keys with the scope's exceptions; no panel rows.
    EXPECT_EQ(ladderFor(std::nullopt), "return=files cmd+return=term ");
    EXPECT_TRUE(state->openPanelRows(std::nullopt).empty());
    // The ladder now uses files and term, so of the three applications zed is the one left without
    // a key.
    EXPECT_EQ(state->unboundApps(solo).size(), 1u);
}

TEST_F(OpeningTest, ASuccessfulOpenIsRecordedAndAnnouncedOnce) {
    makeState();
    state->rebuildItems(true);
    int dismissed = 0;
    state->setRequestDismiss([&] { ++dismissed; });
    std::vector<std::optional<std::string>> completions;
    state->openProject(project(web), *state->appEntry("zed"), [&](auto error) { completions.push_back(error); });
    EXPECT_FALSE(state->feedback());  // the follow-up comes in a later turn
    // Runs the deferred follow-up. The toast, the completion and the recents entry can be checked
    // only after this.
    fakes.scheduler.runDue();
    ASSERT_EQ(fakes.workspace.launches.size(), 1u);
    EXPECT_EQ(fakes.workspace.launches[0].items, std::vector<std::string>{web});
    EXPECT_EQ(state->feedback()->message, "Opened in Zed");
    // One element proves a single call, and the empty optional in it means that there was no
    // error.
    EXPECT_EQ(completions, std::vector<std::optional<std::string>>{std::nullopt});
    EXPECT_EQ(dismissed, 0);  // pinned: the launcher stays
    ASSERT_EQ(state->recentsFile().recents.size(), 1u);
    // The project was opened by its absolute path, but recents store the "~" form.
    EXPECT_EQ(state->recentsFile().recents[0].path, "~/Code/web");
    EXPECT_EQ(state->recentsFile().recents[0].rootID, "code");
    // Read back from disk, so the entry was saved and not merely added in memory.
    EXPECT_EQ(ConfigStore::decodeRecents(readTextFile(home.dataFolder() + "/recents.json")).recents.size(), 1u);
    // The open also rebuilt the list, which now starts with the recents section.
    EXPECT_EQ(describe(state->cachedItems())[0], "hdr:Recently Opened|");

    // In spotlight mode a successful open asks for the launcher to be dismissed, unlike the pinned
    // case above.
    state->setSpotlight(true);
    state->openProject(project(web), *state->appEntry("zed"));
    fakes.scheduler.runDue();
    EXPECT_EQ(dismissed, 1);
    // Opening the same project again raises the count of its entry from 1 to 2.
    EXPECT_EQ(state->recentsFile().recents[0].interactionCount, 2);
}

TEST_F(OpeningTest, AFailedOpenShowsOnlyItsError) {
    makeState();
    state->setSpotlight(true);
    int dismissed = 0;
    state->setRequestDismiss([&] { ++dismissed; });
    fakes.workspace.bundles.clear();  // no application to open with
    std::optional<std::string> reported;
    state->openProject(project(web), *state->appEntry("zed"), [&](auto error) { reported = error; });
    fakes.scheduler.runDue();
    ASSERT_TRUE(state->feedback());
    EXPECT_EQ(state->feedback()->kind, Feedback::Kind::error);
    EXPECT_EQ(state->feedback()->message, "zed app isn't installed on this computer");
    // The completion receives the same text as the toast, so the caller and the user are told the
    // same thing.
    EXPECT_EQ(reported, state->feedback()->message);
    EXPECT_TRUE(state->recentsFile().recents.empty());
    EXPECT_EQ(dismissed, 0);
    EXPECT_EQ(fakes.scheduler.pendingCount(), 1u);  // the toast's timer; no reset
}

TEST_F(OpeningTest, OpenWithRecordsOnlyWhatWasChosen) {
    makeState();
    // An empty answer stands for a cancelled dialog: the project was not opened, so nothing may be
    // recorded.
    fakes.applicationChooser.answer = std::nullopt;
    state->openProjectWith(project(web));
    fakes.scheduler.runDue();
    EXPECT_TRUE(state->recentsFile().recents.empty());

    fakes.applicationChooser.answer = "/apps/files.desktop";
    state->openProjectWith(project(web));
    fakes.scheduler.runDue();
    EXPECT_EQ(state->recentsFile().recents.size(), 1u);
    // Unlike a direct open, a choice made in the dialog is recorded without a success toast.
    EXPECT_FALSE(state->feedback());
}

TEST_F(OpeningTest, ARevealCountsOnlyWhenTheFileManagerTookIt) {
    makeState();
    // Starts with a text, so that an empty value afterwards can only come from the callback.
    std::optional<std::string> reported = "unset";
    state->revealInFinder(project(web), [&](auto error) { reported = error; });
    fakes.scheduler.runDue();
    EXPECT_EQ(reported, std::nullopt);
    EXPECT_EQ(state->recentsFile().recents.size(), 1u);
    EXPECT_FALSE(state->feedback());

    fakes.workspace.failing = {FakeWorkspace::Call::reveal};
    state->revealInFinder(project(web), [&](auto error) { reported = error; });
    fakes.scheduler.runDue();
    EXPECT_EQ(reported, "Couldn't reveal ~/Code/web in the file manager");
    EXPECT_EQ(state->feedback()->message, "Couldn't reveal ~/Code/web in the file manager");
    // The failed reveal did not count: the number is still the 1 from the first, successful one.
    EXPECT_EQ(state->recentsFile().recents[0].interactionCount, 1);
}

TEST_F(OpeningTest, ReturnInTheOpenPanelOpensTheHighlightedRow) {
    makeState();
    rowsFor("web");
    // Row 0 is zed and row 1 is term, in ladder order, followed by the "Open with…" row at 2.
    state->setOpenCursor(1);
    state->activateOpenCursor();
    fakes.scheduler.runDue();
    ASSERT_EQ(fakes.workspace.launches.size(), 1u);
    EXPECT_EQ(fakes.workspace.launches[0].application, "/apps/term.desktop");

    state->setOpenCursor(3);  // past the "Open with…" row
    state->activateOpenCursor();
    state->setOpenCursor(-1);
    state->activateOpenCursor();
    fakes.scheduler.runDue();
    // Neither the cursor past the end nor the negative one started anything, so the single launch
    // is still the one from above.
    EXPECT_EQ(fakes.workspace.launches.size(), 1u);
    EXPECT_TRUE(fakes.applicationChooser.shown.empty());

    // The last row asks which application should open the project.
    state->setOpenCursor(2);
    state->activateOpenCursor();
    fakes.scheduler.runDue();
    // Return on this row brings up the chooser, and the number of direct launches stays at one.
    EXPECT_EQ(fakes.applicationChooser.shown.size(), 1u);
    EXPECT_EQ(fakes.workspace.launches.size(), 1u);
}

TEST_F(OpeningTest, TheLauncherResetsTenSecondsAfterTheLastOpenUnlessTouched) {
    makeState();
    rowsFor("web");
    state->openProject(project(web), *state->appEntry("zed"));
    fakes.scheduler.advance(4s);
    // The second open, at 4 s, moves the reset from 10 s to 14 s.
    state->openProject(project(web), *state->appEntry("zed"));
    fakes.scheduler.advance(7s);
    EXPECT_EQ(state->query(), "web");  // 11 s after the first, 7 s after the second
    // 7 s plus 3 s reaches exactly 10 s after the second open, when the reset clears the query.
    fakes.scheduler.advance(3s);
    EXPECT_EQ(state->query(), "");

    // Touching anything meanwhile keeps the launcher as it is; putting it back lets the reset go.
    rowsFor("web");
    state->openProject(project(web), *state->appEntry("zed"));
    fakes.scheduler.runDue();
    // The focus now differs from what it was at the open, so the reset finds the launcher touched
    // and leaves the query alone.
    state->setFocusedPanel(FocusPanel::roots);
    fakes.scheduler.advance(11s);
    EXPECT_EQ(state->query(), "web");
    state->openProject(project(web), *state->appEntry("zed"));
    fakes.scheduler.runDue();
    // This open happened with the focus on the roots panel. Leaving it and coming back restores
    // that state, so the reset goes ahead although the focus moved twice in between.
    state->setFocusedPanel(FocusPanel::open);
    state->setFocusedPanel(FocusPanel::roots);
    fakes.scheduler.advance(11s);
    EXPECT_EQ(state->query(), "");
}

}  // namespace
}  // namespace stackyard::test
