// Drives the built `stackyard` as a shell or an agent would: isolated HOME and XDG folders,
// a fixture configuration, and checks of standard output, standard error, files and exit code.
#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/Json.hpp"
#include "support/Process.hpp"
#include "support/TempDir.hpp"

using namespace stackyard;
namespace fs = std::filesystem;

namespace {

// Apart from names and looks, the two roots differ in writeGitignore: on for `code`, off for
// `notes`. Neither starts a git repository, which is why a project created in `code` is expected
// to hold .gitignore but no .git. The `~` paths resolve inside the temporary home because run()
// sets HOME to it. Several tests pin the number of roots, so adding one here changes their
// expected text.
const char* kConfig = R"({
  "version" : 4,
  "apps" : [
    {"id" : "finder", "title" : "Finder", "compactTitle" : "Finder", "badge" : "F", "aliases" : ["finder", "reveal"],
     "launch" : {"kind" : "reveal"}, "bundleID" : "com.apple.finder", "appName" : "Finder"}
  ],
  "keymap" : {"return" : "finder"},
  "roots" : [
    {"id" : "code", "name" : "Code", "icon" : "folder", "colorID" : "blue", "rootDir" : "~/Code",
     "useDatePrefix" : false, "idempotentCreate" : true, "initGit" : false, "writeGitignore" : true},
    {"id" : "notes", "name" : "Notes", "icon" : "book", "colorID" : "green", "rootDir" : "~/Notes",
     "useDatePrefix" : false, "idempotentCreate" : true, "initGit" : false, "writeGitignore" : false}
  ]
})";

// GoogleTest builds a new fixture object for each test, so each has a home of its own. No
// configuration is written here: a test that needs one calls writeConfig() itself, and the tests
// of a missing configuration depend on its absence.
class CommandLine : public ::testing::Test {
protected:
    test::TempDir home;

    void SetUp() override {
        // These names feed fixed expectations. `code` counts 2 projects because .hidden is left
        // out, and the dated folder must be found as `Launch plan`, without its date. One more
        // folder here would change the counts the list tests compare with.
        home.makeFolder("Code/my_app");
        home.makeFolder("Code/2024-03-05__Launch plan");
        home.makeFolder("Code/.hidden");
        home.makeFolder("Notes/ideas");
    }

    void writeConfig(const std::string& text = kConfig) const {
        home.writeFile(".local/share/Stackyard/config.json", text);
    }
    // A folder where the app's lock file belongs: a started app quits at once, unable to lock.
    void blockTheApp() const { home.makeFolder(".local/share/Stackyard/Automation/app.lock"); }

    // `args` is taken by value because the program's path is put in front of it: {"ls"} becomes
    // the binary followed by `ls`. The environment points the home, data and config folders into
    // the temporary home and gives the two display variables no value. The fixed TZ and LANG keep
    // the output from depending on the settings of the machine.
    test::ProcessResult run(std::vector<std::string> args, const std::string& input = "") const {
        args.insert(args.begin(), STACKYARD_BINARY);
        return test::runProcess(args,
                                {{"HOME", home.path()},
                                 {"XDG_DATA_HOME", home / ".local/share"},
                                 {"XDG_CONFIG_HOME", home / ".config"},
                                 {"DISPLAY", std::nullopt},
                                 {"WAYLAND_DISPLAY", std::nullopt},
                                 {"TZ", "Europe/Berlin"},
                                 {"LANG", "C.UTF-8"}},
                                input);
    }
};

}  // namespace

TEST_F(CommandLine, UsageTextByteForByte) {
    const std::string usage = test::readTextFile(STACKYARD_TEST_DATA "/cli/usage.txt");
    // An empty golden text would equal the output of a command that prints nothing, so the test
    // stops here rather than pass without proof.
    ASSERT_FALSE(usage.empty());
    // This test writes no configuration, so help has to be answered before one is needed. A help
    // option after a real command wins over the command, and --json does not change the plain
    // usage text.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"help"}, {"cli"}, {"cli", "--json"}, {"ls", "--help"}, {"create", "-h"}}) {
        const auto r = run(args);
        EXPECT_EQ(r.exitCode, 0) << args[0];
        EXPECT_EQ(r.out, usage) << args[0];
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(CommandLine, UsageErrorsExitTwoWithTheHint) {
    // `message` is the middle of the expected error; the loop adds the prefix and the closing
    // hint. Empty words do not count as a name or a query: {"search", "", ""} gives the same usage
    // line as {"search"}.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"cli", "frobnicate"}, "unknown command \"frobnicate\""},
        {{"ls", "--limit", "0"}, "--limit needs a positive number"},
        {{"search"}, "usage: stackyard search QUERY [--root R] [--exact]"},
        {{"search", ""}, "usage: stackyard search QUERY [--root R] [--exact]"},
        {{"search", "", ""}, "usage: stackyard search QUERY [--root R] [--exact]"},
        {{"create", "", "", "--root", "code"}, "usage: stackyard create NAME --root ROOT"},
        {{"projects", "a", "b"}, "usage: stackyard projects [ROOT] [--limit N]"},
        {{"rename", "only-one"}, "usage: stackyard rename PROJECT NEW_FOLDER_NAME   (quote names with spaces)"},
        {{"icon", "a", "b", "c"}, "usage: stackyard icon PROJECT [ICON] [--color C] [--clear]"},
        {{"roots", "LIST"}, "roots has no \"LIST\" — use list, add, edit, or remove"},
        {{"folders", "add"}, "usage: stackyard folders add PATH"},
        {{"create", "--json"}, "usage: stackyard create NAME --root ROOT"},
    };
    // A valid configuration rules out the `not set up` failure, which exits with 1, so the 2
    // expected below comes from the words alone.
    writeConfig();
    for (const auto& c : cases) {
        const auto r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string("stackyard: ") + c.message + "\nRun `stackyard help` for usage.\n");
    }
}

TEST_F(CommandLine, WithoutConfigurationEveryReaderSaysNotSetUp) {
    const auto r = run({"projects"});
    EXPECT_EQ(r.exitCode, 1);
    // A missing configuration shows the way out from the terminal.
    EXPECT_EQ(r.err,
              "stackyard: No Stackyard configuration at ~/.local/share/Stackyard/config.json. "
              "Add a location with `stackyard roots add ~/Code`, or open Stackyard once and choose where your "
              "work lives.\n");
    const auto json = run({"ls", "--json"});
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_EQ(parseJson(json.out)["error"]["code"], "not_set_up");
    EXPECT_FALSE(fs::exists(home / ".local/share/Stackyard/config.json"));  // the command line never writes it

    // One that is there but holds no configuration is not called missing: the command says the
    // app sets it aside. Adding a location would meet it again, so neither the way out nor the
    // app is offered, and the file stays.
    writeConfig("{\"roots\": [");
    // The type is named on the first element because the loop deduces the element type of the
    // braced list from it; the later lists convert to it. The two `add` commands must stop at the
    // same message as a plain read.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"roots"}, {"roots", "add", "~/Notes"}, {"folders", "add", "~/Notes"}}) {
        const auto broken = run(args);
        EXPECT_EQ(broken.exitCode, 1) << args.back();
        EXPECT_EQ(broken.err,
                  "stackyard: Stackyard's configuration at ~/.local/share/Stackyard/config.json can't be "
                  "read. Stackyard sets it aside as config.json.corrupt and starts afresh the next time it starts or "
                  "saves a setting.\n");
    }
    EXPECT_EQ(home.readFile(".local/share/Stackyard/config.json"), "{\"roots\": [");
    EXPECT_FALSE(fs::exists(home / ".local/share/Stackyard/Automation"));  // no app was started
}

// Only no words, --login-item and Qt's own arguments start the app (end-to-end tests); every
// other first word is answered at once.
TEST_F(CommandLine, FirstWordsThatAreNoCommandAreAnsweredAtOnce) {
    writeConfig();
    // The version is read from the program's own status report, so the --version row needs no
    // fixed number, and the two commands are tied to the same value.
    const std::string version = parseJson(run({"status", "--json"}).out)["version"].get<std::string>();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string firstLine;  // of stdout when it exits 0, else of stderr
    } cases[] = {
        {{"--help"}, 0, "stackyard \u2014 Stackyard from the command line: find, create, and open project folders."},
        {{"-h"}, 0, "stackyard \u2014 Stackyard from the command line: find, create, and open project folders."},
        {{"--version"}, 0, "stackyard " + version},
        {{"serach", "hello"}, 2, "stackyard: unknown command \"serach\" \u2014 did you mean \"search\"?"},
        {{"Status"}, 2, "stackyard: unknown command \"Status\" \u2014 did you mean \"status\"?"},
        {{"my_app"}, 2, "stackyard: unknown command \"my_app\""},
        {{"--bogus"}, 2, "stackyard: unknown option --bogus"},
    };
    for (const auto& c : cases) {
        const auto r = run(c.args);
        const std::string& text = c.exitCode == 0 ? r.out : r.err;
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0];
        // For `my_app` this cuts off the hint line and leaves `stackyard: unknown command
        // "my_app"`. When there is no line break, find() returns npos and substr() gives the whole
        // text.
        EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine) << c.args[0];
    }
    EXPECT_FALSE(fs::exists(home / ".local/share/Stackyard/Automation"));  // no app was started
}

// Every file, folder and link under a folder, with its kind, mode, size and contents.
static std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    // A missing folder gives an empty map instead of the exception the iterator would throw.
    if (!fs::exists(folder)) return entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // symlink_status() describes a link itself; status() would follow it and report its
        // target.
        const auto status = entry.symlink_status();
        // Type and mode are stored as decimal numbers. A file with mode 0644 that holds [] ends in
        // `:420:[]`, since octal 644 is 420. Contents are added for regular files alone.
        std::string description = std::to_string(static_cast<int>(status.type())) + ":" +
                                  std::to_string(static_cast<int>(status.permissions()));
        if (status.type() == fs::file_type::regular) description += ":" + test::readTextFile(entry.path().string());
        entries[entry.path().string()] = description;
    }
    return entries;
}

// There are two passes. On an empty home, status must succeed without making the data folder. With
// a configuration and a recents file present, that folder must be the same before and after. The
// second pass also uses `info`, another word for the same command.
TEST_F(CommandLine, StatusChangesNothingOnDisk) {
    // A fresh home: not even the data folder is made.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"status"}, {"status", "--json"}})
        EXPECT_EQ(run(args).exitCode, 0);
    EXPECT_FALSE(fs::exists(home / ".local/share/Stackyard"));

    writeConfig();
    home.writeFile(".local/share/Stackyard/recents.json", "[]");
    const auto before = snapshot(home / ".local/share/Stackyard");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"status"}, {"info", "--json"}})
        EXPECT_EQ(run(args).exitCode, 0);
    EXPECT_EQ(snapshot(home / ".local/share/Stackyard"), before);
}

TEST_F(CommandLine, AliasesRunTheSameCommand) {
    writeConfig();
    const auto projects = run({"projects"});
    // The first run is checked for success, so that the comparisons below are made with a real
    // listing and not with the empty output of a failure.
    EXPECT_EQ(projects.exitCode, 0) << projects.err;
    EXPECT_EQ(run({"ls"}).out, projects.out);
    EXPECT_EQ(run({"list"}).out, projects.out);
    EXPECT_EQ(run({"cli", "projects"}).out, projects.out);
    EXPECT_EQ(run({"info"}).out, run({"status"}).out);
    EXPECT_EQ(run({"find", "app"}).out, run({"search", "app"}).out);
}

TEST_F(CommandLine, ListsAndSearches) {
    writeConfig();
    const auto roots = run({"roots"});
    EXPECT_EQ(roots.exitCode, 0) << roots.err;
    EXPECT_NE(roots.out.find("code   Code   ~/Code   2"), std::string::npos) << roots.out;
    EXPECT_NE(roots.out.find("Create with: stackyard create \"Name\" --root ROOT\n"), std::string::npos);

    const auto projects = run({"projects", "code", "--json"});
    ASSERT_EQ(projects.exitCode, 0) << projects.err;
    const Json listing = parseJson(projects.out);
    EXPECT_EQ(listing["total"], 2);
    EXPECT_EQ(projects.out.find("\\/"), std::string::npos);  // "/" unescaped in --json output

    // The two words form one query, `launch plan`. It has to find 2024-03-05__Launch plan and call
    // it exact, so the comparison ignores the date prefix and the letter case.
    const auto search = run({"search", "launch", "plan"});
    EXPECT_EQ(search.exitCode, 0) << search.err;
    EXPECT_NE(search.out.find("Launch plan"), std::string::npos) << search.out;
    EXPECT_NE(search.out.find("exact"), std::string::npos) << search.out;

    // A search without a hit is a normal answer and exits with 0; an unknown root, tested further
    // down, exits with 1.
    const auto none = run({"search", "zzz", "--root", "notes"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_NE(none.out.find("No folders match \"zzz\""), std::string::npos) << none.out;

    const auto folders = run({"folders", "--json"});
    EXPECT_EQ(folders.exitCode, 0);
    EXPECT_TRUE(parseJson(folders.out).is_array());

    EXPECT_EQ(run({"templates"}).exitCode, 0);
    // The fixture is an older configuration that stored the Mac's name for the file manager:
    // text shows the Linux title, --json what is stored.
    const auto apps = run({"apps"});
    EXPECT_EQ(apps.exitCode, 0);
    EXPECT_NE(apps.out.find("finder  File Manager  ↵"), std::string::npos) << apps.out;
    EXPECT_EQ(apps.out.find("Finder"), std::string::npos) << apps.out;
    EXPECT_EQ(parseJson(run({"apps", "--json"}).out)["apps"][0]["title"], "Finder");
    const auto icons = run({"icons", "star"});
    EXPECT_EQ(icons.exitCode, 0);
    EXPECT_NE(icons.out.find("icons match \"star\":"), std::string::npos);
}

TEST_F(CommandLine, CreateDryRunExistingAndMissingRoot) {
    writeConfig();
    const auto dry = run({"create", "Fresh", "Idea", "--root", "code", "--dry-run"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    // rfind(text, 0) looks at position 0 alone, so a result of 0 means that the output starts with
    // the text. The two words were joined to one name and turned into the folder name fresh_idea.
    EXPECT_EQ(dry.out.rfind("would create  ~/Code/fresh_idea", 0), 0u) << dry.out;
    EXPECT_FALSE(fs::exists(home / "Code/fresh_idea"));

    const auto created = run({"new", "Fresh", "Idea", "--root", "code"});
    EXPECT_EQ(created.exitCode, 0) << created.err;
    EXPECT_EQ(created.out.rfind("created  ~/Code/fresh_idea\n", 0), 0u) << created.out;
    EXPECT_TRUE(fs::exists(home / "Code/fresh_idea/.gitignore"));
    EXPECT_FALSE(fs::exists(home / "Code/fresh_idea/.git"));

    // The quoted lower-case name leads to the same fresh_idea folder, so this is the reuse case.
    // It counts as success, and the status field tells it from a new folder.
    const auto exists = run({"create", "fresh idea", "--root", "code", "--json"});
    EXPECT_EQ(exists.exitCode, 0) << exists.err;
    EXPECT_EQ(parseJson(exists.out)["status"], "exists");

    // With two roots configured the command does not pick one by itself: it fails and lists both
    // with id, name and path.
    const auto missing = run({"create", "Something"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err,
              "stackyard: Say which root: --root ROOT (see `stackyard roots`).\n"
              "  code — Code (~/Code)\n"
              "  notes — Notes (~/Notes)\n");
}

TEST_F(CommandLine, AppBoundCommandsReportAnAppThatCannotStart) {
    writeConfig();
    blockTheApp();
    const auto r = run({"open", "my_app"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("stackyard: Couldn't start Stackyard: ", 0), 0u) << r.err;
    // In the app's own words (its lock, or its library where a build has none), not only how
    // it ended.
    EXPECT_EQ(r.err.find("before it was ready"), std::string::npos) << r.err;
    // The request was taken back: nothing is left for an app started later.
    const auto requests = home / ".local/share/Stackyard/Automation/requests";
    // is_empty() throws when the path does not exist, so this line requires the request folder to
    // have been created as well as emptied.
    EXPECT_TRUE(fs::is_empty(requests));
    const auto unknown = run({"open", "no-such-project", "--json"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(parseJson(unknown.out).contains("error"));
}

TEST_F(CommandLine, StatusWorksWithoutADisplay) {
    writeConfig();
    const auto r = run({"status"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("store       ~/.local/share/Stackyard\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("config      2 roots · 0 folders · "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("app         not running (started on demand)\n"), std::string::npos);
    EXPECT_EQ(r.out.find("NOT sandboxed"), std::string::npos);
}

// A reader that goes away (`stackyard ... | head -0`) ends the command quietly, but never turns
// a failure into success.
TEST_F(CommandLine, AClosedPipeKeepsTheExitCode) {
    writeConfig();
    // The third row fails on purpose: because of --json its error report goes to the closed
    // stdout, and the exit code must still be 1.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {{{"status"}, 0}, {{"help"}, 0}, {{"search", "x", "--root", "nowhere", "--json"}, 1}};
    for (const auto& c : cases) {
        std::vector<std::string> args{STACKYARD_BINARY};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // execve() wants an array of char pointers that ends with a null pointer. The pointers
        // refer to the strings in `args`, so that vector must not change after this. The array is
        // built before fork(), which leaves the child nothing to allocate before it becomes the
        // program.
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::string homeVar = "HOME=" + home.path(), dataVar = "XDG_DATA_HOME=" + (home / ".local/share");
        char* envp[] = {homeVar.data(), dataVar.data(), nullptr};
        const std::string errPath = home / "stderr.txt";

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Closed before fork(), so the child does not inherit the read end either. If it stayed
        // open in either process, the write would succeed and the test would prove nothing.
        close(fds[0]);  // nobody will read
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            // stderr goes to a file, emptied for each case by O_TRUNC, so the parent can check
            // afterwards that the command said nothing about the lost reader.
            const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(err, STDERR_FILENO);
            execve(argv[0], argv.data(), envp);
            // Reached when execve() fails. _exit() leaves without running the test program's exit
            // handlers or flushing its copied buffers, and 127 matches none of the expected codes.
            _exit(127);
        }
        close(fds[1]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The default action of SIGPIPE would end the process by a signal, and there would be no
        // exit code to compare. The program has to outlive the failed write and exit by itself.
        ASSERT_TRUE(WIFEXITED(status)) << c.args[0] << ": ended by a signal";
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.args[0];
        EXPECT_EQ(home.readFile("stderr.txt"), "") << c.args[0];
    }
}

TEST_F(CommandLine, EveryCommandWordAnswersInTextAndJson) {
    writeConfig();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"roots"}, 0},
        {{"roots", "list", "x"}, 0},
        {{"folders"}, 0},
        {{"folders", "list"}, 0},
        {{"projects"}, 0},
        {{"list", "notes"}, 0},
        {{"ls", "--root", "code"}, 0},
        {{"search", "app"}, 0},
        {{"find", "ideas", "--exact"}, 0},
        {{"icons"}, 0},
        {{"icons", "paper", "plane"}, 0},
        {{"apps"}, 0},
        {{"templates"}, 0},
        {{"status"}, 0},
        {{"info"}, 0},
        {{"git-init", "my_app"}, 0},
        {{"init-git", "ideas"}, 0},
        {{"create", "x", "--root", "nowhere"}, 1},
        {{"search", "x", "--root", "nowhere"}, 1},
    };
    // Each row runs twice on the same home, as text and with --json. For `git-init my_app` the
    // second run therefore meets a repository that is already there, and it must still exit with
    // 0.
    for (const auto& c : cases) {
        auto text = run(c.args);
        EXPECT_EQ(text.exitCode, c.exitCode) << c.args[0] << ": " << text.err;
        auto jsonArgs = c.args;
        jsonArgs.push_back("--json");
        const auto json = run(jsonArgs);
        EXPECT_EQ(json.exitCode, c.exitCode) << c.args[0] << ": " << json.err;
        // With --json a failure is reported on stdout too, so stderr stays empty and stdout must
        // parse in the failing rows as well.
        EXPECT_EQ(json.err, "") << c.args[0];
        EXPECT_NO_THROW(parseJson(json.out)) << c.args[0] << ": " << json.out;
        if (c.exitCode != 0) {
            EXPECT_EQ(text.err.rfind("stackyard: ", 0), 0u) << c.args[0];
        }
    }
    EXPECT_TRUE(fs::exists(home / "Code/my_app/.git/HEAD"));
    EXPECT_TRUE(fs::exists(home / "Notes/ideas/.git/HEAD"));
}

TEST_F(CommandLine, AppBoundCommandsCheckArgumentsBeforeStartingTheApp) {
    writeConfig();
    blockTheApp();
    // The first eight rows have valid arguments and get as far as starting the app, which fails.
    // The last three are refused before that; their errorStart is the bare prefix because their
    // messages differ.
    struct Case {
        std::vector<std::string> args;
        const char* errorStart;
    } cases[] = {
        {{"open", "my_app"}, "stackyard: Couldn't start Stackyard: "},
        {{"reveal", "Launch", "plan"}, "stackyard: Couldn't start Stackyard: "},
        {{"rename", "my_app", "my app 2"}, "stackyard: Couldn't start Stackyard: "},
        {{"icon", "my_app", "star"}, "stackyard: Couldn't start Stackyard: "},
        {{"roots", "add", "~/Notes/ideas", "--id", "ideas"}, "stackyard: Couldn't start Stackyard: "},
        {{"roots", "edit", "code", "--name", "Work"}, "stackyard: Couldn't start Stackyard: "},
        {{"roots", "rm", "notes"}, "stackyard: Couldn't start Stackyard: "},
        {{"folders", "add", "~/Notes"}, "stackyard: Couldn't start Stackyard: "},
        {{"open", "nothing-like-it"}, "stackyard: "},
        {{"icon", "my_app", "no-such-icon"}, "stackyard: "},
        {{"rename", "my_app", "a/b"}, "stackyard: "},
    };
    for (const auto& c : cases) {
        const auto r = run(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args[0];
        EXPECT_EQ(r.err.rfind(c.errorStart, 0), 0u) << c.args[0] << ": " << r.err;
        // The bare prefix would also match a failed start, so these rows need a second check. For
        // {"rename", "my_app", "a/b"} the message must not contain `Couldn't start`.
        if (std::string(c.errorStart) == "stackyard: ") {
            EXPECT_EQ(r.err.find("Couldn't start"), std::string::npos) << r.err;  // refused locally
        }
    }
    EXPECT_TRUE(fs::exists(home / "Code/my_app"));  // nothing renamed without the app
}

TEST_F(CommandLine, StatusNamesASandboxOnlyInsideOne) {
    writeConfig();
    auto args = std::vector<std::string>{STACKYARD_BINARY, "status"};
    // This calls runProcess() directly, since run() has no way to add a variable. Flatpak sets
    // FLATPAK_ID inside its sandboxes, and its presence adds `(sandboxed)` to the store line.
    const auto r = test::runProcess(
        args, {{"HOME", home.path()}, {"XDG_DATA_HOME", home / ".local/share"}, {"FLATPAK_ID", "x.y"}});
    EXPECT_NE(r.out.find("store       ~/.local/share/Stackyard  (sandboxed)\n"), std::string::npos) << r.out;
}

// A folder name (or a typed argument) can hold a terminal's escape sequences or a line break:
// text output shows them as visible escapes, so a name can neither recolour the terminal nor
// split a table row. --json is unchanged: JSON escapes them itself.
TEST_F(CommandLine, ControlCharactersInTextOutputAreShownAsEscapes) {
    writeConfig();
    home.makeFolder("Code/evil\x1b[31mred\nrow");
    home.makeFolder("Code/tab\there");
    home.makeFolder(
        "Code/bad\xff"
        "name");
    const auto text = run({"projects", "code"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out.find('\x1b'), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find('\t'), std::string::npos) << text.out;
    // In the source `\\x1B` stands for a backslash followed by x1B. The name begins right after a
    // line break and its own break is printed as two characters, so the whole name stays in one
    // row.
    EXPECT_NE(text.out.find("\nevil\\x1B[31mred\\nrow  "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("tab\\there"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("bad\\xFFname"), std::string::npos) << text.out;
    // The five rows are the two visible folders from SetUp() and the three made here. Had the
    // break in the first name been printed as it is, the count would be 9.
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 8) << text.out;  // header, 5 rows, blank, total

    const auto json = run({"projects", "code", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find(R"("evil\u001b[31mred\nrow")"), std::string::npos) << json.out;

    // The typed name is repeated in the error message, so escaping must cover arguments as well as
    // names read from disk. The last case does the same for a usage error.
    const auto failure = run({"open", "x\x1b]0;title\x07"});
    EXPECT_EQ(failure.exitCode, 1);
    EXPECT_EQ(failure.err, "stackyard: No project named \"x\\x1B]0;title\\x07\".\n");
    const auto usage = run({"cli", "frob\x1b[2J"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("unknown command \"frob\\x1B[2J\""), std::string::npos) << usage.err;
}
