// Locations and individual folders: saving, removing and reordering locations; adding,
// classifying, dropping, reconnecting and removing folders; the toasts and the saved files.
#include <filesystem>
#include <string_view>

#include <sys/inotify.h>
#include <unistd.h>

#include "StateFixture.hpp"
#include "core/Paths.hpp"
#include "support/Unprivileged.hpp"

namespace stackyard::test {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* noAccess = "Stackyard couldn't get access to that folder \u2014 use Add folder\u2026";

class LocationsTest : public StateTest {
protected:
    Strings folderPaths(const ConfigStore::ConfigFile& c) const {
        Strings out;
        for (const auto& f : c.individualFolders) out.push_back(f.path);
        return out;
    }
    Strings rootIDs(const ConfigStore::ConfigFile& c) const {
        Strings out;
        for (const auto& r : c.roots) out.push_back(r.id);
        return out;
    }
    // A scope without a location id reads as "all", which lets the case tables hold the expected
    // scope as plain text.
    std::string scopeText() const { return state->scope().rootID.value_or("all"); }
    std::string fileURLOf(const std::string& relative) const { return fileURL(path(relative)); }
};

// ----- Adding a folder -----

TEST_F(LocationsTest, AddingAFolderTellsWhatItAlreadyIs) {
    folder("Code/alpha/deep");
    folder("Loose");
    folder("Kept");
    link("CodeLink", path("Code"));
    home.dir().writeFile("note.txt", "x");
    // The toasts below name this location "Code": the trailing " Projects" is cut from the name.
    config.roots = {location("code", "Code Projects", "~/Code")};
    config.individualFolders = {{.id = "K", .path = "~/Kept"}};
    makeState();

    // The rows share one state, so their order matters. The stored list carries over, and the last
    // two rows each extend what the rows before them left.
    const struct {
        std::string path;
        std::string toast;
        std::string scope;
        // It is empty both for a path that is itself a location and for a folder that is
        // unavailable. A folder already listed by a location still yields a project, spelled as it
        // was passed in, link included.
        std::optional<std::string> result;  // the project's path
        Strings stored;
    } cases[] = {
        {"~/Code", "ok:Already a location", "code", std::nullopt, {"~/Kept"}},
        {path("Code"), "ok:Already a location", "code", std::nullopt, {"~/Kept"}},
        {path("CodeLink"), "ok:Already a location", "code", std::nullopt, {"~/Kept"}},
        {path("Code/alpha"), "ok:Already available through Code", "all", "~/Code/alpha", {"~/Kept"}},
        {"~/CodeLink/alpha", "ok:Already available through Code", "all", "~/CodeLink/alpha", {"~/Kept"}},
        {path("note.txt"), "error:Folder is unavailable", "all", std::nullopt, {"~/Kept"}},
        {path("missing"), "error:Folder is unavailable", "all", std::nullopt, {"~/Kept"}},
        {"Loose", "error:Folder is unavailable", "all", std::nullopt, {"~/Kept"}},
        // Re-adding makes no second entry.
        {path("Kept"), "ok:Folder added", "all", "~/Kept", {"~/Kept"}},
        // Only direct sub-folders count as listed by a location.
        {path("Code/alpha/deep"), "ok:Folder added", "all", "~/Code/alpha/deep", {"~/Kept", "~/Code/alpha/deep"}},
        {path("Loose"), "ok:Folder added", "all", "~/Loose", {"~/Kept", "~/Code/alpha/deep", "~/Loose"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Some rows switch the scope to the location and each sets a toast, so both are cleared
        // first, or a row could pass on its predecessor's result.
        state->setScope(Scope::all());
        clearToast();
        const auto result = state->addFolder(c.path, std::nullopt, true);
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(scopeText(), c.scope);
        EXPECT_EQ(result ? std::optional(result->path) : std::nullopt, c.result);
        EXPECT_EQ(folderPaths(state->config()), c.stored);
        // The file is compared as well as the state in memory, since a change that was not saved
        // would look right until the next start.
        EXPECT_EQ(folderPaths(storedConfig()), c.stored);
    }
    // Fresh entries get UUIDs.
    EXPECT_TRUE(isUuid(state->config().individualFolders.back().id));
}

TEST_F(LocationsTest, AnAddedFolderIsSelectedInTheListUnderThePathItIsListedBy) {
    folder("Code/alpha");
    folder("Loose");
    link("CodeLink", path("Code"));
    config.roots = {location("code", "Code", "~/Code")};
    // The star is keyed by the absolute path while the folder is added as "~/Loose", so the
    // favourite checked below depends on matching the two spellings.
    recents.overrides[path("Loose")] = {.icon = "star"};
    makeState();
    state->rebuildItems(true);
    // The list is narrowed by scope and query and the focus is put on another panel, so that each
    // of the resets checked below is a visible change.
    state->setScope(Scope::root("code"));
    state->setQuery("alp");
    state->setOverlay(Overlay{Overlay::ClassifyFolder{{.path = "~/Loose"}}});
    state->setFocusedPanel(FocusPanel::roots);

    // Already listed: the list shows everything and selects its row; the sheet stays.
    state->addFolder(path("CodeLink/alpha"), std::nullopt, false);
    EXPECT_EQ(state->query(), "");
    EXPECT_EQ(scopeText(), "all");
    // The selection uses the path under the location, not the link spelling that was passed in. An
    // id built from the argument would match no row.
    EXPECT_EQ(state->selectionID(), path("Code/alpha"));
    EXPECT_EQ(state->focusedPanel(), FocusPanel::projects);
    EXPECT_TRUE(state->overlay());
    EXPECT_EQ(toast(), "");  // silent

    // Newly added: favourites recomputed and the sheet closed.
    state->addFolder("~/Loose", std::nullopt, false);
    EXPECT_EQ(state->selectionID(), path("Loose"));
    EXPECT_FALSE(state->overlay());
    ASSERT_EQ(state->cachedFavorites().size(), 1u);
    EXPECT_EQ(state->cachedFavorites()[0].path, "~/Loose");
    EXPECT_EQ(toast(), "");
}

TEST_F(LocationsTest, ReAddingAFolderRenewsItsBookmarkOnlyWhenGivenOne) {
    folder("Kept");
    config.individualFolders = {{.id = "K", .path = "~/Kept", .bookmark = "old"}};
    makeState();
    // Access is held under "folder:" plus the entry's id, so it stays tied to the entry and not to
    // its path or bookmark.
    ASSERT_TRUE(state->holdsFolderAccess("folder:K"));

    // Without a bookmark the stored one must survive and the running access must not be stopped.
    // Overwriting it with nothing would lose the access for later starts.
    state->addFolder(path("Kept"), std::nullopt, true);
    EXPECT_EQ(storedConfig().individualFolders[0].bookmark, "old");
    EXPECT_TRUE(fakes.folderAccess.stopped.empty());

    // The fake resolves the new bookmark to the same folder, so the entry stays the same and just
    // its access is exchanged.
    fakes.folderAccess.resolutions["new"] = path("Kept");
    state->addFolder(path("Kept"), "new", true);
    EXPECT_EQ(state->config().individualFolders.size(), 1u);
    EXPECT_EQ(storedConfig().individualFolders[0].bookmark, "new");
    EXPECT_EQ(fakes.folderAccess.stopped, Strings{path("Kept")});
    // Each bookmark is resolved once: "old" when the state is made and "new" when it replaces it.
    // Together with the single stop, this shows that access is not taken twice.
    EXPECT_EQ(fakes.folderAccess.resolved, (Strings{"old", "new"}));
    EXPECT_TRUE(state->holdsFolderAccess("folder:K"));
    EXPECT_EQ(toast(), "ok:Folder added");
}

TEST_F(LocationsTest, ChoosingAFolderAddsItStandardized) {
    folder("Loose");
    makeState();

    // An empty answer stands for a cancelled dialog, which must add nothing and show no toast.
    fakes.folderChooser.answers = {std::nullopt};
    state->chooseIndividualFolder();
    EXPECT_TRUE(state->config().individualFolders.empty());
    EXPECT_EQ(toast(), "");

    fakes.folderAccess.bookmarkToMake = "B";
    // The parent step and the trailing slash are resolved before saving: "Loose/../Loose/" under
    // the home folder is stored as "~/Loose".
    fakes.folderChooser.answers = {path("Loose/../Loose/")};
    state->chooseIndividualFolder();
    ASSERT_EQ(fakes.folderChooser.shown.size(), 2u);
    EXPECT_EQ(fakes.folderChooser.shown[1],
              (FolderChooserOptions{.prompt = "Add Folder",
                                    .message = "Choose one folder to keep as a project in Stackyard."}));
    ASSERT_EQ(storedConfig().individualFolders.size(), 1u);
    EXPECT_EQ(storedConfig().individualFolders[0].path, "~/Loose");
    EXPECT_EQ(storedConfig().individualFolders[0].bookmark, "B");
    EXPECT_EQ(toast(), "ok:Folder added");
}

// ----- Classifying -----

TEST_F(LocationsTest, ClassifyingTellsWhatAFolderIsOrOffersTheChoice) {
    folder("Code/alpha");
    folder("Notes/idea");
    folder("Kept");
    folder("Loose");
    link("KeptLink", path("Kept"));
    // The second name consists of nothing but the suffix that is cut from the first. Cutting it
    // would leave an empty name, so it is kept whole, which is why its toast has two spaces before
    // "Projects".
    config.roots = {location("code", "Code Projects", "~/Code"), location("notes", " Projects", "~/Notes")};
    // The entry is stored by absolute path and classified below through a link, so recognising it
    // needs a comparison of folders, not of text.
    config.individualFolders = {{.id = "K", .path = path("Kept")}};
    makeState();

    const struct {
        std::string path;
        std::string toast;
        std::string scope;
        std::optional<std::string> selection;
    } cases[] = {
        {"~/Code", "ok:Already a location", "code", std::nullopt},
        {"~/KeptLink", "ok:Already in Stackyard", "all", path("Kept")},
        {"~/Code/alpha", "ok:Already available through Code", "all", path("Code/alpha")},
        {"~/Notes/idea", "ok:Already available through  Projects", "all", path("Notes/idea")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        state->setScope(Scope::all());
        clearToast();
        state->classifyFolder(c.path, std::nullopt);
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(scopeText(), c.scope);
        // The row for the location itself expects no particular selection, because classifying a
        // location changes the scope instead.
        if (c.selection) {
            EXPECT_EQ(state->selectionID(), c.selection);
        }
        EXPECT_FALSE(state->overlay());
    }

    clearToast();
    // Nothing lists this folder yet, so classifying stores nothing and passes path and bookmark on
    // to the sheet. The entry count stays at 1 until a choice is made.
    state->classifyFolder("~/Loose", "B");
    EXPECT_EQ(state->overlay(), (Overlay{Overlay::ClassifyFolder{{.path = "~/Loose", .bookmark = "B"}}}));
    EXPECT_EQ(toast(), "");
    EXPECT_EQ(state->config().individualFolders.size(), 1u);
}

TEST_F(LocationsTest, ConfirmingAccessOpensTheChooserAtTheFolderAndClassifiesTheChoice) {
    folder(".hidden");
    folder("Other");
    makeState();

    fakes.folderChooser.answers = {path("Other")};
    state->confirmFolderAccess("~/.hidden");
    ASSERT_EQ(fakes.folderChooser.shown.size(), 1u);
    // The dialog starts in the parent folder with the last path component selected. Hidden files
    // have to be shown here, since the name begins with a dot and could otherwise not be seen.
    EXPECT_EQ(fakes.folderChooser.shown[0],
              (FolderChooserOptions{.prompt = "Choose Folder",
                                    .message = "Confirm this folder so Stackyard can keep access to it.",
                                    .directory = home.home(),
                                    .selectedName = ".hidden",
                                    .showsHiddenFiles = true}));
    // The person may pick another folder: that one is classified.
    EXPECT_EQ(state->overlay(), (Overlay{Overlay::ClassifyFolder{{.path = "~/Other"}}}));
}

// ----- Drops -----

TEST_F(LocationsTest, DroppedItems) {
    folder("Code/alpha");
    folder("A");
    folder("B");
    folder("My Folder");
    home.dir().writeFile("note.txt", "x");
    config.roots = {location("code", "Code", "~/Code")};
    config.individualFolders = {{.id = "K", .path = "~/A"}};

    // A single dropped folder opens the classify sheet, while several are added directly. What
    // counts is the number of folder URLs and not of new folders: B dropped twice is added without
    // the sheet, and so is B beside a location and a listed folder. The last spelling of B also
    // shows that the scheme's case and a trailing slash make no difference.
    const struct {
        const char* name;
        Strings urls;
        std::string toast;
        Strings added;  // folders stored after the drop, beyond ~/A
        bool classifies = false;
    } cases[] = {
        {"files only", {fileURLOf("note.txt"), fileURLOf("missing")}, "error:Drop a folder to add it", {}},
        {"no file URL", {"https://example.com/", path("B"), "file:relative"}, "error:Drop a folder to add it", {}},
        {"another machine's file", {"file://otherhost" + path("B")}, "error:Drop a folder to add it", {}},
        {"one folder among files", {fileURLOf("note.txt"), fileURLOf("B")}, "", {}, true},
        {"three, one new", {fileURLOf("Code"), fileURLOf("Code/alpha"), fileURLOf("B")}, "ok:1 folder added", {"~/B"}},
        {"none new", {fileURLOf("Code"), fileURLOf("A")}, "ok:No new folders added", {}},
        {"the same twice", {fileURLOf("B"), "FILE://" + path("B") + "/"}, "ok:1 folder added", {"~/B"}},
        {"two new", {fileURLOf("B"), fileURLOf("My Folder")}, "ok:2 folders added", {"~/B", "~/My Folder"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state for each row starts again from the single entry ~/A, so unlike the table for
        // adding a folder, these rows do not build on each other.
        makeState();
        state->addDroppedFolders(c.urls);
        EXPECT_EQ(toast(), c.toast);
        Strings stored = {"~/A"};
        stored.insert(stored.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(folderPaths(state->config()), stored);
        EXPECT_EQ(state->overlay().has_value(), c.classifies);
    }
}

TEST_F(LocationsTest, DroppedFoldersKeepTheBookmarkThePlatformMakesIfAny) {
    folder("A");
    folder("B");
    makeState();
    // No bookmark, as on Linux: the folders are added all the same.
    state->addDroppedFolders({fileURLOf("A"), fileURLOf("B")});
    EXPECT_EQ(storedConfig().individualFolders.size(), 2u);
    EXPECT_FALSE(storedConfig().individualFolders[0].bookmark);

    // The fake makes a bookmark from here on, so A and B stay without one and C and D receive it.
    fakes.folderAccess.bookmarkToMake = "bm";
    folder("C");
    folder("D");
    state->addDroppedFolders({fileURLOf("C"), fileURLOf("D")});
    ASSERT_EQ(storedConfig().individualFolders.size(), 4u);
    // Index 3 is D, the second folder of this drop, so the bookmark is made for each folder and
    // not just for the first.
    EXPECT_EQ(storedConfig().individualFolders[3].bookmark, "bm");
    // The launcher is left on the last folder added.
    EXPECT_EQ(state->selectionID(), path("D"));
}

// Counts how often config.json is put in place (each save renames a new file over it).
class ConfigReplacements {
public:
    // Non-blocking mode is what lets count() finish: once the queue is empty, read fails at once
    // instead of waiting for another event.
    explicit ConfigReplacements(const std::string& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~ConfigReplacements() { ::close(fd_); }
    // Drains the events queued so far and returns the total since construction, not since the last
    // call.
    int count() {
        // The buffer is read through inotify_event pointers below, so it needs that type's
        // alignment, which a plain char array does not guarantee.
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                // Events without a name have a length of 0 and must not be read as text. Other
                // names, such as that of a temporary file, are passed over.
                if (event->len > 0 && std::string_view(event->name) == "config.json") ++count_;
                // Records vary in size: the name field follows the fixed header and its length
                // already includes the padding. Stepping by the header alone would land inside the
                // name.
                p += sizeof(inotify_event) + event->len;
            }
        return count_;
    }

private:
    int fd_;
    int count_ = 0;
};

TEST_F(LocationsTest, ManyDroppedFoldersAreOneChangeWrittenOnce) {
    folder("Kept");
    config.individualFolders = {{.id = "K", .path = "~/Kept"}};
    // Kept is already an entry and f7 comes a second time at the end, so 102 URLs yield 100 new
    // folders.
    Strings urls{fileURLOf("Kept")};
    Strings expected{"~/Kept"};
    for (int i = 0; i < 100; ++i) {
        folder("Many/f" + std::to_string(i));
        urls.push_back(fileURLOf("Many/f" + std::to_string(i)));
        expected.push_back("~/Many/f" + std::to_string(i));
    }
    urls.push_back(fileURLOf("Many/f7"));
    makeState();
    // The watch starts after the state is made, so that files written during the setup are not
    // counted.
    ConfigReplacements replacements(home.dataFolder());
    state->addDroppedFolders(urls);
    EXPECT_EQ(replacements.count(), 1);
    // The stored order follows the drop, with the existing entry first. The repeated f7 keeps its
    // first position.
    EXPECT_EQ(folderPaths(storedConfig()), expected);
    EXPECT_EQ(toast(), "ok:100 folders added");
    // The last URL decides the selection even though it added nothing, as f7 was already taken
    // earlier in the same drop.
    EXPECT_EQ(state->selectionID(), path("Many/f7"));
}

TEST_F(LocationsTest, AFolderThisUserCannotReadIsNotTakenFromADrop) {
    folder("Locked");
    home.dir().writeFile("note.txt", "x");
    // Removing the permission bits does not stop root, who can read the folder anyway. The drop is
    // therefore made as an unprivileged user, or the test would fail when run as root.
    ASSERT_EQ(::chmod(path("Locked").c_str(), 0), 0);
    makeState();
    runAsUnprivilegedUser(home.home(), [&] {
        state->addDroppedFolders({fileURLOf("Locked")});
        EXPECT_EQ(toast(), std::string("error:") + noAccess);
        // Only the first skipped item's reason is told.
        state->addDroppedFolders({fileURLOf("note.txt"), fileURLOf("Locked")});
        EXPECT_EQ(toast(), "error:Drop a folder to add it");
        EXPECT_TRUE(state->config().individualFolders.empty());
    });
}

// ----- Locations -----

TEST_F(LocationsTest, SavingALocationKeepsItsPlaceAndRenewsItsAccess) {
    folder("Code");
    folder("Notes");
    config.roots = {location("code", "Code", "~/Code"), location("notes", "Notes", "~/Notes")};
    config.roots[0].bookmark = "old";
    makeState();
    ASSERT_TRUE(state->holdsFolderAccess("root:code"));

    // saveRoot matches by id. The copy keeps "code", so it replaces the first entry in place,
    // while the unknown id "video" further down is appended.
    RootConfig renamed = config.roots[0];
    renamed.name = "Work";
    renamed.bookmark = "new";
    state->saveRoot(renamed);
    EXPECT_EQ(rootIDs(storedConfig()), (Strings{"code", "notes"}));
    EXPECT_EQ(storedConfig().roots[0], renamed);
    // Renewing stops the old access once and resolves the new bookmark. Leaving out the stop would
    // keep the earlier access open beside the new one.
    EXPECT_EQ(fakes.folderAccess.stopped, Strings{path("Code")});
    EXPECT_EQ(fakes.folderAccess.resolved, (Strings{"old", "new"}));

    // No such folder exists on disk: a location is saved without checking for it.
    state->saveRoot(location("video", "Video", "~/Video"));
    EXPECT_EQ(rootIDs(storedConfig()), (Strings{"code", "notes", "video"}));
    EXPECT_EQ(toast(), "");
}

TEST_F(LocationsTest, RemovingALocation) {
    folder("Code/alpha");
    folder("Notes");
    // Two entries share the id "code", and removing by id has to take both. Leaving one behind
    // would keep the location in the list.
    config.roots = {location("code", "Code", "~/Code"), location("notes", "Notes", "~/Notes"),
                    location("code", "Code again", "~/Code")};
    config.roots[0].bookmark = "bm";
    opened("Code/alpha", "2024-01-01T00:00:00Z");
    makeState();
    // The scope points at the location about to go. It must fall back to all, or it would name an
    // id that no longer exists.
    state->setScope(Scope::root("code"));
    state->setOverlay(Overlay{Overlay::ConfirmRemoveRoot{"code"}});

    state->removeRoot("code");
    EXPECT_EQ(rootIDs(storedConfig()), Strings{"notes"});  // every entry with the id
    EXPECT_EQ(scopeText(), "all");
    EXPECT_FALSE(state->overlay());
    EXPECT_EQ(toast(), "ok:Location removed \u2014 folder untouched");
    EXPECT_EQ(fakes.folderAccess.stopped, Strings{path("Code")});
    EXPECT_FALSE(state->holdsFolderAccess("root:code"));
    // Removal concerns the configuration alone: the directory stays on disk and the recents entry
    // for alpha is kept.
    EXPECT_TRUE(ProjectScanner::isFolder(path("Code/alpha")));
    EXPECT_EQ(storedRecents().recents.size(), 1u);

    // A location that is gone already: nothing saved or announced; its confirmation closes.
    clearToast();
    // With the file forgotten, configWritten() tells whether the call that follows saved anything.
    forgetConfigFile();
    state->setOverlay(Overlay{Overlay::ConfirmRemoveRoot{"code"}});
    state->removeRoot("code");
    EXPECT_FALSE(configWritten());
    EXPECT_EQ(toast(), "");
    EXPECT_FALSE(state->overlay());
    // A sheet that is not the confirmation for this removal must stay open.
    state->setOverlay(Overlay{Overlay::CommandPalette{}});
    state->removeRoot("gone");
    EXPECT_TRUE(state->overlay());
}

TEST_F(LocationsTest, MovingALocation) {
    config.roots = {location("a", "A", "~/A"), location("b", "B", "~/B"), location("c", "C", "~/C")};
    // A move exchanges two places and does not shift those between: a by +2 gives c, b, a, where
    // shifting would give b, c, a. A target outside the list is ignored, not clamped: a by +3 aims
    // at index 3 of a list that ends at 2.
    const struct {
        std::string id;
        int offset;
        Strings order;  // empty: config.json not written
    } cases[] = {
        {"a", -1, {}},
        {"c", +1, {}},
        {"zzz", +1, {}},
        {"a", +3, {}},
        {"a", +2, {"c", "b", "a"}},
        {"a", +1, {"b", "a", "c"}},
        {"c", -1, {"a", "c", "b"}},
        {"b", 0, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id + " " + std::to_string(c.offset));
        makeState();
        // This has to follow makeState(), so that whatever the setup wrote is not taken for a save
        // by the move.
        forgetConfigFile();
        state->moveRoot(c.id, c.offset);
        if (c.order.empty()) {
            EXPECT_FALSE(configWritten());
            EXPECT_EQ(rootIDs(state->config()), (Strings{"a", "b", "c"}));
        } else {
            EXPECT_EQ(rootIDs(storedConfig()), c.order);
        }
    }
}

// ----- Reconnecting -----

class ReconnectTest : public LocationsTest {
protected:
    // "~/Old" is named by the entry, a recents entry and an override but is not created on disk,
    // like a folder that has been moved away. The state is made here, so the tests must not change
    // config or recents and expect it to notice.
    void SetUp() override {
        folder("2024-03-01__New Home");
        folder("Other");
        folder("Code");
        config.roots = {location("code", "Code", "~/Code")};
        config.individualFolders = {{.id = "F", .path = "~/Old", .bookmark = "bm"}, {.id = "G", .path = "~/Other"}};
        recents.recents = {RecentEntry{.path = "~/Old", .projectName = "Old", .interactionCount = 2}};
        recents.overrides["~/Old"] = {.icon = "star"};
        makeState();
    }
    const IndividualFolderConfig& entry(std::size_t i) const { return state->config().individualFolders[i]; }
};

TEST_F(ReconnectTest, TheEntryFollowsTheChosenFolderWithItsRecentsAndIcon) {
    fakes.folderChooser.answers = {path("2024-03-01__New Home")};
    state->reconnectFolder("F");

    ASSERT_EQ(fakes.folderChooser.shown.size(), 1u);
    // The dialog opens where the lost folder used to be, in its parent and with its old name, even
    // though the folder itself no longer exists.
    EXPECT_EQ(fakes.folderChooser.shown[0],
              (FolderChooserOptions{.prompt = "Reconnect",
                                    .message = "Choose the folder that should replace ~/Old.",
                                    .directory = home.home(),
                                    .selectedName = "Old"}));
    const auto saved = storedConfig();
    // The id stays "F", so whatever refers to the entry still finds it. The fake makes no bookmark
    // here, and keeping the old one would tie the new path to access for the old folder.
    EXPECT_EQ(saved.individualFolders[0],
              (IndividualFolderConfig{.id = "F", .path = "~/2024-03-01__New Home"}));  // the old bookmark dropped
    const auto savedR = storedRecents();
    ASSERT_EQ(savedR.recents.size(), 1u);
    EXPECT_EQ(savedR.recents[0].path, "~/2024-03-01__New Home");
    // The name is derived again from the new folder, without the date prefix: "2024-03-01__New
    // Home" gives "New Home".
    EXPECT_EQ(savedR.recents[0].projectName, "New Home");
    EXPECT_EQ(savedR.overrides.size(), 1u);
    // The override moves to the absolute path as its key, while the recents entry uses the tilde
    // form. The count of 1 shows that no copy stays behind under "~/Old".
    EXPECT_EQ(savedR.overrides.count(path("2024-03-01__New Home")), 1u);
    EXPECT_EQ(fakes.folderAccess.stopped, Strings{path("Old")});
    EXPECT_EQ(toast(), "ok:Folder reconnected");
    EXPECT_EQ(state->cachedFavorites().size(), 1u);
}

TEST_F(ReconnectTest, Outcomes) {
    const struct {
        const char* name;
        std::optional<std::string> chosen;
        std::string toast;
        std::string path;  // of entry F afterwards
    } cases[] = {
        {"cancelled", std::nullopt, "", "~/Old"},
        {"another entry's folder", "/../" + path("Other"), "error:That folder is already in Stackyard", "~/Old"},
        {"a location's folder", path("Code"), "ok:Folder reconnected", "~/Code"},
        {"its own folder again", path("Code"), "ok:Folder reconnected", "~/Code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearToast();
        fakes.folderChooser.answers = {c.chosen};
        state->reconnectFolder("F");
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(entry(0).path, c.path);
        EXPECT_EQ(entry(0).id, "F");
    }
    // An id that matches no entry returns before a dialog is opened, so the number of dialogs
    // shown must not change.
    const auto shown = fakes.folderChooser.shown.size();
    state->reconnectFolder("nobody");
    EXPECT_EQ(fakes.folderChooser.shown.size(), shown);
}

TEST_F(ReconnectTest, WhatChangedWhileTheDialogWasOpenCounts) {
    // The folder chosen was meanwhile added as another entry.
    fakes.folderChooser.whileShown = [&] {
        // This edit runs while the dialog is open. The duplicate check therefore has to look at
        // the entries as they are after the choice: a list taken beforehand would lack H and let F
        // take the same folder.
        state->editConfig(
            [&](ConfigStore::ConfigFile& c) { c.individualFolders.push_back({.id = "H", .path = "~/Code"}); });
    };
    fakes.folderChooser.answers = {path("Code")};
    state->reconnectFolder("F");
    EXPECT_EQ(toast(), "error:That folder is already in Stackyard");
    EXPECT_EQ(entry(0).path, "~/Old");

    // The entry itself was removed meanwhile.
    fakes.folderChooser.whileShown = [&] { state->removeIndividualFolder("F"); };
    fakes.folderChooser.answers = {path("2024-03-01__New Home")};
    clearToast();
    state->reconnectFolder("F");
    EXPECT_FALSE(state->individualFolder("F"));
    // F must not come back through the late answer. ~/Code is here because H, added in the first
    // half of the test, is still an entry.
    EXPECT_EQ(folderPaths(storedConfig()), (Strings{"~/Other", "~/Code"}));
}

TEST_F(ReconnectTest, AChoiceMadeAfterTheStateIsGoneChangesNothing) {
    // The fake keeps the dialog open instead of answering within the call, which makes it possible
    // to destroy the state while its callback is still waiting.
    fakes.folderChooser.answerLater = true;
    fakes.folderChooser.answers = {path("Code")};
    state->reconnectFolder("F");
    EXPECT_EQ(fakes.folderChooser.openDialogs(), 1u);
    state.reset();
    fakes.folderChooser.close();  // the dialog outlived the state: its answer goes nowhere
    // The queued answer has been used up, so the callback was reached after the state was gone and
    // the test did not pass merely because nothing was delivered.
    EXPECT_TRUE(fakes.folderChooser.answers.empty());
}

// ----- Removing a folder -----

TEST_F(LocationsTest, RemovingAFolderForgetsItsRecentsAndIconsUnderEveryFormOfItsPath) {
    folder("Kept");
    folder("Other");
    link("KeptLink", path("Kept"));
    config.individualFolders = {{.id = "K", .path = "~/Kept", .bookmark = "bm"}, {.id = "O", .path = "~/Other"}};
    recents.recents = {RecentEntry{.path = "~/Kept", .projectName = "Kept"},
                       RecentEntry{.path = "~/Other", .projectName = "Other"}};
    // The folder appears in three spellings: with the tilde in the recents, as an absolute path
    // here and through a link below. Removing by text alone would leave some of them behind, and a
    // remaining override would make the folder known again.
    recents.overrides[path("Kept")] = {.icon = "star"};
    recents.overrides["~/KeptLink"] = {.colorID = "red"};
    recents.overrides["~/Other"] = {.icon = "bolt"};
    makeState();
    state->setOverlay(Overlay{Overlay::ConfirmRemoveIndividualFolder{"K"}});

    state->removeIndividualFolder("K");
    EXPECT_EQ(folderPaths(storedConfig()), Strings{"~/Other"});
    const auto saved = storedRecents();
    ASSERT_EQ(saved.recents.size(), 1u);
    EXPECT_EQ(saved.recents[0].path, "~/Other");
    EXPECT_EQ(saved.overrides.size(), 1u);
    EXPECT_EQ(saved.overrides.count("~/Other"), 1u);
    EXPECT_EQ(fakes.folderAccess.stopped, Strings{path("Kept")});
    EXPECT_FALSE(state->overlay());
    // The selected row moves on to the folder that remains, so the selection does not point at a
    // removed one.
    EXPECT_EQ(state->selectionID(), path("Other"));
    EXPECT_EQ(toast(), "ok:Removed from Stackyard \u2014 folder untouched");
    EXPECT_TRUE(ProjectScanner::isFolder(path("Kept")));

    // Gone already: nothing at all.
    clearToast();
    // The second call must save nothing, which can be seen once the file from the first removal is
    // out of the way.
    forgetConfigFile();
    state->removeIndividualFolder("K");
    EXPECT_FALSE(configWritten());
    EXPECT_EQ(toast(), "");
}

}  // namespace
}  // namespace stackyard::test
