/*
 * Opens folders through OpenerService against a fake workspace and a fake application chooser,
 * then compares the calls they recorded and the message handed to the completion. A test first
 * says which applications, names and schemes the workspace knows and which of its calls fail, then
 * calls the service; URL building and the application search are checked directly through
 * launchURL and applicationURL. The home folder is temporary, so a path starting with "~/" is
 * expected back under home.home(). Recorded launches pile up over a test, which is why some tests
 * clear them between steps.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/OpenerCatalog.hpp"
#include "openers/OpenerService.hpp"
#include "platform/FakeApplicationChooser.hpp"
#include "platform/FakeWorkspace.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;
namespace fs = std::filesystem;
using Call = FakeWorkspace::Call;
using Launch = FakeWorkspace::Launch;

namespace {

// "/" and every other byte outside the unreserved set, written the way the service does.
std::string encoded(const std::string& path) { return OpenerService::percentEncodedPath(path); }

// Throws for an id in neither list, so a missing catalogue entry ends the test with that id. The
// reference is to the catalogue's own entry, not a copy.
const ConnectiveApp& known(const std::string& id) {
    for (const auto* list : {&standardKnownApps(), &extraKnownApps()})
        for (const auto& app : *list)
            if (app.id == id) return app;
    throw std::out_of_range(id);
}

// The service is built from the two fakes, so they stand before it. It works on these very
// objects: what a test changes in workspace or chooser later counts for the next call.
struct OpenerServiceTest : ::testing::Test {
    test::TempHome home;
    FakeWorkspace workspace;
    FakeApplicationChooser chooser;
    OpenerService service{workspace, chooser};

    // Every completion of `open` lands here; the count shows it ran exactly once.
    std::vector<std::optional<std::string>> results;
    // A stored nullopt means the folder was opened, text is the message for the person. The
    // callback holds this, so it must not run after the fixture is gone.
    OpenerService::Completion record() {
        return [this](std::optional<std::string> message) { results.push_back(std::move(message)); };
    }
    // Fits a workspace that answers before open returns; with finishLater set, results would still
    // be empty here. The "no completion" text keeps a callback that was not run from looking like
    // success, which is nullopt.
    std::optional<std::string> openOnce(const std::string& path, const ConnectiveApp& app) {
        results.clear();
        service.open(path, app, record());
        EXPECT_EQ(results.size(), 1u) << app.id;
        return results.empty() ? std::optional<std::string>("no completion") : results.front();
    }
};

}  // namespace

TEST_F(OpenerServiceTest, LaunchURLFillsAndEncodesThePlaceholders) {
    const std::string& h = home.home();
    home.dir().makeFolder("real/my app");
    // With this link the two placeholders differ: for ~/link/my app, {path} keeps /link/my app and
    // {physicalPath} gives /real/my app.
    fs::create_directory_symlink(h + "/real", h + "/link");
    // A url of nullopt means the template is refused. "~" alone and "~/..." become the home folder
    // while "~x" stays as it is, "/" turns into %2F, and ü goes out as its two UTF-8 bytes,
    // %C3%BC. The folder named {path} shows that filled-in text is not searched for placeholders
    // again: its braces come out as %7B and %7D.
    struct Case {
        std::string launchTemplate, path;
        std::optional<std::string> url;
    } cases[] = {
        {"codex://new?path={path}", "~/Code/my app", "codex://new?path=" + encoded(h) + "%2FCode%2Fmy%20app"},
        {"claude://code/new?folder={physicalPath}", "~/link/my app",
         "claude://code/new?folder=" + encoded(h) + "%2Freal%2Fmy%20app"},
        {"x://o?p={path}&q={physicalPath}&r={path}", "~/link",
         "x://o?p=" + encoded(h) + "%2Flink&q=" + encoded(h) + "%2Freal&r=" + encoded(h) + "%2Flink"},
        {"x://open/plain", "~/Code", "x://open/plain"},
        {"x://o?p={path}", "~", "x://o?p=" + encoded(h)},
        {"x://o?p={path}", "~x", "x://o?p=~x"},
        {"x://o?p={path}", "/a/-_.!~*'()", "x://o?p=%2Fa%2F-_.!~*'()"},
        {"x://o?p={path}", "/t/{path}%&?#+\xC3\xBC", "x://o?p=%2Ft%2F%7Bpath%7D%25%26%3F%23%2B%C3%BC"},
        // Filled placeholders are fine; a space or a brace of the template itself is not.
        {"x://open here?p={path}", "/a", std::nullopt},
        {"x://o?p={PATH}", "/a", std::nullopt},
        // A launch URL names the application's scheme: without one it is no URL to launch.
        {"{path}", "/a", std::nullopt},
        {"codex//new?path={path}", "/a", std::nullopt},
        {"?path={path}", "/a", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenerService::launchURL(c.launchTemplate, c.path), c.url) << c.launchTemplate;
}

TEST_F(OpenerServiceTest, RevealOpensTheFolderAndSaysWhenNothingCouldOpenIt) {
    const ConnectiveApp& finder = known("finder");
    EXPECT_EQ(openOnce("~", finder), std::nullopt);
    // No application for folders, or one that fails to start: the opener's own sentence, never
    // the workspace's error text.
    workspace.failing = {Call::openURL};
    EXPECT_EQ(openOnce("~/does not exist", finder), finder.compactTitle + " couldn't open the folder");
    // The failed call is recorded as well. In these file URLs the slashes stay and the space
    // becomes %20, unlike a filled placeholder, where slashes are encoded too.
    EXPECT_EQ(workspace.launches,
              (std::vector<Launch>{
                  {.call = Call::openURL, .items = {"file://" + home.home()}},
                  {.call = Call::openURL, .items = {"file://" + home.home() + "/does%20not%20exist"}},
              }));
    // The answer waits for the launch.
    workspace.failing.clear();
    workspace.finishLater = true;
    results.clear();
    service.open("~", finder, record());
    EXPECT_TRUE(results.empty());
    workspace.finish();
    EXPECT_EQ(results, (std::vector<std::optional<std::string>>{std::nullopt}));
}

TEST_F(OpenerServiceTest, AppOpenersHandTheFolderToTheirApplication) {
    workspace.bundles["com.microsoft.VSCode"] = "/apps/code.desktop";
    workspace.bundles["com.anthropic.claudefordesktop"] = "/apps/claude.desktop";
    home.dir().makeFolder("real/p");
    fs::create_directory_symlink(home.home() + "/real", home.home() + "/link");

    EXPECT_EQ(openOnce("~/link/p", known("vscode")), std::nullopt);
    // Claude gets the folder with its links resolved.
    EXPECT_EQ(openOnce("~/link/p", known("claude-cowork")), std::nullopt);
    EXPECT_EQ(
        workspace.launches,
        (std::vector<Launch>{
            {.call = Call::openFolders, .application = "/apps/code.desktop", .items = {home.home() + "/link/p"}},
            {.call = Call::openFolders, .application = "/apps/claude.desktop", .items = {home.home() + "/real/p"}},
        }));
}

// openFolders is tried first; when it fails, launchApplication gets the same folder, and the first
// failure is not reported if the second call succeeds.
TEST_F(OpenerServiceTest, AppOpenerRetriesWithThePathAsArgument) {
    workspace.bundles["com.anthropic.claudefordesktop"] = "/apps/claude.desktop";
    workspace.failing = {Call::openFolders};
    EXPECT_EQ(openOnce("/work/p", known("claude-cowork")), std::nullopt);
    EXPECT_EQ(workspace.launches.size(), 2u);
    EXPECT_EQ(workspace.launches[1],
              (Launch{.call = Call::launchApplication, .application = "/apps/claude.desktop", .items = {"/work/p"}}));

    workspace.launches.clear();
    workspace.failing = {Call::openFolders, Call::launchApplication};
    // The compact title names the application in this message.
    EXPECT_EQ(openOnce("/work/p", known("claude-cowork")), "Cowork couldn't open the folder");
    EXPECT_EQ(workspace.launches.size(), 2u);

    workspace.launches.clear();
    EXPECT_EQ(openOnce("/work/p", known("sublime")), "Sublime Text isn't installed on this computer");
    EXPECT_TRUE(workspace.launches.empty());
}

// A folder called --new-window would read as an option on a command line. Joined to the current
// folder it starts with "/", and both the first call and the retry get that form.
TEST_F(OpenerServiceTest, RelativeFoldersAreHandedOverAbsolute) {
    workspace.bundles["com.microsoft.VSCode"] = "/apps/code.desktop";
    workspace.failing = {Call::openFolders};
    EXPECT_EQ(openOnce("--new-window", known("vscode")), std::nullopt);
    const std::string absolute = (fs::current_path() / "--new-window").string();
    EXPECT_EQ(workspace.launches[0].items, std::vector<std::string>{absolute});
    EXPECT_EQ(workspace.launches[1].items, std::vector<std::string>{absolute});
}

// Both attempts fail here, and one finish() has to carry the service through to its single
// message. openOnce would not do, since it expects the result before open returns.
TEST_F(OpenerServiceTest, CompletionRunsOnceWhenTheWorkspaceFinishesLater) {
    workspace.bundles["com.microsoft.VSCode"] = "/apps/code.desktop";
    workspace.failing = {Call::openFolders, Call::launchApplication};
    workspace.finishLater = true;
    service.open("/work/p", known("vscode"), record());
    EXPECT_TRUE(results.empty());
    workspace.finish();
    EXPECT_EQ(results, (std::vector<std::optional<std::string>>{"VS Code couldn't open the folder"}));
}

// Bundle id, appName, title, compactTitle is the order, and the first hit wins. The sources have
// different paths, so the result tells which one answered: /b or /e for the id, /n for appName, /t
// for title, /c for compactTitle.
TEST_F(OpenerServiceTest, ApplicationSearchOrder) {
    ConnectiveApp app{
        .id = "s", .title = "Sublime", .compactTitle = "Subl", .launch = LaunchKind::app(), .appName = "Sublime Text"};
    struct Case {
        const char* what;
        std::optional<std::string> bundleID;
        std::map<std::string, std::string> bundles, named;
        std::optional<std::string> found;
    } cases[] = {
        {"bundle id first", "com.s", {{"com.s", "/b"}}, {{"Sublime Text", "/n"}}, "/b"},
        {"unknown bundle id falls through to names", "com.s", {}, {{"Subl", "/c"}}, "/c"},
        {"appName before title", std::nullopt, {}, {{"Sublime", "/t"}, {"Sublime Text", "/n"}}, "/n"},
        {"title before compactTitle", std::nullopt, {}, {{"Sublime", "/t"}, {"Subl", "/c"}}, "/t"},
        {"an empty bundle id is asked too", "", {{"", "/e"}}, {{"Sublime", "/t"}}, "/e"},
        {"nothing", "com.s", {}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        workspace.bundles = c.bundles;
        workspace.named = c.named;
        app.bundleID = c.bundleID;
        EXPECT_EQ(service.applicationURL(app), c.found) << c.what;
    }
}

TEST_F(OpenerServiceTest, DeepLinks) {
    const ConnectiveApp codex = known("codex");
    const ConnectiveApp broken{
        .id = "b", .title = "Broken", .compactTitle = "B", .launch = LaunchKind::deepLink("codex://new path?p={path}")};
    const ConnectiveApp schemeless{
        .id = "s", .title = "Schemeless", .compactTitle = "S", .launch = LaunchKind::deepLink("codex//new?p={path}")};

    EXPECT_EQ(openOnce("~/Code/my app", codex), "Codex isn't installed on this computer");
    // Registered before the two bad templates are tried, so their message comes from the template
    // and not from a missing application. One has a space in the template, the other no colon
    // after its scheme.
    workspace.schemes["codex"] = "/apps/codex.desktop";
    EXPECT_EQ(openOnce("~/Code/my app", broken), "Bad launch URL for Broken");
    EXPECT_EQ(openOnce("~/Code/my app", schemeless), "Bad launch URL for Schemeless");
    EXPECT_TRUE(workspace.launches.empty());

    EXPECT_EQ(openOnce("~/Code/my app", codex), std::nullopt);
    EXPECT_EQ(workspace.launches,
              (std::vector<Launch>{{.call = Call::openURL,
                                    .items = {"codex://new?path=" + encoded(home.home()) + "%2FCode%2Fmy%20app"}}}));

    workspace.failing = {Call::openURL};
    EXPECT_EQ(openOnce("~/Code/my app", codex),
              "Codex didn't accept the link \u2014 check its launch template in Settings");
}

TEST_F(OpenerServiceTest, OpenWithChoosesAnApplication) {
    std::vector<bool> outcomes;
    const auto recordOutcome = [&](bool opened) { outcomes.push_back(opened); };

    // No answer means the person closed the chooser: the outcome is false and nothing is launched.
    // The message shortens the home folder to "~" though the path came in absolute.
    chooser.answer = std::nullopt;
    service.chooseApplicationAndOpen(home.home() + "/Code/x", recordOutcome);
    EXPECT_TRUE(workspace.launches.empty());
    ASSERT_EQ(chooser.shown.size(), 1u);
    EXPECT_EQ(chooser.shown[0],
              (ApplicationChooserOptions{
                  .title = "Open with\u2026", .prompt = "Open", .message = "Choose an application to open ~/Code/x"}));

    chooser.answer = "/apps/editor.desktop";
    // The choice now arrives with close(). Until then outcomes holds just the false of the
    // cancelled call.
    chooser.answerLater = true;
    service.chooseApplicationAndOpen("~/Code/x", recordOutcome);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    chooser.close();
    EXPECT_EQ(workspace.launches, (std::vector<Launch>{{.call = Call::openFolders,
                                                        .application = "/apps/editor.desktop",
                                                        .items = {home.home() + "/Code/x"}}}));

    // No second attempt here.
    workspace.failing = {Call::openFolders};
    chooser.answerLater = false;
    service.chooseApplicationAndOpen("~/Code/x", recordOutcome);
    // Cancelled, opened, failed. The failed openFolders is the second launch; a retry such as open
    // makes would have added a third.
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(workspace.launches.size(), 2u);
}
