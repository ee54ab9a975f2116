#include <gtest/gtest.h>

#include <filesystem>

#include "ServiceFixture.hpp"
#include "automation/ArgumentReaders.hpp"
#include "core/Paths.hpp"
#include "core/ResolvedPaths.hpp"
#include "platform/LinuxFolderAccess.hpp"

using namespace stackyard;
using namespace stackyard::Automation;
using namespace stackyard::test;
namespace fs = std::filesystem;

TEST_F(ServiceTest, CreatingTheServiceMakesTheTemplatesFolder) {
    EXPECT_TRUE(fs::is_directory(home.dataFolder() + "/Templates"));
    EXPECT_EQ(service->templateStore().directory(), home.dataFolder() + "/Templates");
}

// A regular file stands where the data folder should be, so no folder can be created below it.
// Construction must not throw, and the templates then read as an empty list.
TEST_F(ServiceTest, ServiceStillStartsWhereTheTemplatesFolderCannotBeMade) {
    TempDir elsewhere;
    elsewhere.writeFile("blocked", "a file where the data folder should be");
    const ConfigStore blocked(elsewhere / "blocked");
    const AutomationService other(blocked);
    EXPECT_TRUE(other.templateStore().list().empty());
}

TEST_F(ServiceTest, WithoutTransportFunctionsTheAppCountsAsNotRunning) {
    AutomationService bare(store);
    // isAppRunning() hands back the function and the second pair of parentheses calls it;
    // sendAction() works the same way.
    EXPECT_FALSE(bare.isAppRunning()());
    EXPECT_EQ(failureOf([&] { bare.sendAction()(ActionRequest{.path = "/x"}); }),
              Failure("app_not_running", "Stackyard isn't running \u2014 open it and try again."));

    int calls = 0;
    bare.setIsAppRunning([&] { return ++calls > 0; });
    bare.setSendAction([](const ActionRequest&) { return ActionReport{.action = "reveal", .status = "revealed"}; });
    EXPECT_TRUE(bare.isAppRunning()());
    EXPECT_EQ(bare.sendAction()(ActionRequest{}).status, "revealed");
    // Clearing a function brings the default back rather than leaving an empty one.
    bare.setIsAppRunning({});
    EXPECT_FALSE(bare.isAppRunning()());
}

TEST_F(ServiceTest, MissingOrBrokenConfigurationIsNotSetUpAndStaysUntouched) {
    // Only a missing file gets the way out through adding a location.
    const std::string missing = "No Stackyard configuration at ~/.local/share/Stackyard/config.json. ";
    const std::string addALocation =
        "Add a location with `stackyard roots add ~/Code`, or open Stackyard once and choose where your work lives.";
    // Asked before any configuration is saved, so the file doesn't exist yet.
    EXPECT_TRUE(service->configurationIsMissing());
    EXPECT_EQ(failureOf([&] { service->loadConfiguration(); }), Failure("not_set_up", missing + addALocation));

    // A file that is there is not called missing: the app sets it aside, and the person is told.
    const Failure unreadable(
        "not_set_up",
        "Stackyard's configuration at ~/.local/share/Stackyard/config.json can't be read. Stackyard sets it "
        "aside as config.json.corrupt and starts afresh the next time it starts or saves a setting.");
    using namespace std::string_literals;
    // The `s` suffix matters for the last text: it keeps what follows the NUL character, where a
    // plain C string would end after `{}` and the rest would never reach the file.
    for (const std::string& broken : {"{\"roots\": ["s, "[]"s, "{\"roots\": [{\"id\": 3}]}"s, "{}\0{\"roots\": 3}"s}) {
        home.dir().writeFile(".local/share/Stackyard/config.json", broken);
        EXPECT_FALSE(service->configurationIsMissing());
        EXPECT_EQ(failureOf([&] { service->loadConfiguration(); }), unreadable) << broken;
        // Loading reports the problem and does nothing about it: the bytes stay as they were, and
        // no copy is set aside.
        EXPECT_EQ(home.dir().readFile(".local/share/Stackyard/config.json"), broken);
        EXPECT_FALSE(fs::exists(home.dataFolder() + "/config.json.corrupt"));
    }

    // Once it is aside, the copy is named.
    fs::rename(home.dataFolder() + "/config.json", home.dataFolder() + "/config.json.corrupt");
    // With the file renamed the configuration counts as missing again, so the advice to add a
    // location returns, now with a sentence about the copy in the middle.
    EXPECT_EQ(
        failureOf([&] { service->loadConfiguration(); }),
        Failure("not_set_up",
                missing + "The last one could not be read and was set aside as config.json.corrupt. " + addALocation));
}

TEST_F(ServiceTest, LoadingStartsEachBookmarkOnceUnderItsKey) {
    // "plain" has no bookmark and must not turn up among the started folders.
    config.roots = {location("code", "Code", "~/Code"), location("plain", "Plain", "~/Plain")};
    config.roots[0].bookmark = "code-bookmark";
    config.individualFolders = {{.id = "solo", .path = "~/Solo", .bookmark = "solo-bookmark"}};
    saveConfig();

    service->loadConfiguration();
    // The second load finds both keys already held and starts nothing, so the list below has two
    // entries and not four.
    service->loadConfiguration();
    EXPECT_EQ(access->started, (std::vector<std::string>{path("Code"), path("Solo")}));
    ASSERT_EQ(service->accessedFolders().size(), 2u);
    // Rebuilds the last part of the service's keys, which read like root:code:<hash>. It is
    // computed because std::hash need not give the same number in another run or library, so a
    // literal would not hold.
    const auto hash = [](const std::string& bytes) { return std::to_string(std::hash<std::string>{}(bytes)); };
    EXPECT_EQ(service->accessedFolders().at("root:code:" + hash("code-bookmark")), path("Code"));
    EXPECT_EQ(service->accessedFolders().at("folder:solo:" + hash("solo-bookmark")), path("Solo"));

    // New bookmark bytes make a new key; the old access stays open until teardown.
    config.roots[0].bookmark = "code-bookmark-2";
    saveConfig();
    service->loadConfiguration();
    EXPECT_EQ(service->accessedFolders().size(), 3u);
    EXPECT_EQ(access->started.size(), 3u);

    service.reset();
    // Three stops for three starts: access under the replaced bookmark is released too, not just
    // the current ones.
    EXPECT_EQ(access->stopped.size(), 3u);
}

TEST_F(ServiceTest, BookmarksThatFailAreSkippedAndTriedAgain) {
    config.roots = {location("code", "Code", "~/Code"), location("notes", "Notes", "~/Notes")};
    config.roots[0].bookmark = "stale";
    config.roots[1].bookmark = "refused";
    saveConfig();
    // The two bookmarks fail at different steps: "stale" can't be resolved to a folder, while
    // "refused" resolves to Notes but access to it is then denied.
    access->unresolvable = {"stale"};
    access->refused = {path("Notes")};

    EXPECT_NO_THROW(service->loadConfiguration());
    EXPECT_TRUE(service->accessedFolders().empty());
    service->loadConfiguration();
    // A failure leaves no key behind, so the next load tries again: two bookmarks over two loads
    // make four attempts, in the order of the configuration.
    EXPECT_EQ(access->resolved, (std::vector<std::string>{"stale", "refused", "stale", "refused"}));
    service.reset();
    // Access that never started must not be stopped.
    EXPECT_TRUE(access->stopped.empty());
}

TEST_F(ServiceTest, EmptyConfigurationStartsNothing) {
    saveConfig();
    EXPECT_NO_THROW(service->loadConfiguration());
    EXPECT_TRUE(access->resolved.empty());
}

TEST_F(ServiceTest, UnreadableRecentsCountAsEmpty) {
    // No recents file exists yet. Missing and unreadable files give the same empty result, with
    // the history version at 1.
    EXPECT_EQ(service->readRecentsFile(), (ConfigStore::RecentsFile{.launchHistoryVersion = 1}));
    home.dir().writeFile(".local/share/Stackyard/recents.json", "{not json");
    EXPECT_EQ(service->readRecentsFile(), (ConfigStore::RecentsFile{.launchHistoryVersion = 1}));
    EXPECT_EQ(home.dir().readFile(".local/share/Stackyard/recents.json"), "{not json");
}

TEST_F(ServiceTest, RecentsAreReadWithDuplicatesMergedAndNeverWritten) {
    // Both entries name one folder, first with ~ and then with its absolute path, so they have to
    // merge into one.
    const std::string text = R"({"recents":[{"path":"~/Code/app","projectName":"app","interactionCount":2},)"
                             R"({"path":")" +
                             path("Code/app") + R"(","projectName":"app","interactionCount":1}]})";
    home.dir().writeFile(".local/share/Stackyard/recents.json", text);
    folder("Code/app");
    const auto recents = service->readRecentsFile();
    ASSERT_EQ(recents.recents.size(), 1u);
    EXPECT_EQ(recents.launchHistoryVersion, 0);  // the app's own loading migrates it, not this
    EXPECT_EQ(home.dir().readFile(".local/share/Stackyard/recents.json"), text);
}

TEST_F(ServiceTest, PathArgumentsAreMadeAbsoluteAndStandard) {
    // Relative arguments are resolved against the working directory, so the expected values depend
    // on where the test runs.
    const std::string cwd = fs::current_path().string();
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"~", homePath()},
        {"~/Code/../Notes/", homePath() + "/Notes"},
        {"/a/./b//c/", "/a/b/c"},
        {"file:///Users/x/My%20Code/app", "/Users/x/My Code/app"},
        {"FILE:///tmp/x/../y", "/tmp/y"},
        {"file://localhost/srv/data?x=1#top", "/srv/data"},
        {"relative/dir", cwd + "/relative/dir"},
        // Not a well-formed URL: taken as a plain (relative) path text.
        {"file:///a%zz", cwd + "/file:/a%zz"},
        {"file:///has space", cwd + "/file:/has space"},
    };
    for (const auto& c : cases) EXPECT_EQ(normalizedPathArgument(c.text), c.expected) << c.text;
}

TEST_F(ServiceTest, OverridesAreKeyedByResolvedPath) {
    folder("Code/app");
    folder("Real/target");
    fs::create_directory_symlink(path("Real/target"), path("Link"));
    // The keys come in two spellings, one with ~ and one that goes through a link. The second must
    // come out under Real/target, where the link leads, or a lookup by resolved path would miss
    // it.
    const auto byPath = overridesByResolvedPath({
        {"~/Code/app", ProjectOverride{.icon = "star"}},
        {path("Link"), ProjectOverride{.colorID = "teal"}},
    });
    EXPECT_EQ(byPath, (std::map<std::string, ProjectOverride>{
                          {path("Code/app"), ProjectOverride{.icon = "star"}},
                          {path("Real/target"), ProjectOverride{.colorID = "teal"}},
                      }));
}

TEST_F(ServiceTest, ResolvedPathsOfManyFoldersAgreeWithResolvingEachOne) {
    folder("Real/inner/project");
    folder("Real/other");
    fs::create_directory_symlink(path("Real"), path("Link"));
    fs::create_directory_symlink(path("Real/other"), path("Real/inner/linked"));
    fs::create_symlink(path("nowhere"), path("Real/inner/dangling"));
    // Through a link, ".." leads elsewhere on disk than in the text: Real/inner/linked/.. is
    // Real/inner by the text but Real on disk, where "target" is a plain folder, not the link.
    folder("Real/target");
    fs::create_directory_symlink(path("Real/other"), path("Real/inner/target"));
    // One instance serves the whole list, so whatever it remembers from earlier paths is put to
    // the test by later ones. The missing folder and the dangling link must agree with
    // resolvedPath as well.
    ResolvedPaths resolved;
    for (const std::string& p :
         {path("Link/inner/project"), path("Link/inner/linked"), path("Real/inner/project"),
          path("Link/inner/../other"), path("Link//inner/project"), path("Real/inner/dangling"),
          path("Real/inner/missing"), path("Link/inner/."), std::string("/"), path("Real/inner/linked/../target")})
        EXPECT_EQ(resolved.of(p), resolvedPath(p)) << p;

    // Learnt from a listing: the entries of a folder that is its own resolved path, and of one
    // reached through a link.
    ResolvedPaths scanned;
    // Scanning both spellings with the same instance checks that what it learnt from the real
    // folder doesn't give wrong answers for the linked one.
    for (const std::string& folder : {path("Real/inner"), path("Link/inner")})
        for (const auto& project : scanned.scan(ProjectScanner(), folder, std::nullopt))
            EXPECT_EQ(scanned.of(project.absolutePath), resolvedPath(project.absolutePath)) << project.absolutePath;
}

TEST_F(ServiceTest, OnLinuxStoredBookmarksStandForTheirFoldersAndAccessAlwaysStarts) {
    config.roots = {location("code", "Code", "~/Code")};
    config.roots[0].bookmark = "bytes from another system";
    saveConfig();
    AutomationService plain(store);
    plain.loadConfiguration();
    ASSERT_EQ(plain.accessedFolders().size(), 1u);
    // The stored bytes mean nothing here, so the folder comes from the location's path.
    EXPECT_EQ(plain.accessedFolders().begin()->second, path("Code"));
    EXPECT_EQ(LinuxFolderAccess().makeBookmark(path("Code")), std::nullopt);
    // The stored bookmark is carried along untouched.
    EXPECT_EQ(store.loadConfig().roots[0].bookmark, "bytes from another system");
}
