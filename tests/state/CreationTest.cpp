// Making projects from the launcher: the quick create, the fall-back to the New Project sheet,
// and flat and nested creations with their outcomes, toasts, folders and saved recents.
#include "StateFixture.hpp"

#include "core/Paths.hpp"
#include "support/Unprivileged.hpp"

namespace stackyard::test {
namespace {

class CreationTest : public StateTest {
protected:
    // A location ~/Code whose plain Return opens "code", an installed application.
    void SetUp() override {
        folder("Code");
        config.roots = {location("code", "Code Projects", "~/Code")};
        config.apps = {opener("code", "Code"), opener("term", "Terminal")};
        config.keymap = {{"return", "code"}};
        // The names on the right are what launches() reports: the opener "code" shows up there as
        // "code.desktop".
        fakes.workspace.bundles = {{"com.example.code", "code.desktop"}, {"com.example.term", "term.desktop"}};
    }

    // Take this reference afresh after adding a location, since growing the list may move its
    // elements.
    RootConfig& codeLocation() { return config.roots.front(); }

    // A template folder in the data folder (so that no built-in ones are seeded).
    void makeTemplate(const std::string& id, const std::string& file) {
        // The text names the template, so a test can tell from a created file which template it
        // was copied from.
        home.dir().writeFile(".local/share/Stackyard/Templates/" + id + "/" + file, "from " + id);
    }

    std::string toast() const { return state->feedback() ? state->feedback()->message : "(none)"; }
    // False both for a toast of another kind and for no toast at all.
    bool toastIsError() const { return state->feedback() && state->feedback()->kind == Feedback::Kind::error; }

    // The folders handed to applications, as "application: ~/path".
    std::vector<std::string> launches() const {
        // Flattened to one line per folder, so a launch with two items gives two lines. Paths are
        // shortened to ~ to keep the expectations independent of where the test home lies.
        std::vector<std::string> out;
        for (const auto& launch : fakes.workspace.launches)
            for (const auto& item : launch.items) out.push_back(launch.application + ": " + abbreviatingTilde(item));
        return out;
    }

    // Opener, template and the nested flag stay unset, which leaves the opener and template to the
    // location's defaults.
    AppState::CreateRequest flat(const std::string& name) const { return {.name = name, .rootID = "code"}; }

    // A nested request confirmed against the plan the sheet would show now.
    AppState::CreateRequest confirmedNested(const std::string& typed) {
        const auto plan = state->nestedDestinationPlan(typed, config.roots.front(), std::nullopt);
        // EXPECT, since ASSERT cannot be used in a function that returns a value; the request
        // below therefore copes with a missing plan by leaving both confirmations unset.
        EXPECT_TRUE(plan) << typed;
        return {.name = typed,
                .rootID = "code",
                .nestedPath = true,
                .confirmedPath = plan ? std::optional(plan->absolutePath) : std::nullopt,
                .confirmedIdentity = plan ? std::optional(plan->canonicalDestination) : std::nullopt};
    }
};

// SetUp does configure a location; what is missing is a scope, as setScope is never called here.
// The name is carried to the sheet as typed, and no folder is made yet.
TEST_F(CreationTest, WithoutALocationReturnOpensTheSheetWithTheName) {
    makeState();
    state->setQuery("Fresh idea");
    state->beginNewProject("Fresh idea");

    ASSERT_TRUE(state->overlay());
    EXPECT_EQ(*state->overlay(), Overlay{Overlay::NewProject{.prefillName = "Fresh idea"}});
    EXPECT_EQ(state->query(), "Fresh idea");
    EXPECT_FALSE(ProjectScanner::exists(path("Code/fresh_idea")));
    EXPECT_FALSE(state->feedback());
}

// Each case enters a name as typed and expects the folder name derived from it: "My App" becomes
// my_app. "Existing" becomes existing, which is already there, so it is opened instead of made.
TEST_F(CreationTest, QuickCreateMakesTheProjectWhereTheLauncherIsAndOpensIt) {
    const std::string client = folder("Code/client");
    folder("Code/existing");
    const struct {
        const char* name;
        bool browse;
        const char* toast;
        const char* opened;  // nothing when nothing opens
    } cases[] = {
        {"My App", false, "Project created", "~/Code/my_app"},
        {"Site", true, "Project created", "~/Code/client/site"},
        {"Existing", false, "Existing project opened", "~/Code/existing"},
        {"!!!", false, "Name a project first", nullptr},
    };
    makeState();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.workspace.launches.clear();
        state->setScope(Scope::root("code"));
        // While browsing, the open folder takes the place of the location as the parent: "Site"
        // lands in Code/client, not in Code.
        if (c.browse) state->browseInto(project(client), std::nullopt);
        state->setQuery(state->browsePath() + c.name);

        state->beginNewProject(c.name);
        // Read before runDue(), because the deferred opening replaces this toast with "Opened in
        // Code".
        EXPECT_EQ(toast(), c.toast);
        // The query is cleared even for "!!!", which makes nothing.
        EXPECT_EQ(state->query(), "");
        fakes.scheduler.runDue();
        if (c.opened) {
            EXPECT_TRUE(ProjectScanner::isFolder(expandingTilde(c.opened)));
            EXPECT_EQ(launches(), std::vector<std::string>{std::string("code.desktop: ") + c.opened});
            EXPECT_EQ(toast(), "Opened in Code");
            EXPECT_EQ(state->recentsFile().recents.front().path, c.opened);
        } else {
            EXPECT_TRUE(launches().empty());
        }
        // Leaves the browsed folder, so that the next case is made in the location itself.
        state->setBrowseStack({});
    }
    EXPECT_EQ(savedRecents(), ConfigStore::encodeRecents(state->recentsFile()));
    // The existing folder was left as it was.
    EXPECT_FALSE(ProjectScanner::exists(path("Code/existing/.gitignore")));
}

TEST_F(CreationTest, QuickCreateTakesOneSwitchForTheRepositoryAndItsIgnoreFile) {
    codeLocation().writeGitignore = true;  // not consulted by the quick create
    config.roots.push_back(location("git", "Git", "~/Git"));
    // This flag alone brings both: "tracked" gets .git and .gitignore, while "plain", whose
    // location sets only writeGitignore, gets neither.
    config.roots.back().initGit = true;
    folder("Git");
    makeState();

    state->setScope(Scope::root("code"));
    state->beginNewProject("plain");
    state->setScope(Scope::root("git"));
    state->beginNewProject("tracked");

    EXPECT_FALSE(ProjectScanner::exists(path("Code/plain/.git")));
    EXPECT_FALSE(ProjectScanner::exists(path("Code/plain/.gitignore")));
    EXPECT_TRUE(ProjectScanner::isFolder(path("Git/tracked/.git")));
    EXPECT_TRUE(ProjectScanner::exists(path("Git/tracked/.gitignore")));
}

// The opener is looked up in three steps: the request's own if it is still configured, then the
// location's override for Return, then the key map.
TEST_F(CreationTest, TheOpenerFallsBackToTheLocationsReturnKey) {
    makeState();
    // An application that is no longer configured: the location's plain Return opener.
    auto request = flat("one");
    request.openerID = "gone";
    EXPECT_TRUE(state->createProject(request));
    request = flat("two");
    request.openerID = "term";
    EXPECT_TRUE(state->createProject(request));
    // The location's own exception for Return wins over the key map.
    state->editConfig([](AppState::ConfigFile& c) {
        c.roots[0].openerOverrides = OpenerOverrides{{"return", "term"}};
    });
    EXPECT_TRUE(state->createProject(flat("three")));
    // One run delivers all three openings, in the order of the creations.
    fakes.scheduler.runDue();
    EXPECT_EQ(launches(), (std::vector<std::string>{"code.desktop: ~/Code/one", "term.desktop: ~/Code/two",
                                                    "term.desktop: ~/Code/three"}));

    // No plain Return opener at all: created, and not opened.
    state->editConfig([](AppState::ConfigFile& c) {
        // Both have to go: with only the override reset, Return would fall back to "code" from the
        // key map.
        c.roots[0].openerOverrides.reset();
        c.keymap.clear();
    });
    fakes.workspace.launches.clear();
    EXPECT_TRUE(state->createProject(flat("four")));
    fakes.scheduler.runDue();
    EXPECT_TRUE(ProjectScanner::isFolder(path("Code/four")));
    EXPECT_TRUE(launches().empty());
    EXPECT_EQ(toast(), "Project created");
}

TEST_F(CreationTest, TheTemplateIsTheRequestsTheLocationsOrNone) {
    makeTemplate("web", "index.html");
    makeTemplate("notes", "README.md");
    codeLocation().templateID = "web";
    makeState();

    auto request = flat("default");
    EXPECT_TRUE(state->createProject(request));
    request = flat("bare");
    // An unset templateID means the location's "web", so asking for no template takes a value of
    // its own.
    request.templateID = "";
    EXPECT_TRUE(state->createProject(request));
    request = flat("chosen");
    request.templateID = "notes";
    EXPECT_TRUE(state->createProject(request));

    EXPECT_EQ(readTextFile(path("Code/default/index.html")), "from web");
    EXPECT_FALSE(ProjectScanner::exists(path("Code/bare/index.html")));
    EXPECT_EQ(readTextFile(path("Code/chosen/README.md")), "from notes");
    // The request's template replaces the location's; the two are not merged.
    EXPECT_FALSE(ProjectScanner::exists(path("Code/chosen/index.html")));
}

TEST_F(CreationTest, FailuresKeepTheSheetOpen) {
    // A plain file, which "Taken" runs into once it has been turned into the folder name taken.
    home.dir().writeFile("Code/taken", "a file");
    makeState();
    const Overlay sheet{Overlay::NewProject{.prefillName = "x", .rootID = "code"}};
    const struct {
        AppState::CreateRequest request;
        const char* toast;
    } cases[] = {
        {{.name = "x", .rootID = "gone"}, "Unknown location"},
        {flat("  "), "Name a project first"},
        {flat("Taken"), "A file named taken is already there"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        // Set again for each case, so that an overlay closed by one failure could not hide behind
        // another.
        state->setOverlay(sheet);
        EXPECT_FALSE(state->createProject(c.request));
        EXPECT_EQ(toast(), c.toast);
        EXPECT_TRUE(toastIsError());
        EXPECT_EQ(state->overlay(), sheet);
    }
    // Success closes it.
    EXPECT_TRUE(state->createProject(flat("fine")));
    EXPECT_FALSE(state->overlay());
}

// Each part of the path is turned into a folder name by itself: "a/B side/c" becomes a/b_side/c,
// where a is reused and the other two are made.
TEST_F(CreationTest, ANestedPathMakesTheMissingFoldersInOrder) {
    folder("Code/a");
    codeLocation().initGit = true;  // the location's flags do not count: the request's do
    makeState();
    auto request = confirmedNested("a/B side/c");
    // Unlike in the quick create, the ignore file is asked for separately here and comes without a
    // repository.
    request.writeGitignore = true;
    state->setOverlay(Overlay{Overlay::NewProject{.prefillName = "a/B side/c", .rootID = "code"}});

    EXPECT_TRUE(state->createProject(request));
    EXPECT_EQ(toast(), "Project created");
    EXPECT_FALSE(state->overlay());
    EXPECT_TRUE(ProjectScanner::isFolder(path("Code/a/b_side/c")));
    EXPECT_TRUE(ProjectScanner::exists(path("Code/a/b_side/c/.gitignore")));
    EXPECT_FALSE(ProjectScanner::exists(path("Code/a/b_side/c/.git")));
    fakes.scheduler.runDue();
    EXPECT_EQ(launches(), std::vector<std::string>{"code.desktop: ~/Code/a/b_side/c"});
    EXPECT_EQ(state->recentsFile().recents.front().path, "~/Code/a/b_side/c");
    EXPECT_EQ(savedRecents(), ConfigStore::encodeRecents(state->recentsFile()));
}

TEST_F(CreationTest, FoldersMadeMeanwhileAreTakenWhenTheyAreTheConfirmedOnes) {
    makeState();
    // a/b appears after the person confirmed: the same folder, so the creation goes on.
    const auto request = confirmedNested("a/b/c");
    // A real folder, not a link, so the path and the canonical destination both still match what
    // was confirmed.
    folder("Code/a/b");
    EXPECT_TRUE(state->createProject(request));
    EXPECT_EQ(toast(), "Project created");
    EXPECT_TRUE(ProjectScanner::isFolder(path("Code/a/b/c")));

    // The destination itself appeared: it is opened, not filled.
    const auto again = confirmedNested("x/y");
    folder("Code/x/y");
    EXPECT_TRUE(state->createProject(again));
    EXPECT_EQ(toast(), "Existing project opened");
    fakes.scheduler.runDue();
    // The last entry, since the launch of a/b/c from the first half is in the list too.
    EXPECT_EQ(launches().back(), "code.desktop: ~/Code/x/y");
}

TEST_F(CreationTest, ANestedDestinationThatChangedOrIsUnconfirmedIsRefused) {
    folder("Code/Clients");
    folder("Elsewhere/b");
    config.roots.push_back(location("clients", "Clients", "~/Code/Clients"));
    makeState();
    const std::string again = "The destination changed or is unavailable. Choose the path again.";

    // These plans are all made before the disk changes below, so each request holds what was true
    // at its confirmation.
    auto unconfirmed = confirmedNested("new/one");
    unconfirmed.confirmedPath.reset();
    auto otherIdentity = confirmedNested("new/two");
    // The path still agrees and only the identity differs, which shows that matching one of the
    // two is not enough.
    otherIdentity.confirmedIdentity = path("Elsewhere/two");
    // a/b became a link that leads out of the location after it was confirmed.
    auto moved = confirmedNested("a/b/c");
    folder("Code/a");
    // The confirmed path still reads Code/a/b/c, but through the link it would now end in
    // Elsewhere/b/c.
    link("Code/a/b", path("Elsewhere/b"));
    // Inside a location nested in the target: made in that location, never from here.
    AppState::CreateRequest nested{.name = "Clients/acme",
                                   .rootID = "code",
                                   .nestedPath = true,
                                   .confirmedPath = path("Code/Clients/acme"),
                                   .confirmedIdentity = path("Code/Clients/acme")};

    for (const auto* request : {&unconfirmed, &otherIdentity, &moved, &nested}) {
        SCOPED_TRACE(request->name);
        EXPECT_FALSE(state->createProject(*request));
        EXPECT_EQ(toast(), again);
    }
    // Not even the parent folder is made: the refusal comes before the first folder.
    EXPECT_FALSE(ProjectScanner::exists(path("Code/new")));
    EXPECT_FALSE(ProjectScanner::exists(path("Elsewhere/b/c")));
    EXPECT_FALSE(ProjectScanner::exists(path("Code/Clients/acme")));
    EXPECT_EQ(fakes.workspace.launches.size(), 0u);
}

TEST_F(CreationTest, ANestedPathThatCannotBePlannedOrMadeShowsWhy) {
    folder("Code/shut");
    makeState();
    // The empty part between the slashes allows no plan, so the confirmation is filled in by hand;
    // confirmedNested would fail the test.
    const auto bad = AppState::CreateRequest{.name = "a//b",
                                             .rootID = "code",
                                             .nestedPath = true,
                                             .confirmedPath = path("Code/a/b"),
                                             .confirmedIdentity = path("Code/a/b")};
    EXPECT_FALSE(state->createProject(bad));
    EXPECT_EQ(toast(), "The destination changed or is unavailable. Choose the path again.");

    // Planned while the folder is still writable, so that the failure comes from making the
    // folders and not from the confirmation.
    const auto request = confirmedNested("shut/inner/deep");
    // Root is not held back by permission bits, so the refusal shows only under an ordinary user.
    runAsUnprivilegedUser(home.home(), [&] {
        // 0555 lets the folder be read and entered but not written, so making "inner" fails.
        ASSERT_EQ(::chmod(path("Code/shut").c_str(), 0555), 0);
        EXPECT_FALSE(state->createProject(request));
        EXPECT_EQ(toast(), "Permission denied");
        EXPECT_TRUE(toastIsError());
    });
    EXPECT_FALSE(ProjectScanner::exists(path("Code/shut/inner")));
}

}  // namespace
}  // namespace stackyard::test
