/*
 * Exercises loading, migrating and saving the configuration in a real folder under a temporary
 * home. The tests put a file in place behind the store's back, load or save through the store, and
 * then read the file again to see what was written. A file that can be read but not decoded is
 * moved aside and replaced by the default, while one that cannot be read stays as it is and the
 * default is used in memory only. The last tests cover who may write to the data folder itself.
 */
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

#include "core/ConfigStore.hpp"
#include "core/FileIO.hpp"
#include "support/TestEnvironment.hpp"
#include "support/Unprivileged.hpp"

using namespace stackyard;
namespace fs = std::filesystem;

namespace {

// Members are initialized in the order they are declared: folder asks home for its path, so home
// must come first. The store gets no directory and is expected to settle on that same folder.
struct ConfigStoreTest : ::testing::Test {
    test::TempHome home;
    std::string folder = home.dataFolder();
    // The predicate gives the same answer for every app, so results do not depend on the machine.
    ConfigStore store{std::nullopt, [](const ConnectiveApp&) { return false; }};

    void writeConfig(const std::string& text) const {
        home.dir().writeFile(".local/share/Stackyard/config.json", text);
    }
    std::string configText() const { return home.dir().readFile(".local/share/Stackyard/config.json"); }
    bool exists(const std::string& name) const { return fs::exists(folder + "/" + name); }
};

const char* kOneRoot = R"({"id":"code","name":"Code","icon":"folder","colorID":"blue","rootDir":"~/Code",
  "useDatePrefix":false,"idempotentCreate":true,"initGit":true,"writeGitignore":true})";

}  // namespace

TEST_F(ConfigStoreTest, FirstStartWritesTheDefaultConfigurationByteForByte) {
    EXPECT_EQ(store.directory(), folder);
    // The folder already exists before anything is loaded: constructing the store makes it.
    EXPECT_TRUE(fs::is_directory(folder));
    const auto config = store.loadConfig();
    EXPECT_EQ(config, store.defaultConfig());
    const std::string golden = test::readTextFile(STACKYARD_TEST_DATA "/core/default-config.json");
    // Stops here if the expected text is empty, so that two empty texts cannot pass as equal.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(configText(), golden);
    EXPECT_EQ(ConfigStore::decodeConfig(configText()), config);
}

TEST_F(ConfigStoreTest, MinimalFileIsMigratedToVersionFourAndRewritten) {
    // There is no version key, which is what sets off the migration. Loading fills in defaults
    // such as the scale and writes the result back at once, leaving out optional values that are
    // still unset.
    writeConfig(R"({"roots":[],"apps":[]})");
    const auto config = store.loadConfig();
    EXPECT_EQ(config.version, 4);
    EXPECT_FALSE(config.hasOnboarded);
    EXPECT_FALSE(config.tourSeenVersion);
    const std::string text = configText();
    EXPECT_NE(text.find("\"version\" : 4"), std::string::npos);
    EXPECT_NE(text.find("\"uiScale\" : 1.15"), std::string::npos);
    EXPECT_EQ(text.find("tourSeenVersion"), std::string::npos);
    // Sorted keys put "apps" first, and the file ends at its closing brace with no newline.
    EXPECT_EQ(text.rfind("{\n  \"apps\" : [],", 0), 0u);
    EXPECT_EQ(text.back(), '}');
}

TEST_F(ConfigStoreTest, OneLocationMeansOnboarded) {
    writeConfig(std::string(R"({"roots":[)") + kOneRoot + R"(],"apps":[]})");
    const auto config = store.loadConfig();
    // The file says nothing about onboarding; the one root in it is what sets this flag and the
    // tour version, where the empty file above gets neither.
    EXPECT_TRUE(config.hasOnboarded);
    EXPECT_EQ(config.tourSeenVersion, 1);
    EXPECT_NE(configText().find("\"rootDir\" : \"~\\/Code\""), std::string::npos);
}

// Each sample fails for another reason: an unaccepted theme, no apps list, a root without its
// folder, a negative key code, and text that is no JSON at all. One bad value rejects the whole
// file rather than just that field.
TEST_F(ConfigStoreTest, UndecodableFilesAreSetAsideAndReplaced) {
    const std::string badFiles[] = {
        R"({"roots":[],"apps":[],"theme":"Dark"})",
        R"({"roots":[]})",
        R"({"roots":[{"id":"x","name":"X","icon":"i","colorID":"c","useDatePrefix":false,"idempotentCreate":true,"initGit":false,"writeGitignore":false}],"apps":[]})",
        R"({"roots":[],"apps":[],"hotkeyKeyCode":-1})",
        "not json",
    };
    // Each one gets a copy of its own: a second bad file never replaces the first one's copy.
    int copy = 0;
    for (const auto& bad : badFiles) {
        // This overwrites the default that the previous round left in place.
        writeConfig(bad);
        const auto config = store.loadConfig();
        EXPECT_EQ(config, store.defaultConfig()) << bad;
        // The first copy has no number, and the second is "-2", so the five files end at
        // "config.json.corrupt-5". The increment takes effect before either branch reads the
        // counter.
        const std::string aside = ++copy == 1 ? "config.json.corrupt" : "config.json.corrupt-" + std::to_string(copy);
        EXPECT_EQ(home.dir().readFile(".local/share/Stackyard/" + aside), bad);
        EXPECT_EQ(ConfigStore::decodeConfig(configText()), config);
    }
}

// Failing to read says nothing about the contents, so unlike a decoding failure it must not lead
// to a move or a rewrite.
TEST_F(ConfigStoreTest, AFileThatCannotBeReadIsLeftAlone) {
    fs::create_directories(folder + "/config.json");  // a folder where the file should be
    EXPECT_EQ(store.loadConfig(), store.defaultConfig());
    EXPECT_TRUE(fs::is_directory(folder + "/config.json"));
    EXPECT_FALSE(exists("config.json.corrupt"));
}

TEST_F(ConfigStoreTest, AFifoInPlaceOfTheFileNeitherHangsNorIsReplaced) {
    // Opening a FIFO for reading normally waits until something opens it for writing. Nothing does
    // here, so a plain blocking open would hang the test.
    ASSERT_EQ(::mkfifo((folder + "/config.json").c_str(), 0600), 0);
    EXPECT_EQ(store.loadConfig(), store.defaultConfig());
    EXPECT_TRUE(fs::is_fifo(folder + "/config.json"));
    EXPECT_FALSE(exists("config.json.corrupt"));
}

TEST_F(ConfigStoreTest, AFileWithoutReadPermissionIsLeftAlone) {
    const std::string original = R"({"roots":[],"apps":[]})";
    writeConfig(original);
    fs::permissions(folder + "/config.json", fs::perms::none);
    // Root can read a file whatever its mode, so the load has to run as an ordinary user for the
    // missing permission to count.
    test::runAsUnprivilegedUser(home.home(), [&] { EXPECT_EQ(store.loadConfig(), store.defaultConfig()); });
    // Permission is given back first, because the test itself reads the file next.
    fs::permissions(folder + "/config.json", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(configText(), original);
    EXPECT_FALSE(exists("config.json.corrupt"));
}

TEST_F(ConfigStoreTest, AFailedMoveAsideNeverWritesTheDefaultOverTheOriginal) {
    writeConfig("garbage");
    home.dir().writeFile(".local/share/Stackyard/config.json.corrupt", "first");
    // Together with the unnumbered copy this takes every name the store may use, so the bad file
    // has nowhere to go. Counting starts at 2 because no copy is ever named "-1".
    for (int copy = 2; copy <= maxSetAsideCopies; ++copy)
        home.dir().writeFile(".local/share/Stackyard/config.json.corrupt-" + std::to_string(copy), "older");
    EXPECT_EQ(store.loadConfig(), store.defaultConfig());
    store.saveConfig(store.defaultConfig());  // the app's next save of a setting
    EXPECT_EQ(configText(), "garbage");
    EXPECT_EQ(home.dir().readFile(".local/share/Stackyard/config.json.corrupt"), "first");
}

TEST_F(ConfigStoreTest, ASaveNeverReplacesAFileItCannotRead) {
    const std::string original = R"({"roots":[],"apps":[]})";
    writeConfig(original);
    fs::permissions(folder + "/config.json", fs::perms::none);
    // Nothing was loaded beforehand, so the save itself has to notice that the existing file is
    // unreadable, rather than rely on an earlier load.
    test::runAsUnprivilegedUser(home.home(), [&] { store.saveConfig(store.defaultConfig()); });
    fs::permissions(folder + "/config.json", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(configText(), original);
}

// A data folder kept in a dotfiles repository links its files there; a save replaces the file
// the link names, keeps the link, and keeps a private file private.
TEST_F(ConfigStoreTest, SavesWriteThroughLinksAndKeepTheFilesPermissions) {
    const std::string dotfiles = home.dir().makeFolder("dotfiles");
    home.dir().writeFile("dotfiles/config.json", R"({"roots":[],"apps":[]})");
    home.dir().writeFile("dotfiles/recents.json", "{}");
    for (const char* name : {"config.json", "recents.json"}) {
        ASSERT_EQ(::chmod((dotfiles + "/" + name).c_str(), 0600), 0);
        // A relative link is resolved from the folder that holds it: three steps up from
        // .local/share/Stackyard lead to the temporary home, where dotfiles lies.
        fs::create_symlink(std::string("../../../dotfiles/") + name,
                           folder + "/" + name);  // relative, as people make them
    }
    store.saveConfig(store.defaultConfig());
    store.saveRecents(
        ConfigStore::RecentsFile{.recents = {RecentEntry{.path = "~/a", .projectName = "a", .interactionCount = 1}}});
    for (const char* name : {"config.json", "recents.json"}) {
        // This looks at the link itself, while stat below follows it. Together they show that the
        // link survived and that the file it names kept its mode; the mask drops the file type
        // bits.
        EXPECT_TRUE(fs::is_symlink(folder + "/" + name)) << name;
        struct stat st {};
        ASSERT_EQ(::stat((dotfiles + "/" + name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
    // Reading by the dotfiles path proves that the new contents reached the linked file.
    EXPECT_EQ(ConfigStore::decodeConfig(home.dir().readFile("dotfiles/config.json")), store.defaultConfig());
    EXPECT_EQ(ConfigStore::decodeRecents(home.dir().readFile("dotfiles/recents.json")).recents.size(), 1u);
    EXPECT_EQ(store.loadConfig(), store.defaultConfig());
}

// The file already has version 4, so these changes do not hang on the version number: they are
// made in memory whenever such a file is read.
TEST_F(ConfigStoreTest, LegacyKeysAndTemplatesAreMigratedOnReading) {
    const std::string text = std::string(R"({"version":4,"roots":[)") + R"({"id":"code","name":"Code","icon":"folder",
      "colorID":"blue","rootDir":"~/Code","useDatePrefix":false,"idempotentCreate":true,"initGit":true,
      "writeGitignore":true,"openerOverrides":{"option":"zed"}}],
      "apps":[{"id":"codex","title":"Codex","compactTitle":"Codex","badge":"Cx","aliases":[],
               "launch":{"kind":"deepLink","template":"codex://new?cwd={physicalPath}"}},
              {"id":"cowork","title":"Cowork","compactTitle":"Cowork","badge":"Cw","aliases":[],
               "launch":{"kind":"deepLink","template":"claude://cowork?cwd={physicalPath}"}}],
      "keymap":{"primary":"finder","command":"codex","cmd":"zed"}})";
    writeConfig(text);
    const auto config = store.loadConfig();
    // "primary" becomes "return" and "command" becomes "cmd+return", but "cmd" is a current key of
    // its own and must keep its binding.
    EXPECT_EQ(config.keymap, (Keymap{{"return", "finder"}, {"cmd+return", "codex"}, {"cmd", "zed"}}));
    EXPECT_EQ(config.roots[0].openerOverrides, (OpenerOverrides{{"opt+return", "zed"}}));
    // The two deep links take different paths: the first gets a new template, the second turns
    // into a plain app launch.
    EXPECT_EQ(config.apps[0].launch, LaunchKind::deepLink("codex://new?path={path}"));
    EXPECT_EQ(config.apps[1].launch, LaunchKind::app());
    EXPECT_EQ(configText(), text);  // version 4: not rewritten by loading
    // Both an old name and the key it becomes: the current key's binding wins.
    EXPECT_EQ(ConfigStore::migrateLegacyKeymapKeys({{"primary", "finder"}, {"return", "zed"}, {"shift", "codex"}}),
              (Keymap{{"return", "zed"}, {"shift+return", "codex"}}));
}

// A version above 4 is neither lowered nor rewritten, so the key this code does not know is still
// in the file after loading.
TEST_F(ConfigStoreTest, LaterVersionsLoadUnchanged) {
    const std::string text = R"({"version":7,"roots":[],"apps":[],"unknownKey":true})";
    writeConfig(text);
    EXPECT_EQ(store.loadConfig().version, 7);
    EXPECT_EQ(configText(), text);
}

TEST_F(ConfigStoreTest, WrittenKeysAreSortedAndOptionalOnesOmitted) {
    auto config = store.defaultConfig();
    // These two are optional, so they need a value to be written. The tour version and top-level
    // opener stay unset and must be missing from the text.
    config.windowFrame = "0 0 10 10";
    config.lastLaunchedVersion = "1.2.0";
    store.saveConfig(config);
    const std::string text = configText();
    std::vector<size_t> positions;
    for (const char* key :
         {"apps", "favoritesSectionExpanded", "hasOnboarded", "hotkeyKeyCode", "hotkeyModifiers", "individualFolders",
          "keymap", "lastLaunchedVersion", "leftPanelWidth", "pinned", "restoreGraceSeconds", "rightPanelWidth",
          "roots", "rootsSectionExpanded", "showDockIcon", "theme", "uiScale", "version", "windowFrame"}) {
        // The newline and exactly two spaces limit the search to top-level keys; nested ones are
        // indented further. The list is alphabetical, so ascending positions mean the file is
        // sorted.
        positions.push_back(text.find(std::string("\n  \"") + key + "\" : "));
        EXPECT_NE(positions.back(), std::string::npos) << key;
    }
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(text.find("tourSeenVersion"), std::string::npos);
    EXPECT_EQ(text.find("topLevelOpener"), std::string::npos);
}

// Whoever else may write to the data folder could put files or links of their own among the
// app's: such a folder is refused, saying why, and one made here is the user's alone whatever
// the umask.
TEST_F(ConfigStoreTest, ADataFolderOthersMayWriteIsRefused) {
    // Under this umask a folder made with the usual mode would be group-writable. The umask
    // belongs to the whole process, so it is restored as soon as the store has made its folder.
    const mode_t umask = ::umask(002);
    const std::string made = home.dir() / "made/Stackyard";
    const ConfigStore madeStore(made);
    ::umask(umask);
    EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all);
    EXPECT_EQ(ConfigStore::folderRefusal(made), std::nullopt);
    // A folder that does not exist yet is no reason to refuse.
    EXPECT_EQ(ConfigStore::folderRefusal(home.dir() / "missing"), std::nullopt);

    const std::string why = ": other users may write to it, and could put their own files or links among its files.";
    // The first mode opens the folder to others but not to the group, and the last adds the sticky
    // bit, which stops others from deleting files but not from adding them.
    for (const mode_t mode : {0707, 0777, 01777}) {
        ASSERT_EQ(::chmod(made.c_str(), mode), 0);
        // No refusal turns into an empty string, which cannot contain the reason, so the check
        // fails as it should.
        EXPECT_NE(ConfigStore::folderRefusal(made).value_or("").find(why), std::string::npos) << mode;
    }
}

// A group-writable folder is the user's alone when its group is their private group, as under
// umask 002; a group others share is refused.
TEST_F(ConfigStoreTest, AGroupWritableDataFolderIsRefusedOnlyForAGroupOthersShare) {
    const std::string made = home.dir() / "Stackyard";
    const ConfigStore madeStore(made);
    // Others get no access, so the group alone decides the outcome.
    ASSERT_EQ(::chmod(made.c_str(), 0770), 0);
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_TRUE(user);
    const group* own = ::getgrgid(user->pw_gid);
    // A private group bears the user's name and lists no members; the member list ends with a null
    // entry, so a null first entry means it is empty. The group has to be used before the next
    // lookup, which may overwrite the same storage.
    if (own && std::string_view(own->gr_name) == user->pw_name && (!own->gr_mem || !own->gr_mem[0])) {
        ASSERT_EQ(::chown(made.c_str(), ::geteuid(), user->pw_gid), 0);
        EXPECT_EQ(ConfigStore::folderRefusal(made), std::nullopt) << "the user's private group";
    }
    const group* shared = ::getgrnam("users");
    // Handing a folder to a group usually takes membership or privileges. Where that fails only
    // the shared half is skipped, since the private half has already run.
    if (!shared || ::chown(made.c_str(), ::geteuid(), shared->gr_gid) != 0)
        GTEST_SKIP() << "no shared group to hand the folder to";
    EXPECT_TRUE(ConfigStore::folderRefusal(made).has_value()) << "the group users";
}
