// Saving, the versions seen, the interface zoom, folder access and the feedback toast.
#include "StateFixture.hpp"

#include "core/UIScale.hpp"

namespace stackyard::test {
namespace {

using namespace std::chrono_literals;

using PersistenceTest = StateTest;

TEST_F(PersistenceTest, ZoomStepsAreClampedAndWrittenOnlyWhenTheyChangeSomething) {
    makeState();
    EXPECT_DOUBLE_EQ(currentUIScale(), 1.15);
    // Every step lands exactly on its value (0.1 has no exact binary form, so a sum drifts):
    // a step down from 1.15 writes 1.05, never 1.0499999999999998.
    const double up[] = {1.25, 1.35, 1.45, 1.55, 1.6, 1.6};
    // The last two values are the clamp: 1.55 plus 0.1 would be 1.65, which is held at 1.6, and
    // the next step stays there. The comparison is exact, because a tolerant one would accept a
    // drifted sum.
    for (const double expected : up) {
        state->adjustUIScale(0.1);
        EXPECT_EQ(state->config().uiScale, expected);
        // The scale lives in three places that must agree after each step: the state's config, the
        // current interface scale and the file on disk.
        EXPECT_EQ(currentUIScale(), state->config().uiScale);
        EXPECT_EQ(storedConfig().uiScale, state->config().uiScale);
    }
    // At the top a further step writes nothing.
    forgetConfigFile();
    // forgetConfigFile comes before the step, so configWritten answers for this step alone and not
    // for the earlier ones.
    state->adjustUIScale(0.1);
    EXPECT_FALSE(configWritten());

    // No step given means a reset to the default of 1.15.
    state->adjustUIScale(std::nullopt);
    EXPECT_DOUBLE_EQ(state->config().uiScale, 1.15);
    EXPECT_DOUBLE_EQ(storedConfig().uiScale, 1.15);
    // From 1.15 down: 1.05, 0.95, 0.85, and then the lower limit holds the fourth step at 0.85.
    for (const double expected : {1.05, 0.95, 0.85, 0.85}) {
        state->adjustUIScale(-0.1);
        // Equal to the literal, so written in its shortest form ("1.05").
        EXPECT_EQ(storedConfig().uiScale, expected);
    }
    // A reset at the default writes nothing either.
    state->adjustUIScale(std::nullopt);
    // The reset just before this line still had work to do, from 0.85 back to 1.15, and wrote the
    // file. That write is forgotten here, so the next check covers only the reset that changes
    // nothing.
    forgetConfigFile();
    state->adjustUIScale(std::nullopt);
    EXPECT_FALSE(configWritten());
}

TEST_F(PersistenceTest, TheScaleIsRestoredAtStart) {
    config.uiScale = 1.45;
    makeState();
    // Creating the state is enough to apply the stored scale; no further call is needed.
    EXPECT_DOUBLE_EQ(currentUIScale(), 1.45);
}

TEST_F(PersistenceTest, SeenVersionsAreWrittenOnlyWhenTheyChange) {
    const AppVersion running = *AppVersion::parse("1.2.0");
    const struct {
        // The first two fields are what config.json held before the start, and the third is the
        // argument of the call.
        std::optional<std::string> lastLaunched;
        std::optional<std::int64_t> tourSeen;
        bool markTourSeen;
        // Whether the call should write. With "1.2.0" and tour 1, marking the tour moves it to 2
        // and writes, even though the version is unchanged. With "1.1.0" the version alone causes
        // the write, and the tour stays at 1.
        bool writes;
        std::optional<std::int64_t> tourAfter;
    } cases[] = {
        {"1.2.0", 2, false, false, 2}, {"1.2.0", 1, false, false, 1},
        {"1.2.0", 1, true, true, 2},   {"1.2.0", std::nullopt, true, true, 2},
        {"1.1.0", 1, false, true, 1},  {std::nullopt, std::nullopt, false, true, std::nullopt},
    };
    for (const auto& c : cases) {
        config.lastLaunchedVersion = c.lastLaunched;
        config.tourSeenVersion = c.tourSeen;
        makeState();
        // Comes after makeState, so a write made while the state is created would not be counted
        // for the call below.
        forgetConfigFile();
        state->recordSeenVersion(running, c.markTourSeen);
        EXPECT_EQ(configWritten(), c.writes);
        // The running version is stored in all cases, whether it had to be written or was there
        // already.
        EXPECT_EQ(state->config().lastLaunchedVersion, "1.2.0");
        EXPECT_EQ(state->config().tourSeenVersion, c.tourAfter);
    }
}

TEST_F(PersistenceTest, SavedFilesAreWhatTheStoreWrites) {
    folder("Code/a");
    config.roots = {location("code", "Code", "~/Code")};
    makeState();
    // One operation for each file: the zoom step saves the config, and the launch saves the
    // recents.
    state->adjustUIScale(0.1);
    state->recordLaunch(project(path("Code/a")));
    // Compares the text on disk with a fresh encoding of what is in memory, so a change that was
    // not saved fails here.
    EXPECT_EQ(savedConfig(), ConfigStore::encodeConfig(state->config()));
    EXPECT_EQ(savedRecents(), ConfigStore::encodeRecents(state->recentsFile()));
}

TEST_F(PersistenceTest, AFileThatCannotBeWrittenIsReportedAfterTheOutcomeAndNothingIsLost) {
    makeState();
    state->rebuildItems(true);
    // A folder where config.json should be: the atomic rename cannot replace it.
    forgetConfigFile();
    folder(".local/share/Stackyard/config.json/blocker");
    state->showFeedback(Feedback::Kind::success, "Earlier");
    // The failure is returned at once, but its toast waits for a later turn. That is why the error
    // still replaces "Done", which is shown after the failed save.
    EXPECT_FALSE(state->saveConfig());
    state->showFeedback(Feedback::Kind::success, "Done");
    fakes.scheduler.runDue();
    ASSERT_TRUE(state->feedback());
    EXPECT_EQ(state->feedback()->kind, Feedback::Kind::error);
    // Only the start is fixed, as the rest is the reason for the failure.
    EXPECT_TRUE(state->feedback()->message.starts_with("Couldn't save config.json: ")) << state->feedback()->message;
    // Two failures in one operation give one toast.
    EXPECT_FALSE(state->writeConfigFile());
    EXPECT_FALSE(state->writeConfigFile());
    fakes.scheduler.runDue();
    // Long enough for one toast to run out. A second toast queued behind it would still be
    // showing.
    fakes.scheduler.advance(3s);
    EXPECT_FALSE(state->feedback());
}

TEST_F(PersistenceTest, AToastStaysItsOwnTimeAndTheNewestWins) {
    makeState();
    state->showFeedback(Feedback::Kind::success, "First");
    const std::string firstID = state->feedback()->id;
    fakes.scheduler.advance(1s);
    state->showFeedback(Feedback::Kind::success, "First");
    EXPECT_NE(state->feedback()->id, firstID);  // the same text twice is two toasts
    // The first toast would have ended at 2.4 s. At 3 s its timer has passed, and it must not take
    // the newer toast away.
    fakes.scheduler.advance(2s);
    ASSERT_TRUE(state->feedback());  // 3 s after the first, 2 s after the second
    // 2.399 s after the second toast, one millisecond before its end.
    fakes.scheduler.advance(399ms);
    ASSERT_TRUE(state->feedback());
    fakes.scheduler.advance(1ms);
    EXPECT_FALSE(state->feedback());
}

TEST_F(PersistenceTest, AccessIsHeldForFoldersWithBookmarks) {
    folder("Code");
    folder("Solo");
    // Both locations name the same folder, so the difference below comes from the bookmark and not
    // from the path.
    config.roots = {location("code", "Code", "~/Code"), location("plain", "Plain", "~/Code")};
    config.roots[0].bookmark = "bm-code";
    config.individualFolders = {{.id = "F", .path = "~/Solo", .bookmark = "bm-solo"}};
    fakes.folderAccess.refused = {path("Solo")};
    makeState();
    EXPECT_TRUE(state->holdsFolderAccess("root:code"));
    EXPECT_FALSE(state->holdsFolderAccess("root:plain"));  // no bookmark
    EXPECT_FALSE(state->holdsFolderAccess("folder:F"));    // refused
    // Lists just the granted folder: the location without a bookmark and the refused folder do not
    // appear.
    EXPECT_EQ(fakes.folderAccess.started, std::vector<std::string>{path("Code")});
}

TEST_F(PersistenceTest, AnIndividualFolderMovedWhileTheAppWasClosedIsFollowed) {
    const std::string moved = folder("Moved/2024-05-01__Launch");
    // ~/Old does not exist on disk, so its bookmark is followed. ~/Moved exists as the parent of
    // the folder made above, so its bookmark is not, even though it resolves elsewhere.
    config.individualFolders = {{.id = "F", .path = "~/Old", .bookmark = "bm"},
                                {.id = "G", .path = "~/Moved", .bookmark = "bm-kept"}};
    recents.recents = {RecentEntry{.path = "~/Old", .projectName = "Old", .interactionCount = 2}};
    recents.overrides["~/Old"] = {.icon = "star"};
    fakes.folderAccess.resolutions = {{"bm", moved}, {"bm-kept", path("Elsewhere")}};
    makeState();

    EXPECT_EQ(state->config().individualFolders[0].path, "~/Moved/2024-05-01__Launch");
    // A stored folder that still exists keeps its path.
    EXPECT_EQ(state->config().individualFolders[1].path, "~/Moved");
    ASSERT_EQ(state->recentsFile().recents.size(), 1u);
    EXPECT_EQ(state->recentsFile().recents[0].path, "~/Moved/2024-05-01__Launch");
    // The name is derived again from the new folder, without the date: "2024-05-01__Launch" gives
    // "Launch".
    EXPECT_EQ(state->recentsFile().recents[0].projectName, "Launch");
    // The override moves along with the folder and is now keyed by the absolute path, where it was
    // stored under the "~" form before.
    EXPECT_EQ(state->recentsFile().overrides.count(moved), 1u);
    EXPECT_EQ(state->recentsFile().overrides.count("~/Old"), 0u);
    // Creating the state wrote both files, so the old path does not come back at the next start.
    EXPECT_EQ(storedConfig().individualFolders[0].path, "~/Moved/2024-05-01__Launch");
    EXPECT_EQ(storedRecents().recents[0].path, "~/Moved/2024-05-01__Launch");
    // The list was not rebuilt for it.
    EXPECT_TRUE(state->cachedItems().empty());
}

TEST_F(PersistenceTest, GrantingAccessMayPointALocationAtAnotherFolder) {
    folder("Code");
    const std::string other = folder("Other");
    config.roots = {location("code", "Code", "~/Code")};
    config.roots[0].bookmark = "old";
    makeState();

    // A cancelled dialog gives no toast and leaves the location as it is.
    fakes.folderChooser.answers = {std::nullopt};
    state->requestRootAccess("code");
    EXPECT_FALSE(state->feedback());
    ASSERT_EQ(fakes.folderChooser.shown.size(), 1u);
    EXPECT_EQ(fakes.folderChooser.shown[0].prompt, "Grant Access");
    EXPECT_EQ(fakes.folderChooser.shown[0].message,
              "Stackyard can't read ~/Code. Choose it again, or the folder where it lives now.");
    EXPECT_EQ(fakes.folderChooser.shown[0].directory, path("Code"));

    fakes.folderChooser.answers = {path("Code")};
    state->requestRootAccess("code");
    EXPECT_EQ(state->config().roots[0].rootDir, "~/Code");
    EXPECT_EQ(state->config().roots[0].bookmark, "old");  // nothing new to keep: the old one stays
    EXPECT_EQ(state->feedback()->message, "Access granted");

    fakes.folderChooser.answers = {other};
    state->requestRootAccess("code");
    EXPECT_EQ(state->config().roots[0].rootDir, "~/Other");
    // The old bookmark refers to the old folder, so it has to go when the location moves, even if
    // there is no new one to replace it. Keeping it would let a later start resolve to the wrong
    // place.
    EXPECT_FALSE(state->config().roots[0].bookmark);
    EXPECT_EQ(storedConfig().roots[0].rootDir, "~/Other");

    // Removed while the dialog was open: nothing changes.
    fakes.folderChooser.answers = {path("Code")};
    // Removes the location while the dialog is up. A reference taken before the dialog would
    // dangle afterwards, so the location has to be looked up again by its id.
    fakes.folderChooser.whileShown = [&] { state->editConfig([](auto& c) { c.roots.clear(); }); };
    state->showFeedback(Feedback::Kind::success, "before");
    state->requestRootAccess("code");
    EXPECT_TRUE(state->config().roots.empty());
    EXPECT_EQ(state->feedback()->message, "before");
    fakes.folderChooser.whileShown = nullptr;
    state->requestRootAccess("gone");
    // Four dialogs: cancelled, same folder, other folder, and removed meanwhile. The unknown id
    // did not open a fifth.
    EXPECT_EQ(fakes.folderChooser.shown.size(), 4u);
}

}  // namespace
}  // namespace stackyard::test
