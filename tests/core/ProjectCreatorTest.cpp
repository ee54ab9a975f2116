/*
 * Exercises project creation from a typed name to a folder on disk, and the planning of nested
 * paths. Creation turns the name into a slug, looks for a folder that already matches, and
 * otherwise makes one and can fill it from a template, with the outcome returned as a value.
 * Planning reports the route, its link-free destination and the folders still missing, and signals
 * a refusal by throwing. The tests share a fixture with a temporary home and a fixed clock value,
 * so whole outcomes can be compared for equality. Templates have to be seeded before a test can
 * check the files they produce.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include "core/OpenerCatalog.hpp"
#include "core/Paths.hpp"
#include "core/ProjectCreator.hpp"
#include "core/TemplateStore.hpp"
#include "support/Process.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;
namespace fs = std::filesystem;

namespace {

using Outcome = ProjectCreator::Outcome;

// Hidden entries are included, which lets the tests see .git and .gitignore. A folder that does
// not exist makes the iterator throw.
std::set<std::string> entriesOf(const std::string& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

// Member order matters: location is initialised from home, so home has to be declared before it.
// The root's "~/Code" and location name the same folder, once in display form and once as an
// absolute path.
struct ProjectCreatorTest : ::testing::Test {
    test::TempHome home;
    TemplateStore templates;
    std::string location = home.dir().makeFolder("Code");
    RootConfig root{.id = "code", .name = "Code", .icon = "folder", .colorID = "blue", .rootDir = "~/Code"};
    ProjectCreator creator;
    Timestamp now = Timestamp(std::chrono::seconds(1800000000));

    // Creates without a template and with both switches off. A given base takes the place of the
    // root's own folder, which the failure tests use to aim at awkward locations.
    Outcome create(const std::string& name, const std::optional<std::string>& base = std::nullopt) const {
        return creator.create(name, root, false, false, std::nullopt, templates, base, now);
    }
};

}  // namespace

TEST_F(ProjectCreatorTest, CreatingMyProjectGivesAFilledFolder) {
    // The template has to be on disk first: the "code" template is read from there, and its
    // AGENTS.md is compared with the created copy below.
    templates.seedBuiltIns();
    // Builds a creator whose keymap puts the given opener on Return. The inner function captures
    // by copy, so the returned creator keeps no reference to the argument.
    const auto withOpener = [&](const std::string& returnOpener) {
        ProjectCreator c{.scaffolder = {.globalKeymap =
                                            [=] {
                                                return Keymap{{"return", returnOpener}};
                                            },
                                        .apps = [] { return standardKnownApps(); }}};
        return c;
    };

    const auto outcome =
        withOpener("vscode").create("My Project!", root, true, true, "code", templates, std::nullopt, now);
    // "My Project!" is lower-cased, its space becomes an underscore and the exclamation mark is
    // dropped.
    const std::string folder = location + "/my_project";
    // Both dates equal the time that was passed in, not the times of the new folder on disk, so
    // the outcome can be predicted exactly.
    EXPECT_EQ(outcome, Outcome::created({.path = "~/Code/my_project",
                                         .absolutePath = folder,
                                         .folderName = "my_project",
                                         .rootID = "code",
                                         .birthDate = now,
                                         .modifiedDate = now}));
    EXPECT_EQ(entriesOf(folder),
              (std::set<std::string>{"README.md", "AGENTS.md", "CLAUDE.md", ".gitignore", ".vscode", ".git"}));
    EXPECT_EQ(home.dir().readFile("Code/my_project/AGENTS.md"),
              test::readTextFile(templates.directory() + "/code/AGENTS.md"));
    // The exact byte counts mean that a change to the built-in file contents has to be matched by
    // a change here.
    EXPECT_EQ(home.dir().readFile("Code/my_project/.gitignore").size(), 491u);
    EXPECT_EQ(home.dir().readFile("Code/my_project/.vscode/settings.json").size(), 300u);
    // 127 is the shell's usual status for a command that was not found, so the repository checks
    // are skipped on a machine without git.
    if (const auto [code, output, ignored] = test::gitStatus(folder); code != 127) {
        EXPECT_EQ(code, 0) << output;
        EXPECT_NE(output.find("On branch main"), std::string::npos) << output;
    }

    // With Finder on Return there are no editor colours.
    withOpener("finder").create("Other one", root, true, true, "code", templates, std::nullopt, now);
    // The same call leaves out .vscode here, because the opener on Return decides whether that
    // folder is written.
    EXPECT_EQ(entriesOf(location + "/other_one"),
              (std::set<std::string>{"README.md", "AGENTS.md", "CLAUDE.md", ".gitignore", ".git"}));
}

TEST_F(ProjectCreatorTest, ANameThatHasAFolderReusesItUnchanged) {
    // "my app" becomes "my_app", which equals "My_App" once case is ignored.
    home.dir().writeFile("Code/My_App/keep.txt", "kept");
    const auto outcome = creator.create("my app", root, true, true, "code", templates, std::nullopt, now);
    ASSERT_EQ(outcome.kind, Outcome::Kind::exists);
    // The reused folder is described exactly as a scan of the location would describe it, dates
    // included.
    EXPECT_EQ(outcome.folder, creator.scanner.scan(location, "code").front());
    // Template and git were both requested, yet nothing is added to a folder that was already
    // there.
    EXPECT_EQ(entriesOf(location + "/My_App"), (std::set<std::string>{"keep.txt"}));

    // A name with another slug is not reused: "My-App" lower-cased is not "my_app".
    fs::rename(location + "/My_App", location + "/My-App");
    EXPECT_EQ(create("my app").kind, Outcome::Kind::created);
    EXPECT_EQ(entriesOf(location), (std::set<std::string>{"My-App", "my_app"}));

    // Names are compared as read: a decomposed "é" on disk is the composed one typed.
    home.dir().makeFolder("Code/Cafe\u0301");
    // The typed name has the single character U+00E9, while the one on disk is a plain "e"
    // followed by the combining accent U+0301. They are different bytes but the same text once
    // normalised.
    const auto cafe = create("Caf\u00e9");
    EXPECT_EQ(cafe.kind, Outcome::Kind::exists);
    // The outcome keeps the spelling found on disk, so a path built from it still reaches the
    // folder.
    EXPECT_EQ(cafe.folder->folderName, "Cafe\u0301");
}

TEST_F(ProjectCreatorTest, FailuresAndInvalidNames) {
    // The missing location shows the order of the steps: a name without letters or digits is
    // refused before the location is created.
    const std::string missingLocation = home.home() + "/Later/Code";
    EXPECT_EQ(create("!!!", missingLocation), Outcome::invalidName());
    EXPECT_EQ(create("   ", missingLocation), Outcome::invalidName());
    EXPECT_FALSE(fs::exists(home.home() + "/Later"));  // nothing looked at, nothing made

    home.dir().writeFile("Code/my_file", "x");
    EXPECT_EQ(create("My File"), Outcome::failed("A file named my_file is already there"));
    // The link's target does not exist, so a check that follows links would call the name free.
    // The link itself still occupies it.
    fs::create_symlink("nowhere", location + "/broken");
    EXPECT_EQ(create("broken"), Outcome::failed("A file named broken is already there"));
    // The base runs through a regular file, so creating it fails. The message gives the display
    // form of the path together with the system's reason.
    EXPECT_EQ(create("x", location + "/my_file/below"),
              Outcome::failed("Can't create ~/Code/my_file/below: Not a directory"));
}

// Both "New" and "Place" are absent, so the parents are created along with the project folder.
TEST_F(ProjectCreatorTest, AMissingLocationIsCreatedOnFirstUse) {
    root.rootDir = "~/New/Place";
    const auto outcome = create("Idea");
    ASSERT_EQ(outcome.kind, Outcome::Kind::created);
    EXPECT_EQ(outcome.folder->path, "~/New/Place/idea");
    EXPECT_TRUE(fs::is_directory(home.home() + "/New/Place/idea"));
    EXPECT_TRUE(fs::is_empty(home.home() + "/New/Place/idea"));
}

TEST_F(ProjectCreatorTest, PlanningRefusals) {
    home.dir().writeFile("Code/notes.txt", "x");
    home.dir().makeFolder("Code/Foo");
    home.dir().makeFolder("Code/FOO");
    home.dir().makeFolder("Code/inside");
    home.dir().makeFolder("Outside");
    // Two links that lead out in different ways: "self" points at the location itself, which does
    // not count as being inside it, and "out" points at a sibling of it.
    fs::create_directory_symlink(location, location + "/self");
    fs::create_directory_symlink(home.home() + "/Outside", location + "/out");
    // Each name of 200 characters passes the check for a single name. Six of them with five
    // slashes make 1205 characters before the location is added, so it is the total length that
    // fails.
    const std::string longName(200, 'a');

    const std::string enterPath = "Enter a relative path with a folder name between each slash.";
    const std::string needsLetter = "Each folder name needs a letter or number and must fit on disk.";
    const std::string chooseFolder = "Choose an available folder inside this location.";
    // An empty base means planning starts at the root's folder. A given base has to be an
    // absolute, existing folder inside the location, written without "." or ".." parts: "/../Code"
    // is refused although it leads back to the location. " foo /x" shows that names are trimmed
    // before they are matched.
    struct Case {
        std::string path;
        std::optional<std::string> base;
        std::string message;
    } cases[] = {
        {"/abs/path", {}, enterPath},
        {"a//b", {}, enterPath},
        {"a/", {}, enterPath},
        {"~/x", {}, enterPath},
        {"a/.hidden", {}, enterPath},
        {"a/../b", {}, enterPath},
        {"a\tb", {}, enterPath},
        {"a/!!!", {}, needsLetter},
        {std::string(256, 'x'), {}, needsLetter},
        {"fine", "Code", chooseFolder},
        {"fine", location + "/../Code", chooseFolder},
        {"fine", location + "/./inside", chooseFolder},
        {"fine", location + "/missing", chooseFolder},
        {"fine", location + "/notes.txt", chooseFolder},
        {"fine", home.home() + "/Outside", chooseFolder},
        {"fine", location + "/out", chooseFolder},
        {"foo", {}, "More than one name matches \u201Cfoo\u201D. Use its exact spelling."},
        {" foo /x", {}, "More than one name matches \u201Cfoo\u201D. Use its exact spelling."},
        {longName + "/" + longName + "/" + longName + "/" + longName + "/" + longName + "/" + longName,
         {},
         "The project path is too long for this location."},
        {"notes.txt/more", {}, "A file named notes.txt is already there"},
        {"self", {}, "\u201Cself\u201D leads outside this location."},
        {"out/x", {}, "\u201Cout\u201D leads outside this location."},
    };
    for (const auto& c : cases) {
        try {
            // This call has to throw. If it returns, the next line records a failure, and an
            // exception of another type is not caught here and fails the test too.
            creator.planNestedPath(c.path, root, c.base);
            ADD_FAILURE() << "no failure for " << c.path;
        } catch (const ProjectCreator::PathFailure& e) {
            EXPECT_EQ(e.message(), c.message) << c.path;
        }
    }
}

TEST_F(ProjectCreatorTest, PlanningMatchesExistingFoldersAndListsTheMissingOnes) {
    home.dir().makeFolder("Code/A");
    home.dir().makeFolder("Code/Client Work/My Project");
    // The link stays inside the location, so it may be part of a route, unlike the links in the
    // refusal cases.
    fs::create_directory_symlink(location + "/A", location + "/alias");

    // "a" finds the existing "A" and takes its spelling, which leaves "b" as the part to be made.
    auto d = creator.planNestedPath("a/b", root);
    EXPECT_EQ(d.plan, (ProjectCreator::Plan{.folderName = "b",
                                            .baseDirectory = location + "/A",
                                            .absolutePath = location + "/A/b",
                                            .canonicalDestination = location + "/A/b"}));
    // Each missing folder has two paths: the one along the typed route and the one with links
    // resolved. They are equal here because no link is involved.
    EXPECT_EQ(d.missing, (std::vector<ProjectCreator::MissingFolder>{{location + "/A/b", location + "/A/b"}}));

    // The identity follows a link on the existing part of the route.
    d = creator.planNestedPath("alias/New One/deeper", root);
    // New parts become slugs, so "New One" turns into "new_one", while the existing "alias" keeps
    // its name.
    EXPECT_EQ(d.plan.absolutePath, location + "/alias/new_one/deeper");
    EXPECT_EQ(d.plan.canonicalDestination, location + "/A/new_one/deeper");
    // Parents come before their children, so the folders can be created in list order.
    EXPECT_EQ(d.missing, (std::vector<ProjectCreator::MissingFolder>{
                             {location + "/alias/new_one", location + "/A/new_one"},
                             {location + "/alias/new_one/deeper", location + "/A/new_one/deeper"}}));

    // Every piece exists: matched by case and by slug.
    d = creator.planNestedPath("client-work/my-project", root);
    EXPECT_TRUE(d.missing.empty());
    const std::string existing = location + "/Client Work/My Project";
    // With nothing missing, the plan carries the existing folder's record, and the names are those
    // on disk rather than the typed ones.
    EXPECT_EQ(d.plan, (ProjectCreator::Plan{.folderName = "My Project",
                                            .baseDirectory = location + "/Client Work",
                                            .absolutePath = existing,
                                            .canonicalDestination = existing,
                                            .existing = ProjectCreator::existingProjectFolder(existing, root)}));
    EXPECT_EQ(d.plan.existing->path, "~/Code/Client Work/My Project");
    EXPECT_EQ(d.plan.existing->rootID, "code");
    EXPECT_TRUE(d.plan.existing->modifiedDate);

    // A base directory inside the location.
    d = creator.planNestedPath("x", root, location + "/A");
    // The plan starts from the base instead of the root's folder.
    EXPECT_EQ(d.plan.absolutePath, location + "/A/x");
}
