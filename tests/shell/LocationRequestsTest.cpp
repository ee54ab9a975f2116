// Requests that add, edit and remove locations and individual folders, with the dialogs that
// ask the person for a folder or for consent.
#include <sys/stat.h>

#include "BridgeFixture.hpp"
#include "support/Unprivileged.hpp"

namespace stackyard::test {
namespace {

// Sends requests to add, edit and remove locations and individual folders through the bridge, then
// compares the report or failure with the stored configuration, the folders on disk and the
// dialogs shown. The configuration is filled in before makeBridge, which builds the state if there
// is none yet; later checks read the state. Answers for the folder chooser and the prompter are
// queued before the request that needs them, and a dialog with no queued answer counts as
// declined. reportOf and failureOf fail the test when the outcome is of the other kind.
bool isFolder(const std::string& path) {
    struct stat status {};
    // stat follows links, so a link to a folder counts as a folder, and a path that is missing or
    // cannot be reached gives false.
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Starts with one location, code, that holds the single project web, and with a folder Notes that
// exists on disk but is not known to the configuration.
class LocationRequestsTest : public BridgeTest {
protected:
    void SetUp() override {
        folder("Code/web");
        folder("Notes");
        config.roots = {location("code", "Code Projects", "~/Code")};
    }
    // With no fields given, the name, the id and the other settings are left to the bridge's
    // defaults.
    ActionRequest addRoot(const std::string& path, Automation::RootFields fields = {}) {
        return ActionRequest{.kind = Kind::addRoot, .path = path, .root = fields};
    }
    std::vector<std::string> rootIDs() const {
        std::vector<std::string> ids;
        for (const auto& r : state->config().roots) ids.push_back(r.id);
        return ids;
    }
};

TEST_F(LocationRequestsTest, AFolderThatIsALocationAlreadyIsReportedWithoutADialog) {
    link("CodeLink", path("Code"));
    makeBridge();
    // The home shorthand, a trailing slash and a link all lead to the same folder, so the
    // comparison has to be made on the folder meant and not on the text of the path.
    for (const std::string& spelling : {std::string("~/Code"), path("Code/"), path("CodeLink")}) {
        const ActionReport report = reportOf(addRoot(spelling));
        EXPECT_EQ(report.status, "exists") << spelling;
        EXPECT_EQ(report.message, "~/Code is already the root code.");
        ASSERT_TRUE(report.root);
        // The one project is web, made in SetUp.
        EXPECT_EQ(report.root->projectCount, 1);
    }
    EXPECT_TRUE(fakes.folderChooser.shown.empty());
    EXPECT_EQ(rootIDs(), (std::vector<std::string>{"code"}));
}

TEST_F(LocationRequestsTest, ANewLocationTakesItsNameAndDefaultsFromTheRequest) {
    makeBridge();
    // A name of blanks counts as no name: the last part of the path, Notes, becomes the name, and
    // its lower-case form notes becomes the id.
    const ActionReport added = reportOf(addRoot("~/Notes", {.name = "  "}));
    EXPECT_EQ(added.status, "added");
    EXPECT_EQ(added.message, "Added root notes at ~/Notes.");
    const RootConfig stored = *state->root("notes");
    EXPECT_EQ(stored.name, "Notes");
    EXPECT_EQ(stored.rootDir, "~/Notes");
    EXPECT_EQ(stored.icon, "folder");
    EXPECT_EQ(stored.colorID, "orange");
    EXPECT_TRUE(stored.initGit && stored.writeGitignore && stored.idempotentCreate && !stored.useDatePrefix);
    EXPECT_EQ(stored.templateID, "code");  // the store has a "code" template
    EXPECT_EQ(state->feedback()->message, "Root added");
    EXPECT_EQ(added.root->newProject.templateID, "code");
    EXPECT_EQ(added.root->newProject.example, "my_project");

    folder("Video");
    // The id comes from the given name and not from the folder Video: " Film Work " loses its
    // outer blanks, goes to lower case and gets an underscore, which makes film_work. NONE asks
    // for no template and is accepted in capitals, so the stored templateID is empty even though a
    // default template exists.
    const ActionReport named = reportOf(addRoot(
        path("Video"), {.name = " Film Work ", .icon = "film", .color = "plum", .git = false, .templateID = "NONE"}));
    const RootConfig video = *state->root("film_work");
    EXPECT_EQ(video.name, " Film Work ");  // stored as given
    EXPECT_EQ(video.icon, "film");
    EXPECT_FALSE(video.initGit);
    EXPECT_FALSE(video.templateID);
    EXPECT_EQ(named.root->id, "film_work");
}

TEST_F(LocationRequestsTest, AddingALocationRefusesBadNamesAndTakenIds) {
    makeBridge();
    struct Case {
        ActionRequest request;
        std::string code;
    };
    // The requests run one after another on the same bridge, so a refusal must leave nothing
    // behind for the next. The path Notes is refused because it is relative, "!!!" has nothing an
    // id could be made from, and Code clashes with the existing code because ids are compared
    // after going to lower case.
    const std::vector<Case> cases{
        {ActionRequest{.kind = Kind::addRoot}, "missing_path"},
        {addRoot("Notes"), "invalid_path"},
        {addRoot("~/Notes", {.id = "!!!"}), "invalid_name"},
        {addRoot("~/Notes", {.id = "Code"}), "root_id_taken"},
        {addRoot("~/Notes", {.icon = "no-such-icon"}), "unknown_icon"},
        {addRoot("~/Notes", {.color = "mauve"}), "unknown_color"},
        {addRoot("~/Notes", {.templateID = "nothing-like-it"}), "unknown_template"},
    };
    for (const auto& c : cases) EXPECT_EQ(failureOf(c.request).code, c.code) << c.code;
    EXPECT_EQ(rootIDs(), (std::vector<std::string>{"code"}));
    const Failure taken = failureOf(addRoot("~/Notes", {.id = "code"}));
    EXPECT_EQ(taken.message, "A root with id code already exists \u2014 pass a different --id.");
    // The choices list the ids in use, so the caller can see what to avoid.
    EXPECT_EQ(taken.choices, (std::vector<std::string>{"code"}));
}

TEST_F(LocationRequestsTest, AMissingFolderIsCreated) {
    makeBridge();
    // Both New and Deep are missing, so two levels are created, and the id deep comes from the
    // last one. The folder could be made without help, which is why no dialog appears.
    const ActionReport added = reportOf(addRoot("~/New/Deep"));
    EXPECT_EQ(added.status, "added");
    EXPECT_EQ(added.message, "Created the folder ~/New/Deep and added it as root deep.");
    EXPECT_TRUE(isFolder(path("New/Deep")));
    EXPECT_TRUE(fakes.folderChooser.shown.empty());
}

TEST_F(LocationRequestsTest, AFolderOutOfReachGoesToTheDialog) {
    makeBridge();
    // Permission bits do not hold back the superuser, so the read-only folder below would stop
    // nothing if the tests ran as root; the steps therefore run as an ordinary user.
    runAsUnprivilegedUser(home.home(), [&] {
        // Cannot be created: the dialog opens at the nearest folder that exists.
        ASSERT_EQ(::chmod(path("Notes").c_str(), 0555), 0);
        // No answer is queued, so the dialog ends as if the person had cancelled.
        const Failure declined = failureOf(addRoot("~/Notes/a/b"));
        EXPECT_EQ(declined.code, "access_declined");
        EXPECT_EQ(declined.message, "Access to ~/Notes/a/b wasn't granted in Stackyard; nothing changed.");
        ASSERT_EQ(fakes.folderChooser.shown.size(), 1u);
        const auto& shown = fakes.folderChooser.shown[0];
        // The search goes up from ~/Notes/a/b: b and a do not exist, Notes does, so the dialog
        // opens there.
        EXPECT_EQ(shown.directory, path("Notes"));
        EXPECT_EQ(shown.prompt, "Grant Access");
        EXPECT_TRUE(shown.canCreateDirectories);
        EXPECT_EQ(shown.message,
                  "A command asked Stackyard to add ~/Notes/a/b as a root. Choose it to grant access, or Cancel.");
        ::chmod(path("Notes").c_str(), 0755);
        EXPECT_FALSE(state->root("b"));

        // The person chooses another folder: that one is added.
        ASSERT_EQ(::chmod(path("Notes").c_str(), 0555), 0);
        // The chosen folder supplies the path, but the id still comes from the path in the
        // request: asking for ~/Notes/a/b and picking Elsewhere gives root b at ~/Elsewhere.
        fakes.folderChooser.answers = {folder("Elsewhere")};
        const ActionReport chosen = reportOf(addRoot("~/Notes/a/b"));
        ::chmod(path("Notes").c_str(), 0755);
        EXPECT_EQ(chosen.message, "Added root b at ~/Elsewhere.");
    });
}

TEST_F(LocationRequestsTest, AFolderChosenInTheDialogThatIsALocationIsNotAddedTwice) {
    makeBridge();
    runAsUnprivilegedUser(home.home(), [&] {
        ASSERT_EQ(::chmod(path("Notes").c_str(), 0555), 0);
        // The request names a folder that is no location, so the first check passes; the folder
        // picked in the dialog has to be checked again, or Code would be stored a second time.
        fakes.folderChooser.answers = {path("Code")};
        const ActionReport report = reportOf(addRoot("~/Notes/x"));
        ::chmod(path("Notes").c_str(), 0755);
        EXPECT_EQ(report.status, "exists");
        EXPECT_EQ(report.message, "~/Code is already the root code.");
        EXPECT_EQ(rootIDs(), (std::vector<std::string>{"code"}));
    });
}

TEST_F(LocationRequestsTest, EditingChangesOnlyWhatIsGiven) {
    // Set beforehand so that the edit, which names no template, can be seen to leave it alone.
    config.roots[0].templateID = "code";
    makeBridge();
    // Unlike adding, editing trims the name before storing it. The id in the fields has no effect:
    // the location is still found as code afterwards, so references to it stay valid.
    const ActionReport edited =
        reportOf(ActionRequest{.kind = Kind::editRoot,
                               .target = "code",
                               .root = Automation::RootFields{.name = " Work ", .id = "other", .color = "red"}});
    EXPECT_EQ(edited.status, "updated");
    EXPECT_EQ(edited.message, "Updated root code.");
    const RootConfig stored = *state->root("code");
    EXPECT_EQ(stored.name, "Work");
    EXPECT_EQ(stored.colorID, "red");
    EXPECT_EQ(stored.icon, "folder");
    EXPECT_EQ(stored.templateID, "code");
    EXPECT_EQ(state->feedback()->message, "Root updated");

    const Failure unknown = failureOf(ActionRequest{.kind = Kind::editRoot, .target = "nope"});
    EXPECT_EQ(unknown.code, "unknown_root");
    EXPECT_EQ(unknown.message, "No root nope.");
    EXPECT_EQ(unknown.choices, (std::vector<std::string>{"code"}));
    // An empty target is treated as an unknown id, which leaves the gap before the full stop.
    EXPECT_EQ(failureOf(ActionRequest{.kind = Kind::editRoot}).message, "No root .");
}

TEST_F(LocationRequestsTest, RemovingALocationNeedsConsent) {
    makeBridge();
    // With no answer queued the prompter declines, and the location must survive that.
    const Failure declined = failureOf(ActionRequest{.kind = Kind::removeRoot, .target = "code"});
    EXPECT_EQ(declined.code, "declined");
    EXPECT_EQ(declined.message, "Not removed \u2014 it was declined in Stackyard.");
    ASSERT_EQ(fakes.prompter.asked.size(), 1u);
    EXPECT_EQ(fakes.prompter.asked[0], (PromptOptions{
                                           .title = "Remove the root \u201CCode\u201D from Stackyard?",
                                           .message = "A command asked to remove it. ~/Code and everything in it stay "
                                                      "on disk \u2014 Stackyard just stops listing them.",
                                           .confirmTitle = "Remove Root",
                                           .cancelTitle = "Cancel",
                                           .destructive = true,
                                       }));
    EXPECT_TRUE(state->root("code"));

    // Without a display nobody was asked, so nobody declined.
    fakes.prompter.personPresent = false;
    // The code is declined as before, so callers that look at the code see one case; the message
    // alone tells that nobody could be asked.
    EXPECT_EQ(failureOf(ActionRequest{.kind = Kind::removeRoot, .target = "code"}),
              Failure("declined",
                      "Not removed \u2014 removing needs Stackyard's window to confirm, and no display is "
                      "available; nothing changed."));
    // Still the one question from the first try, so no prompt was put up without a display.
    EXPECT_EQ(fakes.prompter.asked.size(), 1u);
    EXPECT_TRUE(state->root("code"));
    fakes.prompter.personPresent = true;

    fakes.prompter.answers = {true};
    const ActionReport removed = reportOf(ActionRequest{.kind = Kind::removeRoot, .target = "code"});
    EXPECT_EQ(removed.message, "Removed root code from Stackyard; ~/Code is untouched.");
    EXPECT_FALSE(state->root("code"));
    // Removal takes the entry out of the configuration; the project inside the folder is still on
    // disk.
    EXPECT_TRUE(isFolder(path("Code/web")));
}

TEST_F(LocationRequestsTest, AddingAFolderThatIsAlreadyKnownChangesNothing) {
    // Three ways of being known follow in turn: as a location, as an individual folder, and as a
    // project inside a location.
    config.individualFolders = {{.id = "N", .path = "~/Notes"}};
    makeBridge();
    const ActionReport location = reportOf(ActionRequest{.kind = Kind::addFolder, .path = "~/Code"});
    EXPECT_EQ(location.message, "~/Code is already the root code.");
    EXPECT_TRUE(location.root);
    // The entry is stored as ~/Notes and asked for by its full path, and the two must still match.
    const ActionReport entry = reportOf(ActionRequest{.kind = Kind::addFolder, .path = path("Notes")});
    EXPECT_EQ(entry.message, "~/Notes is already in Stackyard.");
    EXPECT_EQ(entry.folder->id, "N");
    // web is not stored anywhere itself; it is known because it lies directly in the code
    // location, and the report names that location.
    const ActionReport project = reportOf(ActionRequest{.kind = Kind::addFolder, .path = "~/Code/web"});
    EXPECT_EQ(project.status, "exists");
    EXPECT_EQ(project.message, "~/Code/web is already listed through the code root.");
    EXPECT_EQ(project.project->root, "code");
    EXPECT_EQ(state->config().individualFolders.size(), 1u);
}

TEST_F(LocationRequestsTest, AddingAFolderKeepsIt) {
    // Loose is not a location, so solo is not listed through one and has to get an entry of its
    // own.
    folder("Loose/solo");
    makeBridge();
    const ActionReport added = reportOf(ActionRequest{.kind = Kind::addFolder, .path = path("Loose/solo")});
    EXPECT_EQ(added.status, "added");
    EXPECT_EQ(added.message, "Added ~/Loose/solo to Stackyard.");
    ASSERT_EQ(state->config().individualFolders.size(), 1u);
    // The full path from the request is stored with the home folder shortened to ~.
    EXPECT_EQ(state->config().individualFolders[0].path, "~/Loose/solo");
    // The report carries the stored id, which is what a later removeFolder request takes as its
    // target.
    EXPECT_EQ(added.folder->id, state->config().individualFolders[0].id);

    EXPECT_EQ(failureOf(ActionRequest{.kind = Kind::addFolder}).code, "missing_path");
    EXPECT_EQ(failureOf(ActionRequest{.kind = Kind::addFolder, .path = "Loose"}).code, "invalid_path");
    // A missing folder is not created for an individual folder, and no dialog can mend that.
    const Failure missing = failureOf(ActionRequest{.kind = Kind::addFolder, .path = "~/Loose/gone"});
    EXPECT_EQ(missing, Failure("not_found", "~/Loose/gone doesn't exist; nothing changed."));
    EXPECT_FALSE(isFolder(path("Loose/gone")));
    EXPECT_TRUE(fakes.folderChooser.shown.empty());
    // A file is there but is no folder: the person may choose one instead.
    home.dir().writeFile("Loose/notes.txt", "text");
    EXPECT_EQ(failureOf(ActionRequest{.kind = Kind::addFolder, .path = "~/Loose/notes.txt"}).code, "access_declined");
    ASSERT_EQ(fakes.folderChooser.shown.size(), 1u);
    // Adding a location lets the person create a folder in the dialog; an individual folder must
    // exist already, so that is turned off here.
    EXPECT_FALSE(fakes.folderChooser.shown.back().canCreateDirectories);
}

TEST_F(LocationRequestsTest, ALocationPickedInTheDialogFailsWithTheStatesOwnReason) {
    makeBridge();
    // An error is already showing, so the test can tell the reason for this failure from one left
    // over from before.
    state->showFeedback(Feedback::Kind::error, "An older toast");
    home.dir().writeFile("Loose/notes.txt", "text");
    // Picking a location where an individual folder is wanted is refused by the state. The bridge
    // hands on the feedback that the refusal produced, whereas the same pick for a new location is
    // reported as exists.
    fakes.folderChooser.answers = {path("Code")};
    const Failure failure = failureOf(ActionRequest{.kind = Kind::addFolder, .path = "~/Loose/notes.txt"});
    EXPECT_EQ(failure.code, "add_failed");
    EXPECT_EQ(failure.message, state->feedback()->message);
    EXPECT_NE(failure.message, "An older toast");
    EXPECT_TRUE(state->config().individualFolders.empty());
}

TEST_F(LocationRequestsTest, RemovingAFolderNeedsConsentAndLeavesItOnDisk) {
    config.individualFolders = {{.id = "N", .path = "~/Notes"}};
    makeBridge();
    const Failure unknown = failureOf(ActionRequest{.kind = Kind::removeFolder, .target = "X"});
    EXPECT_EQ(unknown.code, "unknown_folder");
    EXPECT_EQ(unknown.message, "No individual folder X.");
    // The target is matched by id, but the choices offered are paths, which a person can
    // recognise.
    EXPECT_EQ(unknown.choices, (std::vector<std::string>{"~/Notes"}));

    EXPECT_EQ(failureOf(ActionRequest{.kind = Kind::removeFolder, .target = "N"}).code, "declined");
    EXPECT_EQ(fakes.prompter.asked.back().title, "Remove ~/Notes from Stackyard?");
    // The entry is still there after the refusal, so the next request can remove it under the same
    // id.
    EXPECT_EQ(state->config().individualFolders.size(), 1u);

    fakes.prompter.answers = {true};
    const ActionReport removed = reportOf(ActionRequest{.kind = Kind::removeFolder, .target = "N"});
    EXPECT_EQ(removed.message, "Removed ~/Notes from Stackyard; the folder is untouched.");
    EXPECT_TRUE(state->config().individualFolders.empty());
    EXPECT_TRUE(isFolder(path("Notes")));
}

}  // namespace
}  // namespace stackyard::test
