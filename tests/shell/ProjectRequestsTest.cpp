// Requests about one project: finding its folder, open, reveal, rename and icon.
#include <sys/stat.h>

#include "BridgeFixture.hpp"
#include "automation/ArgumentReaders.hpp"
#include "support/Unprivileged.hpp"

namespace stackyard::test {
namespace {

// Tests of requests about a single project, each sent through reportOf() or failureOf() and then
// compared with the exact status, code or text, and with what changed in the state, the fake
// workspace or on disk. SetUp() lays out two projects inside the one location and one outside it,
// two openers and one key binding. It makes no bridge, so a test can still adjust the fakes or the
// stored recents before its first request.
class ProjectRequestsTest : public BridgeTest {
protected:
    std::string web;

    void SetUp() override {
        web = folder("Code/web");
        folder("Code/api");
        folder("Loose/solo");
        config.roots = {location("code", "Code", "~/Code")};
        config.apps = {opener("zed", "Zed"), opener("term", "Term")};
        // opener() has to set bundleID, since it is dereferenced unchecked. The fake finds an
        // installed app under that key, for example /apps/zed.desktop for zed.
        for (const auto& app : config.apps) fakes.workspace.bundles[*app.bundleID] = "/apps/" + app.id + ".desktop";
        // Plain Return stays unbound on purpose: the no_opener case relies on it and expects this
        // one binding as its only choice.
        config.keymap = {{"cmd+return", "term"}};
    }
    // Leaves app and key unset; a test fills in one of them, or neither to fall back on plain
    // Return.
    ActionRequest open(const std::string& path) { return ActionRequest{.kind = Kind::open, .path = path}; }
};

TEST_F(ProjectRequestsTest, AFolderIsFoundByAbsolutePathOrTildeAndAnythingElseIsNotFound) {
    struct Case {
        // Absent is a case of its own: the request then carries no path, and the answer shows an
        // empty one, "No folder at .".
        std::optional<std::string> path;
        std::string status;  // "" when the folder is not found
        std::string message;
    };
    // The third row shows the path being normalised before it is looked up and shown: ".." cancels
    // web and the last slash goes, so ~/Code/web/../api/ is answered as ~/Code/api.
    const std::vector<Case> cases{
        {web, "revealed", "Revealed ~/Code/web in the file manager."},
        {"~/Code/web", "revealed", "Revealed ~/Code/web in the file manager."},
        {"~/Code/web/../api/", "revealed", "Revealed ~/Code/api in the file manager."},
        {path("Loose/solo"), "revealed", "Revealed ~/Loose/solo in the file manager."},  // in no location
        {"~/Code/missing", "", "No folder at ~/Code/missing."},
        {"Code/web", "", "No folder at Code/web."},  // relative: never the app's own folder
        {std::nullopt, "", "No folder at ."},
    };
    makeBridge();
    for (const auto& c : cases) {
        const ActionRequest request{.kind = Kind::reveal, .path = c.path};
        // The empty status selects the failure branch. The rows have no name, so the expected
        // message labels them in the output.
        if (c.status.empty()) {
            const Failure failure = failureOf(request);
            EXPECT_EQ(failure.code, "not_found") << c.message;
            EXPECT_EQ(failure.message, c.message);
        } else {
            const ActionReport report = reportOf(request);
            EXPECT_EQ(report.status, c.status) << c.message;
            EXPECT_EQ(report.message, c.message);
            EXPECT_EQ(report.action, "reveal");
        }
    }
}

TEST_F(ProjectRequestsTest, AFailedRevealIsReportedAsSuch) {
    fakes.workspace.failing = {FakeWorkspace::Call::reveal};
    const Failure failure = failureOf(ActionRequest{.kind = Kind::reveal, .path = web});
    EXPECT_EQ(failure.code, "reveal_failed");
    EXPECT_EQ(failure.message, "Couldn't reveal ~/Code/web in the file manager.");
    EXPECT_TRUE(state->recentsFile().recents.empty());
}

TEST_F(ProjectRequestsTest, OpenNamesTheOpenerOrTakesItFromTheKey) {
    auto byApp = open(web);
    // The request says "Zed" and the report says "zed": the opener is matched regardless of that
    // capital, and the caller's spelling is not echoed.
    byApp.app = "Zed";
    const ActionReport opened = reportOf(byApp);
    EXPECT_EQ(opened.status, "opened");
    EXPECT_EQ(opened.message, "Opened ~/Code/web in zed app.");
    EXPECT_EQ(opened.app, "zed");
    ASSERT_TRUE(opened.project);
    EXPECT_EQ(opened.project->root, "code");
    EXPECT_EQ(state->recentsFile().recents.size(), 1u);

    // With no app given the key decides, and cmd+return leads to term.
    auto byKey = open(web);
    byKey.key = "cmd+return";
    EXPECT_EQ(reportOf(byKey).app, "term");
}

TEST_F(ProjectRequestsTest, OpenFailuresNameWhatCouldBeUsedInstead) {
    makeBridge();
    auto unknown = open(web);
    unknown.app = "emacs";
    const Failure noApp = failureOf(unknown);
    EXPECT_EQ(noApp.code, "unknown_app");
    EXPECT_EQ(noApp.message, "No opener " + inQuotes("emacs") + ".");
    // The choices follow the order of config.apps.
    EXPECT_EQ(noApp.choices, (std::vector<std::string>{"zed", "term"}));

    const Failure unbound = failureOf(open(web));  // plain Return, bound to nothing
    EXPECT_EQ(unbound.code, "no_opener");
    EXPECT_EQ(unbound.message, "Nothing is bound to \u21B5 for web.");
    EXPECT_EQ(unbound.choices, (std::vector<std::string>{"cmd+return \u2192 term"}));

    auto badKey = open(web);
    // A modifier with no key after it is malformed, which is a different answer from a valid key
    // that is bound to nothing.
    badKey.key = "cmd+";
    EXPECT_EQ(failureOf(badKey).code, "invalid_key");
    // Checked last so that it covers all three refusals.
    EXPECT_TRUE(fakes.workspace.launches.empty());
}

TEST_F(ProjectRequestsTest, AFailedLaunchIsAnsweredWithTheOpenersText) {
    // Every way of launching fails, so the result does not depend on which one the opener takes.
    fakes.workspace.failing = {FakeWorkspace::Call::openFolders, FakeWorkspace::Call::launchApplication,
                               FakeWorkspace::Call::openURL};
    auto request = open(web);
    request.app = "zed";
    const Failure failure = failureOf(request);
    EXPECT_EQ(failure.code, "open_failed");
    EXPECT_FALSE(failure.message.empty());
    EXPECT_TRUE(state->recentsFile().recents.empty());
}

TEST_F(ProjectRequestsTest, AnOpenAnswersOnlyWhenTheLaunchHasFinished) {
    fakes.workspace.finishLater = true;
    makeBridge();
    auto request = open(web);
    request.app = "zed";
    std::optional<AutomationBridge::Outcome> outcome;
    // Called directly because the answer comes later. The callback writes to the local outcome,
    // which must outlive the pending launch.
    bridge->performRequest(request, [&](AutomationBridge::Outcome o) { outcome = std::move(o); });
    // Running the due work first shows that the answer waits for the launch itself, not merely for
    // a turn of the event loop.
    fakes.scheduler.runDue();
    EXPECT_FALSE(outcome);
    fakes.workspace.finish();
    fakes.scheduler.runDue();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(std::get<ActionReport>(*outcome).status, "opened");

    // A launch that finishes after the bridge is gone answers nothing.
    outcome.reset();
    bridge->performRequest(request, [&](AutomationBridge::Outcome o) { outcome = std::move(o); });
    bridge.reset();
    fakes.workspace.finish();
    fakes.scheduler.runDue();
    EXPECT_FALSE(outcome);
}

TEST_F(ProjectRequestsTest, RenameChecksTheNameAndTheNeighbourFirst) {
    makeBridge();
    // One name for each reason to refuse: absent, blank, leading dot, slash, control character.
    for (const std::optional<std::string>& name :
         std::vector<std::optional<std::string>>{std::nullopt, "  ", ".hidden", "a/b", std::string("tab\there")}) {
        const Failure failure = failureOf(ActionRequest{.kind = Kind::rename, .path = web, .newName = name});
        EXPECT_EQ(failure.code, "invalid_name") << name.value_or("(none)");
        EXPECT_EQ(failure.message,
                  "A folder name can't be empty, start with \".\", or contain \"/\" or control characters.");
    }
    // The spaces are trimmed before comparing, so " web " equals the present name and nothing is
    // moved.
    const ActionReport same = reportOf(ActionRequest{.kind = Kind::rename, .path = web, .newName = " web "});
    EXPECT_EQ(same.status, "unchanged");
    EXPECT_EQ(same.message, "~/Code/web already has that name.");

    // The neighbour has to be looked for beforehand: rename(2) replaces an empty folder such as
    // api without an error.
    const Failure taken = failureOf(ActionRequest{.kind = Kind::rename, .path = web, .newName = "api"});
    EXPECT_EQ(taken.code, "exists");
    EXPECT_EQ(taken.message, "~/Code/api already exists.");
    struct stat status {};
    EXPECT_EQ(::stat(web.c_str(), &status), 0);
}

TEST_F(ProjectRequestsTest, RenameMovesTheFolder) {
    const ActionReport renamed = reportOf(ActionRequest{.kind = Kind::rename, .path = web, .newName = "site"});
    EXPECT_EQ(renamed.status, "renamed");
    EXPECT_EQ(renamed.message, "Renamed ~/Code/web \u2192 ~/Code/site.");
    ASSERT_TRUE(renamed.project);
    EXPECT_EQ(renamed.project->folderName, "site");
    struct stat status {};
    EXPECT_EQ(::stat(path("Code/site").c_str(), &status), 0);
}

TEST_F(ProjectRequestsTest, AFailedRenameTakesOnlyItsOwnToastAsTheReason) {
    makeBridge();
    // An old toast of another action is not this rename's reason.
    state->showFeedback(Feedback::Kind::error, "Something else went wrong");
    // Root ignores permission bits, so the rename could not be made to fail that way without
    // dropping privileges.
    runAsUnprivilegedUser(home.home(), [&] {
        // Renaming needs write permission on the parent folder; the mode of web itself would not
        // stop it.
        ASSERT_EQ(::chmod(path("Code").c_str(), 0555), 0);
        const Failure failure = failureOf(ActionRequest{.kind = Kind::rename, .path = web, .newName = "site"});
        ::chmod(path("Code").c_str(), 0755);
        EXPECT_EQ(failure.code, "rename_failed");
        EXPECT_NE(failure.message, "Something else went wrong");
        EXPECT_FALSE(failure.message.empty());
    });
}

TEST_F(ProjectRequestsTest, IconRequestsKeepWhatTheyDoNotChange) {
    // Seeded before makeBridge(), so the state starts with both an icon and a color to keep or
    // lose.
    recents.overrides[web] = {.icon = "star", .colorID = "blue"};
    makeBridge();
    // The unknown icon is refused even though clear is set, and the star found further down shows
    // that nothing was cleared.
    const ActionRequest bad{.kind = Kind::icon, .path = web, .icon = "no-such-icon", .clear = true};
    EXPECT_EQ(failureOf(bad).code, "unknown_icon");
    EXPECT_EQ(failureOf(ActionRequest{.kind = Kind::icon, .path = web, .color = "mauve"}).code, "unknown_color");

    // Only the color is given, so the star must survive.
    const ActionReport recoloured = reportOf(ActionRequest{.kind = Kind::icon, .path = web, .color = "plum"});
    EXPECT_EQ(recoloured.status, "updated");
    EXPECT_EQ(recoloured.message, "~/Code/web now wears star and is a Favorite.");
    EXPECT_EQ(state->projectOverride(web)->icon, "star");
    EXPECT_EQ(recoloured.project->color, "plum");

    const ActionReport cleared = reportOf(ActionRequest{.kind = Kind::icon, .path = web, .clear = true});
    EXPECT_EQ(cleared.status, "cleared");
    EXPECT_EQ(cleared.message, "Cleared the icon and color on ~/Code/web.");
    // After clearing, the override may be gone or may remain without icon and color; both count as
    // cleared.
    const auto override = state->projectOverride(web);
    EXPECT_FALSE(override && (override->icon || override->colorID));

    // With no icon left, the message speaks of the color alone.
    const ActionReport coloured = reportOf(ActionRequest{.kind = Kind::icon, .path = web, .color = "teal"});
    EXPECT_EQ(coloured.message, "Set the color on ~/Code/web.");
}

// A change the app could not save is not reported as done: it holds only until the app quits.
TEST_F(ProjectRequestsTest, AChangeThatCannotBeSavedIsAFailure) {
    // Used for the paths of the files the app saves to, and to write the config back after each
    // case.
    const ConfigStore store(home.dataFolder());
    struct Case {
        const char* what;
        std::string file;  // replaced by a folder, so that it cannot be written
        ActionRequest request;
    } cases[] = {
        {"icon", store.recentsPath(), ActionRequest{.kind = Kind::icon, .path = web, .icon = "star"}},
        {"open", store.recentsPath(), ActionRequest{.kind = Kind::open, .path = web, .app = "zed"}},
        {"edit location", store.configPath(),
         ActionRequest{.kind = Kind::editRoot, .target = "code", .root = Automation::RootFields{.name = "Work"}}},
        {"add folder", store.configPath(), ActionRequest{.kind = Kind::addFolder, .path = path("Loose/solo")}},
        {"rename", store.recentsPath(), ActionRequest{.kind = Kind::rename, .path = web, .newName = "site"}},
    };
    // The rename comes last because it really moves web on disk before the save fails, and the
    // icon and open cases need web in place.
    for (const auto& c : cases) {
        makeBridge();
        ::unlink(c.file.c_str());
        // A folder in the file's place defeats the write even for root, which a read-only mode
        // would not.
        ASSERT_EQ(::mkdir(c.file.c_str(), 0700), 0);
        const Failure failure = failureOf(c.request);
        EXPECT_EQ(failure.code, "save_failed") << c.what;
        const std::string name = c.file.substr(c.file.rfind('/') + 1);
        // The leading comma matters: the message first says what was done, then that it was not
        // saved, naming the file without its folder.
        EXPECT_NE(failure.message.find(", but couldn't save " + name + ": "), std::string::npos) << failure.message;
        ::rmdir(c.file.c_str());
        // Puts back the config file that the location and folder cases unlinked.
        store.saveConfig(config);
    }
}

}  // namespace
}  // namespace stackyard::test
