/*
 * Checks how the service creates project folders and starts git repositories, by calling it on a
 * fixture home and comparing the report, the files on disk and the requests sent to the app. A
 * create turns the requested name into a folder name, reuses a matching folder or fills a new one
 * from the request's settings and the location's defaults, then sends an open request if asked.
 * Trouble found before the folder is made comes back as a Failure with a code, while trouble after
 * that becomes a warning in a report that still says created. Folders, settings and send failures
 * are set up on the fixture before the call that must meet them.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <system_error>

#include <sys/resource.h>

#include "ServiceFixture.hpp"

using namespace stackyard;
using namespace stackyard::Automation;
using namespace stackyard::test;
namespace fs = std::filesystem;

namespace {

using Status = CreateReport::Status;
using Request = AutomationService::CreateRequest;

// Serves both as the failure the send step raises and as the tail of the warning expected from it,
// so the two texts cannot drift apart.
const std::string notRunning = "Stackyard isn't running \u2014 open it and try again.";

}  // namespace

// The golden files hold the whole JSON of a report, so a key added, dropped or renamed shows up
// here even where the field checks below would miss it.
TEST_F(FixtureTreeTest, CreateReportsMatchTheirGoldenFiles) {
    expectGolden(service->createProject({.name = "My Project", .root = "code", .dryRun = true}).toJson(),
                 "create-dry-run.json");
    expectGolden(service->createProject({.name = "My Project", .root = "Code Projects", .open = true}).toJson(),
                 "create-created.json");
    expectGolden(service->initializeGit("code/app", std::nullopt).toJson(), "git-init.json");
}

TEST_F(FixtureTreeTest, CreatingFillsTheFolderAndOpensItThroughTheApp) {
    // The request names no template, git or gitignore setting, so the scaffold expected below
    // comes from the location's defaults.
    const auto report = service->createProject({.name = "New Tool", .root = "code", .open = true, .app = "VS Codes"});
    EXPECT_EQ(report.status, Status::created);
    EXPECT_FALSE(report.dryRun);
    EXPECT_EQ(report.folderName, "new_tool");
    EXPECT_EQ(report.path, "~/Code/new_tool");
    EXPECT_EQ(report.scaffold, (Scaffold{.templateID = "code", .git = true, .gitignore = true}));
    EXPECT_EQ(report.message, "Created ~/Code/new_tool.");
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_EQ(report.opened, reply);
    EXPECT_TRUE(fs::exists(path("Code/new_tool/README.md")));
    EXPECT_TRUE(fs::exists(path("Code/new_tool/.gitignore")));
    EXPECT_TRUE(fs::is_directory(path("Code/new_tool/.git")));
    // VS Code opens with plain Return nowhere here, so no editor colours.
    EXPECT_FALSE(fs::exists(path("Code/new_tool/.vscode")));

    const ActionRequest& open = onlyRequest();
    EXPECT_EQ(open.kind, ActionRequest::Kind::open);
    EXPECT_EQ(open.path, path("Code/new_tool"));
    EXPECT_EQ(open.app, "VS Codes");  // as typed; the app resolves it again
    EXPECT_EQ(open.key, std::nullopt);
    EXPECT_TRUE(isUuid(open.id));
    // The id and the time differ on every run, so they are taken from the request itself.
    // Comparing the whole struct then shows that no further field was filled in.
    EXPECT_EQ(open, (ActionRequest{.id = open.id,
                                   .kind = ActionRequest::Kind::open,
                                   .sentAt = open.sentAt,
                                   .path = path("Code/new_tool"),
                                   .app = "VS Codes"}));
}

TEST_F(FixtureTreeTest, RequestSettingsOverrideTheLocationsDefaults) {
    // "NONE" is matched whatever its case and means no template. With git and gitignore off as
    // well, the new folder has to stay empty.
    const auto report = service->createProject(
        {.name = "Bare", .root = "code", .templateID = "NONE", .git = false, .gitignore = false});
    EXPECT_EQ(report.scaffold, (Scaffold{.git = false, .gitignore = false}));
    EXPECT_TRUE(fs::is_empty(path("Code/bare")));

    // The template name is trimmed and lowercased, so " Web " becomes "web". The two false values
    // come from the notes location, as the request leaves them out.
    const auto blank =
        service->createProject({.name = "Web Thing", .root = "notes", .templateID = " Web ", .dryRun = true});
    EXPECT_EQ(blank.scaffold, (Scaffold{.templateID = "web", .git = false, .gitignore = false}));
    // A template name of blanks counts as not given, so the location's own template is used
    // instead of failing as an unknown one.
    const auto fallback = service->createProject({.name = "Thing", .root = "code", .templateID = " ", .dryRun = true});
    EXPECT_EQ(fallback.scaffold.value_or(Scaffold{}).templateID, "code");

    // The choices offered include "none", which is accepted as a template name although it stands
    // for no template.
    EXPECT_EQ(
        failureOf([&] { service->createProject({.name = "X", .root = "code", .templateID = "site"}); }),
        Failure("unknown_template", "No template named \"site\".", std::vector<std::string>{"none", "code", "web"}));
}

TEST_F(FixtureTreeTest, AMissingLocationTemplateStillCreatesWithAWarning) {
    // Here the unknown template comes from the location and not from the request, so it gives a
    // warning where the test above gets an unknown_template failure.
    const auto report = service->createProject({.name = "Clip", .root = "video"});
    EXPECT_EQ(report.status, Status::created);
    EXPECT_EQ(report.scaffold.value_or(Scaffold{}).templateID, "video-kit");
    EXPECT_EQ(report.warnings, std::vector<std::string>{
                                   "Root video's template \"video-kit\" isn't in Stackyard's Templates folder, so no "
                                   "template files are copied."});
    // The remaining steps still run without the template, and the location's missing folder is
    // made along the way.
    EXPECT_TRUE(fs::exists(path("Video/clip/.gitignore")));
}

TEST_F(FixtureTreeTest, DryRunsWriteNothingAndSendNothing) {
    const auto report = service->createProject({.name = "Clip", .root = "video", .dryRun = true, .open = true});
    EXPECT_EQ(report.status, Status::wouldCreate);
    EXPECT_TRUE(report.dryRun);
    EXPECT_EQ(report.message, "Would create ~/Video/clip.");
    EXPECT_FALSE(fs::exists(path("Video")));
    EXPECT_TRUE(sent.empty());

    // A dry run sends nothing, yet it still checks the app's name, so a preview fails on an opener
    // that the real call could not use.
    EXPECT_EQ(
        failureOf([&] {
            service->createProject({.name = "Clip", .root = "video", .dryRun = true, .open = true, .app = "emacs"});
        }),
        Failure("unknown_app", "No opener \"emacs\".", std::vector<std::string>{"finder", "vscode", "claude-code"}));
}

TEST_F(FixtureTreeTest, AnExistingFolderIsReusedWhateverItsCase) {
    folder("Code/My_App", "2024-01-01T00:00:00Z");
    // "my app" gives the folder name my_app, which matches My_App when case is ignored. The report
    // then uses the spelling on disk, not the one derived from the request.
    const auto preview = service->createProject({.name = "my app", .root = "code", .dryRun = true});
    EXPECT_EQ(preview.status, Status::exists);
    EXPECT_EQ(preview.folderName, "My_App");
    EXPECT_EQ(preview.absolutePath, path("Code/My_App"));
    // No scaffold is reported for a reused folder, because nothing is added to it.
    EXPECT_EQ(preview.scaffold, std::nullopt);
    EXPECT_EQ(preview.message, "~/Code/My_App already exists \u2014 nothing was changed.");

    const auto real = service->createProject({.name = "My App", .root = "code", .open = true});
    EXPECT_EQ(real.status, Status::exists);
    EXPECT_EQ(real.folderName, "My_App");
    EXPECT_EQ(real.scaffold, std::nullopt);
    // The code location starts a repository in new projects, so a .git here would mean that the
    // existing folder had been filled after all.
    EXPECT_FALSE(fs::exists(path("Code/My_App/.git")));
    EXPECT_EQ(onlyRequest().path, path("Code/My_App"));
}

TEST_F(FixtureTreeTest, SimilarProjectsAreListedNewestFirstExceptTheOneReused) {
    folder("Code/2024-06-01__my_project", "2024-06-01T00:00:00Z");
    folder("Code/My Project", "2023-01-01T00:00:00Z");
    // The extra "s" makes this a different name, so it must be missing from the list, while a date
    // prefix, a dash, a space or capitals still count as similar.
    folder("Code/my_projects", "2024-01-01T00:00:00Z");
    const auto report = service->createProject({.name = "my project", .root = "code", .dryRun = true});
    std::vector<std::string> similar;
    for (const auto& p : report.similar) similar.push_back(p.folderName);
    EXPECT_EQ(similar, (std::vector<std::string>{"2024-06-01__my_project", "my-project", "My Project"}));
    EXPECT_EQ(report.message,
              "Would create ~/Code/my_project. Similar existing: ~/Code/2024-06-01__my_project, "
              "~/Code/my-project, ~/Code/My Project.");

    // This one equals my_project apart from case, so it becomes the folder to reuse. The count
    // stays at 3 because the reused folder is not listed as similar to itself.
    folder("Code/MY_PROJECT");
    const auto reused = service->createProject({.name = "my project", .root = "code", .dryRun = true});
    EXPECT_EQ(reused.folderName, "MY_PROJECT");
    EXPECT_EQ(reused.similar.size(), 3u);
}

TEST_F(FixtureTreeTest, OpeningThatFailsLeavesASuccessfulCreateWithAWarning) {
    sendFailure = Failure("app_not_running", notRunning);
    const auto report = service->createProject({.name = "One", .root = "code", .open = true});
    EXPECT_EQ(report.status, Status::created);
    EXPECT_EQ(report.opened, std::nullopt);
    EXPECT_EQ(report.warnings, std::vector<std::string>{"The folder is ready, but opening it failed: " + notRunning});

    // A mailbox file error is no reason to report a folder that exists as not created.
    service->setSendAction([](const ActionRequest&) -> ActionReport {
        // This is a plain system_error and not a Failure, so it shows that the create call turns
        // other exceptions from the send step into a warning too.
        throw std::system_error(std::make_error_code(std::errc::permission_denied), "Can't write the request");
    });
    const auto second = service->createProject({.name = "Two", .root = "code", .open = true});
    EXPECT_EQ(second.status, Status::created);
    ASSERT_EQ(second.warnings.size(), 1u);
    // Only the start is compared, since a system_error adds the system's own wording after the
    // given text. Calling rfind with position 0 returns 0 exactly when the text begins that way.
    EXPECT_EQ(second.warnings[0].rfind("The folder is ready, but opening it failed: Can't write the request", 0), 0u)
        << second.warnings[0];
    EXPECT_TRUE(fs::is_directory(path("Code/two")));
}

TEST_F(FixtureTreeTest, CreateFailuresComeBeforeAnythingIsWritten) {
    // The video location has no folder yet, so a create that made it before checking the name
    // would leave ~/Video behind.
    EXPECT_EQ(failureOf([&] { service->createProject({.name = "?!", .root = "video"}); }),
              Failure("invalid_name", "\"?!\" has no letters or numbers to name a folder with."));
    EXPECT_FALSE(fs::exists(path("Video")));
    EXPECT_EQ(failureOf([&] { service->createProject({.name = "x", .root = "films"}); }).value_or(Failure{}).code,
              "unknown_root");

    // A plain file cannot be reused as a project the way a folder can, so the create is refused,
    // and the open that was asked for is not sent either.
    home.dir().writeFile("Code/my_file", "a file");
    EXPECT_EQ(failureOf([&] { service->createProject({.name = "My File", .root = "code", .open = true}); }),
              Failure("create_failed", "A file named my_file is already there"));
    EXPECT_TRUE(sent.empty());
}

// The preview and the create come from one plan, so they never disagree: a name stored
// decomposed is the same folder for both, and a name the disk cannot hold, or a file in the
// way, is refused by both with one message.
TEST_F(FixtureTreeTest, PreviewAndCreateAgreeFromOnePlan) {
    folder("Code/cafe\u0301", "2024-01-01T00:00:00Z");  // as folders copied from a Mac often are
    const auto preview = service->createProject({.name = "Caf\u00E9", .root = "code", .dryRun = true});
    EXPECT_EQ(preview.status, Status::exists);
    EXPECT_EQ(preview.folderName, "cafe\u0301");
    const auto real = service->createProject({.name = "Caf\u00E9", .root = "code"});
    EXPECT_EQ(real.status, Status::exists);
    EXPECT_EQ(real.absolutePath, preview.absolutePath);
    // A folder under the composed spelling would mean a second project that looks the same in a
    // list.
    EXPECT_FALSE(fs::exists(path("Code/caf\u00E9")));

    const std::string longName(300, 'a');
    const Failure tooLong("create_failed",
                          "That name is too long for a folder: its folder name can have at most 255 bytes.");
    EXPECT_EQ(failureOf([&] { service->createProject({.name = longName, .root = "code", .dryRun = true}); }), tooLong);
    EXPECT_EQ(failureOf([&] { service->createProject({.name = longName, .root = "code"}); }), tooLong);
    // A name of exactly 255 bytes is still allowed, so this and the 300 above lie on either side
    // of the limit.
    EXPECT_EQ(service->createProject({.name = std::string(255, 'b'), .root = "code", .git = false}).status,
              Status::created);

    home.dir().writeFile("Code/my_file", "a file");
    const Failure inTheWay("create_failed", "A file named my_file is already there");
    EXPECT_EQ(failureOf([&] { service->createProject({.name = "My File", .root = "code", .dryRun = true}); }),
              inTheWay);
    EXPECT_EQ(failureOf([&] { service->createProject({.name = "My File", .root = "code"}); }), inTheWay);
    EXPECT_TRUE(sent.empty());
}

// A full disk (here: a limit on the size of files this process writes) lets the folder be
// made but none of the files: the report says so instead of listing what was asked for, each
// failed step leaves a warning, and nothing half-made stays in the folder.
TEST_F(FixtureTreeTest, ScaffoldingThatFailsIsReportedAndTakenBack) {
    // Making VS Code the app for plain Return adds the editor colours step, so the create below
    // has four steps that can fail.
    config.roots[0].openerOverrides = OpenerOverrides{{"return", "vscode"}};  // editor colours too
    saveConfig();
    // At 4096 bytes this file cannot fit under the 64 byte limit set below, so copying the
    // template is sure to fail.
    home.dir().writeFile(".local/share/Stackyard/Templates/code/docs/guide.md", std::string(4096, 'x'));

    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    // Copying the old limits keeps the hard limit as it was. Only the soft one drops, so the
    // process may raise it again afterwards without special rights.
    struct rlimit small = old;
    small.rlim_cur = 64;  // the template's README (10 bytes) and git's HEAD fit, little else
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for the whole process, so nothing but the create runs under it, and the
    // checks wait until the limit and the signal handler are back.
    const auto report = service->createProject({.name = "Full Disk", .root = "code"});
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(report.status, Status::created);
    // The scaffold tells what was really made, not what was asked for, so a template that could
    // not be written is absent here. A template that is missing altogether keeps its name, as with
    // video-kit above.
    EXPECT_EQ(report.scaffold, (Scaffold{.templateID = std::nullopt, .git = false, .gitignore = false}));
    // The warnings are indexed up to 3 below, so a wrong count has to stop the test here.
    ASSERT_EQ(report.warnings.size(), 4u) << ::testing::PrintToString(report.warnings);
    // The wording of the error differs between platforms, so it is asked from the library instead
    // of being written out.
    const std::string tooLarge = std::make_error_code(std::errc::file_too_large).message();
    EXPECT_EQ(report.warnings[0], "The template code couldn't be written (" + tooLarge + "), so it was left out.");
    EXPECT_EQ(report.warnings[1], "The .gitignore couldn't be written (" + tooLarge + "), so it was left out.");
    EXPECT_EQ(report.warnings[2],
              "The editor colours (.vscode/settings.json) couldn't be written (" + tooLarge + "), so it was left out.");
    EXPECT_EQ(report.warnings[3], "The git repository couldn't be written (" + tooLarge + "), so it was left out.");
    // The 10 byte README and git's HEAD do fit under the limit, so an empty folder shows that a
    // failed step also removes the files it had managed to write.
    EXPECT_TRUE(fs::is_empty(path("Code/full_disk")));

    // With room again, the same location fills a project whole.
    const auto next = service->createProject({.name = "Roomy", .root = "code"});
    EXPECT_EQ(next.scaffold, (Scaffold{.templateID = "code", .git = true, .gitignore = true}));
    EXPECT_TRUE(next.warnings.empty());
    EXPECT_TRUE(fs::exists(path("Code/roomy/docs/guide.md")));
    EXPECT_TRUE(fs::exists(path("Code/roomy/.vscode/settings.json")));
}

TEST_F(FixtureTreeTest, UnreadableLocationRefusesToCreate) {
    // Without the read bit the folder can be entered and written to but not listed, so the service
    // cannot see which names are already there.
    fs::permissions(path("Code"), fs::perms::owner_write | fs::perms::owner_exec);
    // Root ignores permission bits, so the call has to run as an ordinary user for the missing
    // read bit to count.
    test::runAsUnprivilegedUser(home.home(), [&] {
        EXPECT_EQ(failureOf([&] { service->createProject({.name = "x", .root = "code"}); }).value_or(Failure{}).code,
                  "no_access");
    });
}

TEST_F(FixtureTreeTest, GitInitWritesARepositoryOnce) {
    // No location is given, so the project is found by its name alone. The second call below
    // reaches the same folder as "code/app".
    const auto first = service->initializeGit("app", std::nullopt);
    EXPECT_EQ(first.action, "git_init");
    EXPECT_EQ(first.status, "initialized");
    EXPECT_EQ(first.message, "Started a git repo in ~/Code/app.");
    ASSERT_TRUE(first.project);
    EXPECT_EQ(first.project->icon, std::nullopt);  // the override is not reported here
    EXPECT_EQ(first.project->favorite, std::nullopt);
    EXPECT_TRUE(fs::exists(path("Code/app/.git/HEAD")));

    const auto second = service->initializeGit("code/app", std::nullopt);
    EXPECT_EQ(second.status, "exists");
    EXPECT_EQ(second.message, "~/Code/app is already a git repository.");

    // Git also uses a .git file that points elsewhere, for example in worktrees. Such a file
    // counts as a repository already, so it is not replaced.
    home.dir().writeFile("Code/my-project/.git", "gitdir: elsewhere");
    EXPECT_EQ(service->initializeGit("my-project", "code").status, "exists");
}

TEST_F(FixtureTreeTest, GitInitFailuresAreReported) {
    // The link's target does not exist, so following it finds no repository and the init goes
    // ahead, but the name .git is taken and the init fails.
    fs::create_symlink(path("nowhere"), path("Code/my-project/.git"));
    const auto failure = failureOf([&] { service->initializeGit("my-project", std::nullopt); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, "git_failed");
    EXPECT_EQ(failure->message.rfind("Git init failed: ", 0), 0u) << failure->message;
    EXPECT_EQ(failure->choices, std::nullopt);
    // A project that cannot be found has its own code, so a caller can tell it from a git error in
    // a project that does exist.
    EXPECT_EQ(failureOf([&] { service->initializeGit("nothing", std::nullopt); }).value_or(Failure{}).code,
              "not_found");
}
