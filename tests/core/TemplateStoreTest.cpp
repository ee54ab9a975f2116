/*
 * Checks the folder of project templates: seeding it with built-in ones, listing, creating, and
 * copying a template into a project. The tests arrange files below a temporary home, call the
 * store, then compare whole directory trees, so an unexpected extra file fails as surely as a
 * missing one. A rule shared by installing and applying is that existing entries stay as they are,
 * even broken links. Template ids are plain folder names, and other forms are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <sys/stat.h>

#include "core/TemplateStore.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;
namespace fs = std::filesystem;

namespace {

// Lists paths relative to `folder`: folders end in "/", and links are written as "name -> target".
// The iterator does not descend into linked folders by default, so a link to the home folder adds
// one line and not its whole tree.
std::set<std::string> treeWithLinksOf(const std::string& folder) {
    std::set<std::string> out;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const auto rel = it->path().lexically_relative(folder).string();
        // The link test must come first: `is_directory` follows links, so a link to a folder would
        // otherwise be listed as a real folder.
        if (it->is_symlink())
            out.insert(rel + " -> " + fs::read_symlink(it->path()).string());
        else
            out.insert(rel + (it->is_directory() ? "/" : ""));
    }
    return out;
}

std::vector<std::string> ids(const std::vector<TemplateStore::TemplateInfo>& infos) {
    std::vector<std::string> out;
    out.reserve(infos.size());
    for (const auto& i : infos) out.push_back(i.id);
    return out;
}

// `templates` and `project` are initialised from `home`, which therefore has to be declared before
// them. The two helpers spell out the path below the home folder themselves, and it must keep
// naming the same place as `templates`.
struct TemplateStoreTest : ::testing::Test {
    test::TempHome home;
    TemplateStore store;
    std::string templates = home.dataFolder() + "/Templates";
    std::string project = home.dir().makeFolder("Code/project");

    // Returns the path of the written file, so a caller can go on to change its permissions.
    std::string write(const std::string& relative, const std::string& bytes = "x") const {
        return home.dir().writeFile(".local/share/Stackyard/Templates/" + relative, bytes);
    }
    std::string folder(const std::string& relative) const {
        return home.dir().makeFolder(".local/share/Stackyard/Templates/" + relative);
    }
};

}  // namespace

TEST_F(TemplateStoreTest, LivesInTheDataFolderAndIsCreated) {
    EXPECT_EQ(store.directory(), templates);
    EXPECT_TRUE(fs::is_directory(templates));
    EXPECT_TRUE(store.list().empty());
}

TEST_F(TemplateStoreTest, SeedingAnEmptyFolderWritesTheBuiltInsByteForByte) {
    store.seedBuiltIns();
    EXPECT_EQ(treeWithLinksOf(templates),
              (std::set<std::string>{"code/", "code/AGENTS.md", "code/CLAUDE.md", "code/README.md", "notes/",
                                     "notes/README.md", "notes/in/", "notes/out/", "video/", "video/README.md",
                                     "video/audio/", "video/exports/", "video/footage/"}));
    EXPECT_EQ(test::readTextFile(templates + "/notes/README.md"),
              "# Notes\n\nA place for one piece of thinking: notes, drafts and the material behind them.\n\n"
              "- `in/` — sources, references and anything you collect\n- `out/` — drafts and finished pieces\n\n"
              "This folder came from the Notes template in Stackyard. Change the template\n"
              "in Stackyard → Settings → Templates.\n");
    const std::string codeReadme = test::readTextFile(templates + "/code/README.md");
    EXPECT_EQ(codeReadme,
              "# Project name\n\nWhat this project is, in a sentence or two.\n\n## Getting started\n\n"
              "How to build, run and test it.\n");
    const std::string agents = test::readTextFile(templates + "/code/AGENTS.md");
    EXPECT_EQ(agents,
              "# Notes for coding agents\n\n- Read the README and the existing code before changing anything.\n"
              "- Follow the conventions already in the project.\n- Keep changes small and easy to review.\n"
              "- Ask before adding dependencies.\n- Never commit secrets.\n");
    EXPECT_EQ(test::readTextFile(templates + "/code/CLAUDE.md"), "@AGENTS.md\n");
    const std::string videoReadme = test::readTextFile(templates + "/video/README.md");
    EXPECT_EQ(
        videoReadme,
        "# Video\n\n- `footage/` — camera and screen recordings\n- `audio/` — voice-over, music and sound\n"
        "- `exports/` — rendered cuts\n\nNew projects get a `.gitignore` that keeps large video files out of Git.\n");
    // These sizes are bytes, not characters: an em dash in the video text takes three bytes in
    // UTF-8.
    EXPECT_EQ(codeReadme.size(), 112u);
    EXPECT_EQ(agents.size(), 241u);
    EXPECT_EQ(videoReadme.size(), 203u);

    const auto list = store.list();
    EXPECT_EQ(ids(list), (std::vector<std::string>{"code", "notes", "video"}));
    // The fields are the id, the number of top-level entries and a preview, with files ahead of
    // folders. Nested content is not counted.
    EXPECT_EQ(list[0], (TemplateStore::TemplateInfo{"code", 3, {"AGENTS.md", "CLAUDE.md", "README.md"}}));
    EXPECT_EQ(list[1], (TemplateStore::TemplateInfo{"notes", 3, {"README.md", "in/", "out/"}}));
    EXPECT_EQ(list[2], (TemplateStore::TemplateInfo{"video", 4, {"README.md", "audio/", "exports/", "footage/"}}));
}

TEST_F(TemplateStoreTest, SeedingCountsOnlyVisibleFolders) {
    // Neither a loose file nor a hidden folder is a template, so the folder still counts as empty
    // and seeding goes ahead.
    write("loose.txt");
    folder(".hidden");
    store.seedBuiltIns();
    EXPECT_EQ(ids(store.list()), (std::vector<std::string>{"code", "notes", "video"}));

    // With any template left, a deleted built-in stays deleted.
    fs::remove_all(templates + "/notes");
    store.seedBuiltIns();
    EXPECT_EQ(ids(store.list()), (std::vector<std::string>{"code", "video"}));
}

TEST_F(TemplateStoreTest, InstallingNeverReplacesWhatIsThere) {
    // The built-ins are held in the order notes, code, so index 1 is "code" and index 0, used
    // further down, is "notes".
    const auto& code = Templates::builtIns()[1];
    store.installBuiltIn(code);
    write("code/README.md", "my own");
    // One file is edited and another deleted, so the second install would be noticed whether it
    // overwrote files or just filled gaps.
    fs::remove(templates + "/code/AGENTS.md");
    store.installBuiltIn(code);  // the template exists: nothing of it is written
    EXPECT_EQ(test::readTextFile(templates + "/code/README.md"), "my own");
    EXPECT_FALSE(fs::exists(templates + "/code/AGENTS.md"));

    fs::create_symlink("elsewhere", templates + "/notes");  // even a broken link holds the name
    store.installBuiltIn(Templates::builtIns()[0]);
    EXPECT_TRUE(fs::is_symlink(templates + "/notes"));
    // Writing through the link would have created its target, so the target's absence is checked
    // as well.
    EXPECT_FALSE(fs::exists(templates + "/elsewhere"));
}

TEST_F(TemplateStoreTest, InfoCountsEntriesAndOrdersThePreview) {
    for (const char* f : {"mixed/b.txt", "mixed/A.md", "mixed/.DS_Store", "six/f", "six/E", "six/d", "six/C", "six/b",
                          "six/a", "hidden/.gitignore"})
        write(f);
    folder("mixed/Zeta");
    folder("mixed/alpha");
    fs::create_directory_symlink(templates + "/mixed/alpha", templates + "/mixed/link-to-folder");
    fs::create_symlink("gone", templates + "/mixed/broken");
    write("not-a-template.txt");

    const auto list = store.list();
    EXPECT_EQ(ids(list), (std::vector<std::string>{"hidden", "mixed", "six"}));
    EXPECT_EQ(list[0], (TemplateStore::TemplateInfo{"hidden", 1, {".gitignore"}}));
    // "mixed" has six entries because `.DS_Store` is not counted: two files, two folders and two
    // links. The preview stops at four items. The broken link sorts among the files, and "alpha/"
    // takes the last place, leaving out "Zeta/".
    EXPECT_EQ(list[1], (TemplateStore::TemplateInfo{"mixed", 6, {"A.md", "b.txt", "broken", "alpha/"}}));
    // Case is ignored in the order, so "C" stands between "b" and "d". The count is still 6
    // although four names are shown.
    EXPECT_EQ(list[2], (TemplateStore::TemplateInfo{"six", 6, {"a", "b", "C", "d"}}));
    // The flag in each pair marks a folder; it moves the name behind the files and adds the slash.
    EXPECT_EQ(previewItemsOrder({{"b.txt", false}, {"A.md", false}, {"Zeta", true}, {"alpha", true}}),
              (std::vector<std::string>{"A.md", "b.txt", "alpha/", "Zeta/"}));
    EXPECT_FALSE(store.templateInfo(templates + "/not-a-template.txt"));
}

TEST_F(TemplateStoreTest, ALinkedTemplateIsListedAndCopiedFromItsTarget) {
    home.dir().writeFile("Shared/kit/tool.sh", "#!/bin/sh\n");
    // A link that is itself the template is followed, unlike links inside a template, which are
    // copied as links.
    fs::create_directory_symlink(home.home() + "/Shared/kit", templates + "/kit");
    const auto list = store.list();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], (TemplateStore::TemplateInfo{"kit", 1, {"tool.sh"}}));
    EXPECT_TRUE(store.applyTemplate("kit", project));
    EXPECT_EQ(home.dir().readFile("Code/project/tool.sh"), "#!/bin/sh\n");
}

TEST_F(TemplateStoreTest, CreatingATemplate) {
    using R = TemplateStore::CreateResult;
    // The name is lowercased, the space becomes an underscore and the "!" is dropped. "my
    // template" leads to the same id and so reports `exists`, and nothing usable is left of "!!!".
    EXPECT_EQ(store.createTemplate("My Template!"), R::created("my_template"));
    EXPECT_TRUE(fs::is_directory(templates + "/my_template"));
    EXPECT_TRUE(fs::is_empty(templates + "/my_template"));
    EXPECT_EQ(store.createTemplate("my template"), R::exists("my_template"));
    EXPECT_EQ(store.createTemplate("!!!"), R::invalidName());
    // A plain file blocks the name but is not a template, so the result is a failure with a
    // message and not `exists`.
    write("taken");
    EXPECT_EQ(store.createTemplate("Taken"), R::failed("A file named taken already exists in Templates."));
}

TEST_F(TemplateStoreTest, ApplyingCopiesEverythingButNeverReplaces) {
    write("web/index.html", "<html>");
    write("web/.gitignore", "node_modules/\n");
    write("web/.DS_Store");
    write("web/src/.DS_Store", "nested");
    write("web/src/main.js", "main");
    write("web/docs/guide.md", "template guide");
    // The executable bit is set on the source so that the copy can be checked for it.
    chmod(write("web/run.sh", "#!/bin/sh\n").c_str(), 0755);
    home.dir().writeFile("secret.txt", "secret");
    // Both links point outside the template. They must arrive as links, because following them
    // would copy the secret file's content and the home folder, which contains the project itself.
    fs::create_symlink(home.home() + "/secret.txt", templates + "/web/outside-link");
    fs::create_directory_symlink(home.home(), templates + "/web/src/home-link");
    home.dir().writeFile("Code/project/docs/mine.md", "mine");  // same name as a template folder

    EXPECT_TRUE(store.applyTemplate("web", project));
    // The project already has a "docs" folder, so it is left alone as a whole: `guide.md` is not
    // merged in. The `.DS_Store` at the template's top level is skipped, while the one inside
    // "src" comes along with its folder.
    EXPECT_EQ(treeWithLinksOf(project),
              (std::set<std::string>{".gitignore", "docs/", "docs/mine.md", "index.html", "run.sh",
                                     "outside-link -> " + home.home() + "/secret.txt", "src/", "src/.DS_Store",
                                     "src/main.js", "src/home-link -> " + home.home()}));
    EXPECT_EQ(home.dir().readFile("Code/project/src/main.js"), "main");
    EXPECT_EQ(fs::status(project + "/run.sh").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);

    // A second application changes nothing that is there.
    write("web/index.html", "changed");
    // The call still returns true when nothing is left to copy: the result says that the template
    // was found and applied, not that files were written.
    EXPECT_TRUE(store.applyTemplate("web", project));
    EXPECT_EQ(home.dir().readFile("Code/project/index.html"), "<html>");
}

TEST_F(TemplateStoreTest, OnlyPlainFolderNamesAreLookedUp) {
    write("real/file.txt");
    // This folder really exists beside Templates, so "../outside" has to be refused for its form
    // and not because nothing is there. Likewise "real/.." would lead to the Templates folder
    // itself.
    home.dir().writeFile(".local/share/Stackyard/outside/file.txt", "x");
    for (const char* id : {"", "..", "../outside", "real/..", "a/b", ".hidden", "a..b", "missing"})
        EXPECT_FALSE(store.applyTemplate(id, project)) << id;
    EXPECT_TRUE(fs::is_empty(project));
    // The same store and project accept a plain name, so the refusals above do not come from the
    // setup.
    EXPECT_TRUE(store.applyTemplate("real", project));
}

TEST_F(TemplateStoreTest, SpecialFilesAreSkippedAndATemplateHoldingTheProjectEnds) {
    write("odd/file.txt");
    // Opening a pipe for reading normally blocks until something writes to it, so an attempt to
    // copy this one could hang the test.
    ASSERT_EQ(mkfifo((templates + "/odd/pipe").c_str(), 0644), 0);
    EXPECT_TRUE(store.applyTemplate("odd", project));
    EXPECT_EQ(treeWithLinksOf(project), (std::set<std::string>{"file.txt"}));

    // A project inside its own template: the copy must not chase itself.
    write("self/a.txt");
    const std::string inner = folder("self/inner");
    EXPECT_TRUE(store.applyTemplate("self", inner));
    // The project folder is itself an entry of the template, yet no "inner/" turns up within it.
    // Copying it would place a folder inside itself and give the walk new content without end.
    EXPECT_EQ(treeWithLinksOf(inner), (std::set<std::string>{"a.txt"}));
}
