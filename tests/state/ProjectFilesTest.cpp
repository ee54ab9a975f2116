// Trash, rename, git and icons: what each does on disk, the toasts, the overlay, and what
// config.json and recents.json hold afterwards.
#include "StateFixture.hpp"

#include <filesystem>

#include "core/Paths.hpp"
#include "support/Unprivileged.hpp"

namespace stackyard::test {
namespace {

// Adds short readings of the toast, the recents and the overrides, so a test can state its outcome
// as plain text, and one check that disk and memory agree.
class ProjectFilesTest : public StateTest {
protected:
    // Gives "(none)" when there is no toast, so a comparison fails readably and an empty optional
    // is not dereferenced.
    std::string toast() const { return state->feedback() ? state->feedback()->message : "(none)"; }
    bool toastIsError() const { return state->feedback() && state->feedback()->kind == Feedback::Kind::error; }

    // Both files on disk hold exactly what the state holds.
    void expectSavedAsInMemory() const {
        // Compares encoded text, which catches both a change that was not saved and a save that
        // was made before the last change.
        EXPECT_EQ(savedConfig(), ConfigStore::encodeConfig(state->config()));
        EXPECT_EQ(savedRecents(), ConfigStore::encodeRecents(state->recentsFile()));
    }

    // The time is fixed and the count is 1, so two entries merged into one show up as a count of
    // 2.
    RecentEntry entry(const std::string& storedPath, const std::string& name) const {
        return {
            .path = storedPath, .projectName = name, .lastOpenedAt = at("2024-05-01T10:00:00Z"), .interactionCount = 1};
    }

    // Path and name joined, in stored order, so one comparison covers the content and the position
    // of the entries.
    std::vector<std::string> recentPaths() const {
        std::vector<std::string> out;
        for (const auto& e : state->recentsFile().recents) out.push_back(e.path + " " + e.projectName);
        return out;
    }
    // Shortens the keys to the "~" form, because overrides may be stored either way. A folder with
    // two keys still gives two elements, so a leftover key is not hidden.
    std::vector<std::string> overrideKeys() const {
        std::vector<std::string> out;
        for (const auto& [key, override] : state->recentsFile().overrides) out.push_back(abbreviatingTilde(key));
        return out;
    }
};

// ----- Trash -----

TEST_F(ProjectFilesTest, TrashingALocationProjectForgetsItsRecentsAndIcon) {
    const std::string doomed = folder("Code/doomed");
    folder("Code/kept");
    config.roots = {location("code", "Code", "~/Code")};
    // An unrelated individual folder. Its access has to survive when another project is trashed.
    config.individualFolders = {{.id = "F", .path = "~/Loose", .bookmark = "bm"}};
    folder("Loose");
    // The doomed project is in the recents under the "~" form and the absolute one, and so are its
    // overrides. Both forms have to go.
    recents.recents = {entry("~/Code/doomed", "doomed"), entry("~/Code/kept", "kept"), entry(doomed, "doomed")};
    recents.overrides = {
        {doomed, {.icon = "star"}}, {"~/Code/doomed", {.colorID = "red"}}, {path("Code/kept"), {.icon = "bolt"}}};
    makeState();
    // Taken after makeState, so a difference later can only come from trashing.
    const std::string configBefore = savedConfig();
    state->setOverlay(Overlay{Overlay::ConfirmTrash{project(doomed)}});

    state->trashProject(project(doomed));

    EXPECT_EQ(fakes.trash.trashed, std::vector<std::string>{doomed});
    EXPECT_EQ(toast(), "Moved to Trash");
    EXPECT_FALSE(state->overlay());
    EXPECT_EQ(recentPaths(), std::vector<std::string>{"~/Code/kept kept"});
    EXPECT_EQ(overrideKeys(), std::vector<std::string>{"~/Code/kept"});
    // The project came from a location and had no entry of its own, so the config has nothing to
    // forget.
    EXPECT_EQ(savedConfig(), configBefore);
    EXPECT_TRUE(state->holdsFolderAccess("folder:F"));
    EXPECT_TRUE(state->scrollSelectionIntoView());
    // The row of the trashed project is gone, so the selection sits on the first row that can be
    // selected.
    EXPECT_EQ(state->selectionID(), state->firstSelectableItemID());
    expectSavedAsInMemory();
}

TEST_F(ProjectFilesTest, TrashingAnIndividualFolderForgetsItsEntryAndItsAccess) {
    const std::string loose = folder("Loose/thing");
    // Lets the entry F reach the folder through a link, while the test trashes it by its real
    // path. The two must be recognised as one folder.
    link("LooseLink", path("Loose"));
    config.individualFolders = {{.id = "F", .path = "~/LooseLink/thing", .bookmark = "bm"},
                                {.id = "G", .path = "~/Loose", .bookmark = "bm2"}};
    recents.recents = {entry("~/Loose/thing", "thing")};
    recents.overrides = {{"~/LooseLink/thing", {.icon = "star"}}};
    makeState();
    ASSERT_TRUE(state->holdsFolderAccess("folder:F"));

    state->trashProject(project(loose));

    EXPECT_EQ(toast(), "Moved to Trash");
    ASSERT_EQ(state->config().individualFolders.size(), 1u);
    // G is the parent of the trashed folder. Holding it is not being it, so the entry and its
    // access stay.
    EXPECT_EQ(state->config().individualFolders[0].id, "G");
    EXPECT_FALSE(state->holdsFolderAccess("folder:F"));
    EXPECT_TRUE(state->holdsFolderAccess("folder:G"));
    // Access ends under the path stored in the entry, through the link, and not under the resolved
    // one.
    EXPECT_EQ(fakes.folderAccess.stopped, std::vector<std::string>{path("LooseLink/thing")});
    // The recents entry used the real path and the override used the link, and both were matched.
    EXPECT_TRUE(state->recentsFile().recents.empty());
    EXPECT_TRUE(state->recentsFile().overrides.empty());
    expectSavedAsInMemory();
}

TEST_F(ProjectFilesTest, AFailedTrashChangesNothingAndClosesTheConfirmation) {
    const std::string loose = folder("Loose");
    config.individualFolders = {{.id = "F", .path = "~/Loose", .bookmark = "bm"}};
    recents.recents = {entry("~/Loose", "Loose")};
    recents.overrides = {{loose, {.icon = "star"}}};
    makeState();
    const std::string configBefore = savedConfig(), recentsBefore = savedRecents();
    // Makes the fake trash refuse with this reason, which the toast repeats after its own prefix.
    fakes.trash.failure = "The volume has no Trash.";
    state->setOverlay(Overlay{Overlay::ConfirmTrash{project(loose)}});

    state->trashProject(project(loose));

    EXPECT_EQ(toast(), "Trash failed: The volume has no Trash.");
    EXPECT_TRUE(toastIsError());
    // The confirmation closes on failure too, as the toast already says what happened.
    EXPECT_FALSE(state->overlay());
    EXPECT_EQ(state->config().individualFolders.size(), 1u);
    EXPECT_TRUE(state->holdsFolderAccess("folder:F"));
    // Entries are forgotten only after the folder has really gone: both files are unchanged to the
    // byte.
    EXPECT_EQ(savedConfig(), configBefore);
    EXPECT_EQ(savedRecents(), recentsBefore);
}

// ----- Rename -----

TEST_F(ProjectFilesTest, UnacceptableOrTakenNamesLeaveTheSheetOpen) {
    const std::string p = folder("Code/p");
    folder("Code/other");
    home.dir().writeFile("Code/file", "x");
    // The link exists but its target does not. A check that followed links would call the name
    // free, so the name itself has to be tested.
    link("Code/dangling", path("Code/nowhere"));
    config.roots = {location("code", "Code", "~/Code")};
    makeState();
    const std::string configBefore = savedConfig(), recentsBefore = savedRecents();
    const std::string nameError =
        "A folder name can't be empty, start with \".\", or contain \"/\" or control characters.";
    // The typed text is trimmed first: three spaces become an empty name, and " other " collides
    // with the folder other, as the toast without the spaces shows.
    const struct {
        const char* typed;
        std::string toast;
    } cases[] = {
        {"   ", nameError},
        {".hidden", nameError},
        {"a/b", nameError},
        {"a\tb", nameError},
        {" other ", "other already exists"},
        {"file", "file already exists"},
        {"dangling", "dangling already exists"},
    };
    const Overlay sheet{Overlay::Rename{project(p)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        state->setOverlay(sheet);
        state->renameProject(project(p), c.typed);
        EXPECT_EQ(toast(), c.toast);
        EXPECT_TRUE(toastIsError());
        // The sheet stays open with the same project, so the user can correct the name.
        EXPECT_EQ(state->overlay(), sheet);
    }
    EXPECT_TRUE(ProjectScanner::isFolder(p));
    EXPECT_EQ(savedConfig(), configBefore);
    EXPECT_EQ(savedRecents(), recentsBefore);
}

TEST_F(ProjectFilesTest, RenamingToTheSameNameOnlyClosesTheSheet) {
    const std::string p = folder("Code/p");
    makeState();
    state->setOverlay(Overlay{Overlay::Rename{project(p)}});
    std::vector<StateField> told;
    const auto subscription = state->observe([&](StateField field) { told.push_back(field); });

    // Trimmed, this is the current name, so there is nothing to move.
    state->renameProject(project(p), "  p  ");

    EXPECT_FALSE(state->overlay());
    // The overlay is the single field told: no toast, no change to the recents and no rebuild.
    EXPECT_EQ(told, std::vector<StateField>{StateField::overlay});
}

TEST_F(ProjectFilesTest, ARenameCarriesTheRecentsAndTheIconAlong) {
    const std::string p = folder("Code/p");
    folder("Code/q");
    config.roots = {location("code", "Code", "~/Code")};
    // The project was opened under two forms of its path; it has an icon.
    recents.recents = {entry("~/Code/q", "q"), entry(p, "p"), entry("~/Code/p", "p")};
    recents.overrides = {
        {"~/Code/p", {.icon = "star", .colorID = "red", .openerOverrides = OpenerOverrides{{"return", "x"}}}}};
    makeState();
    state->setOverlay(Overlay{Overlay::Rename{project(p)}});

    // Surrounding spaces are dropped for the folder name, and the date prefix is dropped for the
    // project name, which becomes "Launch plan".
    state->renameProject(project(p), " 2024-06-01__Launch plan ");

    const std::string renamed = path("Code/2024-06-01__Launch plan");
    EXPECT_EQ(toast(), "Renamed");
    EXPECT_FALSE(state->overlay());
    EXPECT_FALSE(ProjectScanner::exists(p));
    EXPECT_TRUE(ProjectScanner::isFolder(renamed));
    // The two forms of the old path become one entry, and q keeps its place ahead of it.
    EXPECT_EQ(recentPaths(), (std::vector<std::string>{"~/Code/q q", "~/Code/2024-06-01__Launch plan Launch plan"}));
    // The counts of the merged entries are added: 1 plus 1.
    EXPECT_EQ(state->recentsFile().recents[1].interactionCount, 2);
    // The override, stored under the "~" form, now has the absolute path of the new folder as its
    // key. The size check below shows that the old key is gone.
    ASSERT_EQ(state->recentsFile().overrides.count(renamed), 1u);
    EXPECT_EQ(state->recentsFile().overrides.size(), 1u);
    EXPECT_EQ(state->recentsFile().overrides.at(renamed),
              (ProjectOverride{.icon = "star", .colorID = "red", .openerOverrides = OpenerOverrides{{"return", "x"}}}));
    // The icon makes a project a favourite, so the renamed folder still counts as one.
    EXPECT_EQ(state->favoritePaths({project(renamed)}), Favourites{renamed});
    expectSavedAsInMemory();

    // A dated name without a title keeps the whole name.
    state->renameProject(project(renamed), "2024-06-01__");
    EXPECT_EQ(state->recentsFile().recents[1].projectName, "2024-06-01__");
}

TEST_F(ProjectFilesTest, RenamingAnIndividualFolderMovesItsEntryAndItsAccess) {
    const std::string loose = folder("Loose");
    config.individualFolders = {{.id = "F", .path = "~/Loose", .bookmark = "old"}};
    makeState();
    // Set after makeState, so the first access came from the old bookmark and this one can only
    // come from the rename.
    fakes.folderAccess.bookmarkToMake = "fresh";
    fakes.folderAccess.resolutions["fresh"] = path("Renamed");

    state->renameProject(project(loose), "Renamed");

    EXPECT_EQ(toast(), "Renamed");
    ASSERT_EQ(state->config().individualFolders.size(), 1u);
    EXPECT_EQ(state->config().individualFolders[0],
              (IndividualFolderConfig{.id = "F", .path = "~/Renamed", .bookmark = "fresh"}));
    // Access under the old path ends and access under the new one begins, with the entry keeping
    // its id F.
    EXPECT_EQ(fakes.folderAccess.stopped, std::vector<std::string>{loose});
    EXPECT_EQ(fakes.folderAccess.started.back(), path("Renamed"));
    EXPECT_TRUE(state->holdsFolderAccess("folder:F"));
    expectSavedAsInMemory();
}

TEST_F(ProjectFilesTest, ARenameThatCannotMoveTheFolderSaysWhy) {
    const std::string gone = path("Code/gone");
    folder("Code");
    makeState();
    state->renameProject(ProjectFolder{.path = "~/Code/gone", .absolutePath = gone, .folderName = "gone"}, "back");
    // The reason is the system's own text for a path that does not exist, put after a fixed
    // prefix.
    EXPECT_EQ(toast(), "Rename failed: No such file or directory");
    EXPECT_TRUE(toastIsError());
    EXPECT_FALSE(ProjectScanner::exists(path("Code/back")));
}

// ----- Git -----

TEST_F(ProjectFilesTest, GitIsInitializedOnceAndRememberedUntilTheNextRebuild) {
    const std::string p = folder("p");
    const std::string q = folder("q");
    // Git itself writes such a file, in place of a folder, for linked worktrees and submodules.
    home.dir().writeFile("q/.git", "gitdir: /elsewhere\n");
    makeState();

    // Asking now caches a no, which initGit has to replace: the check after the folder is deleted
    // expects a cached yes.
    EXPECT_FALSE(state->isGitRepository(project(p)));
    state->initGit(project(p));
    EXPECT_EQ(toast(), "Git initialized");
    EXPECT_FALSE(toastIsError());
    EXPECT_EQ(readTextFile(p + "/.git/HEAD"), "ref: refs/heads/main\n");
    state->initGit(project(p));
    EXPECT_EQ(toast(), "Already a git repository");
    EXPECT_TRUE(toastIsError());

    // A ".git" file counts as a repository too.
    EXPECT_TRUE(state->isGitRepository(project(q)));
    state->initGit(project(q));
    EXPECT_EQ(toast(), "Already a git repository");
    // The refusal left the existing file as it was.
    EXPECT_EQ(readTextFile(q + "/.git"), "gitdir: /elsewhere\n");

    // Answers come from the cache until the list is rebuilt.
    std::filesystem::remove_all(p + "/.git");
    EXPECT_TRUE(state->isGitRepository(project(p)));
    // A rebuild drops the cached answers, so the deleted folder is noticed.
    state->rebuildItems(false);
    EXPECT_FALSE(state->isGitRepository(project(p)));
}

TEST_F(ProjectFilesTest, AFailedGitInitSaysWhyAndMakesNothing) {
    const std::string shut = folder("shut");
    makeState();
    const ProjectFolder gone{.path = "~/gone", .absolutePath = path("gone"), .folderName = "gone"};
    state->initGit(gone);
    EXPECT_EQ(toast(), "Git init failed: Can't find ~/gone: No such file or directory");
    // The project folder itself is not created on the way to its .git folder.
    EXPECT_FALSE(ProjectScanner::exists(path("gone")));

    // Permission bits do not stop the superuser, so the refusal can be seen only when the code
    // runs as an ordinary user.
    runAsUnprivilegedUser(home.home(), [&] {
        // Mode 0555 allows listing and entering the folder but not creating anything in it.
        ASSERT_EQ(::chmod(shut.c_str(), 0555), 0);
        state->initGit(project(shut));
        EXPECT_EQ(toast(), "Git init failed: Can't create ~/shut/.git: Permission denied");
        EXPECT_TRUE(toastIsError());
        // A failed attempt must not leave a yes in the cache.
        EXPECT_FALSE(state->isGitRepository(project(shut)));
    });
}

// ----- Icons and colours -----

TEST_F(ProjectFilesTest, ALocationKeepsWhatIsNotGiven) {
    folder("Code");
    config.roots = {location("code", "Code", "~/Code")};  // icon "folder", colour "blue"
    makeState();
    const auto code = IconTarget::root("code");
    EXPECT_EQ(state->iconFor(code), (AppState::IconChoice{.icon = "folder", .colorID = "blue"}));
    // The cases build on one another: each starts from the icon and colour the last one left. From
    // folder and blue, the icon alone gives bolt and blue, then the colour alone gives bolt and
    // red.
    const struct {
        std::optional<std::string> icon, color;
        AppState::IconChoice after;
    } cases[] = {
        {"bolt", std::nullopt, {.icon = "bolt", .colorID = "blue"}},
        {std::nullopt, "red", {.icon = "bolt", .colorID = "red"}},
        {std::nullopt, std::nullopt, {.icon = "bolt", .colorID = "red"}},
        {"star", "teal", {.icon = "star", .colorID = "teal"}},
    };
    for (const auto& c : cases) {
        state->setIcon(code, c.icon, c.color);
        EXPECT_EQ(state->iconFor(code), c.after);
        expectSavedAsInMemory();
    }
    // An unknown location: nothing changes and nothing is written.
    std::filesystem::remove(ConfigStore(home.dataFolder()).configPath());
    // The file was removed just before, so a write would bring it back and be noticed.
    state->setIcon(IconTarget::root("gone"), "bolt", "red");
    EXPECT_EQ(state->iconFor(IconTarget::root("gone")), AppState::IconChoice{});
    EXPECT_FALSE(ProjectScanner::exists(ConfigStore(home.dataFolder()).configPath()));
    // "code" is the id of a location, not of an application. The ids of the two kinds are kept
    // apart, so the choice is empty.
    EXPECT_EQ(state->iconFor(IconTarget::app("code")), AppState::IconChoice{});
}

TEST_F(ProjectFilesTest, AProjectsIconAndColourLiveInItsOverride) {
    const std::string keys = folder("keys");
    const std::string plain = folder("plain");
    const OpenerOverrides openers{{"cmd+return", "term"}};
    // Stored under the "~" form: found and replaced by the absolute path.
    recents.overrides = {{"~/keys", {.icon = "star", .openerOverrides = openers}}};
    makeState();
    const auto target = IconTarget::project(project(keys));
    // Looked up by the absolute path although the override is stored under the "~" form.
    EXPECT_EQ(state->iconFor(target), (AppState::IconChoice{.icon = "star"}));
    state->setOverlay(Overlay{Overlay::IconPicker{target}});

    state->setIcon(target, "bolt", "red");
    // The whole map is compared, so a leftover "~/keys" entry next to the new one would fail.
    EXPECT_EQ(state->recentsFile().overrides,
              (std::map<std::string, ProjectOverride>{
                  {keys, {.icon = "bolt", .colorID = "red", .openerOverrides = openers}}}));
    EXPECT_EQ(state->cachedFavorites().size(), 1u);
    expectSavedAsInMemory();

    // Clearing keeps the project's own open keys; it is no longer a favourite.
    state->setIcon(target, std::nullopt, std::nullopt);
    // The entry has to stay because it still carries the open keys. Dropping it would lose
    // bindings that have nothing to do with the icon.
    EXPECT_EQ(state->recentsFile().overrides,
              (std::map<std::string, ProjectOverride>{{keys, {.openerOverrides = openers}}}));
    EXPECT_TRUE(state->cachedFavorites().empty());
    EXPECT_TRUE(state->overlay());  // the picker closes itself

    // A colour alone: an override, but no favourite.
    const auto other = IconTarget::project(project(plain));
    state->setIcon(other, std::nullopt, "teal");
    EXPECT_EQ(state->recentsFile().overrides.at(plain), (ProjectOverride{.colorID = "teal"}));
    // Favourites follow the icon, not the presence of an override.
    EXPECT_TRUE(state->cachedFavorites().empty());
    // Clearing a project without open keys drops its override.
    state->setIcon(other, std::nullopt, std::nullopt);
    // Nothing is left worth storing, so the key goes too and recents.json does not collect empty
    // overrides.
    EXPECT_EQ(state->recentsFile().overrides.count(plain), 0u);
    EXPECT_EQ(state->iconFor(other), AppState::IconChoice{});
    expectSavedAsInMemory();
}

}  // namespace
}  // namespace stackyard::test
