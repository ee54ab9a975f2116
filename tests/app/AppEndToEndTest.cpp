// The built `stackyard` under an isolated home with no display: the command line and the MCP
// server start the app by themselves, the app answers through the mailbox, and files on disk
// and in config.json and recents.json change. Every app a test starts is ended by the pid that
// `stackyard status` reports (and, should that fail, by the process list), also when the test
// fails.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "automation/AutomationRecords.hpp"
#include "core/ConfigStore.hpp"
#include "core/FileIO.hpp"
#include "core/OpenerCatalog.hpp"
#include "core/Paths.hpp"
#include "platform/LinuxAppPresence.hpp"
#include "support/Process.hpp"
#include "support/TempDir.hpp"

// POSIX leaves it to the program to declare this; spawnApp reads the inherited variables from it.
extern char** environ;

namespace stackyard::test {
namespace {

using namespace std::chrono_literals;
using Automation::ActionRequest;
using Kind = ActionRequest::Kind;

// A path that cannot be resolved comes back unchanged, so a comparison with it fails instead of
// the test stopping here.
std::string realPath(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

// lstat looks at the link itself, so a dangling link still counts as there. A planted symlink is
// gone only when the link has been removed, whatever became of its target.
bool exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// Waits until `ready` holds or the time is up; the last answer of `ready`.
bool eventually(const std::function<bool()>& ready, std::chrono::milliseconds limit = 10s) {
    // The steady clock does not follow changes of the system time, which could otherwise cut the
    // wait short or stretch it.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        // One last look after the deadline: a condition that came true during the final 20 ms
        // sleep still counts.
        if (std::chrono::steady_clock::now() >= deadline) return ready();
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// A process that is gone, or only waits to be reaped.
bool hasEnded(pid_t pid) {
    // A zombie keeps its /proc entry until its parent reaps it, so the entry alone does not show
    // that the process still runs.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    // With no line to read, the entry has gone, and the process with it.
    if (!std::getline(stat, text)) return true;
    // The state letter follows the command name, which stands in brackets and may hold spaces and
    // brackets of its own, so the last ')' is the one to count from. In "42 (a) b) Z 1" it is at
    // index 8, and the letter at index 10.
    const auto close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

// One line per argument, appended to `log`.
std::string recorderScript(const std::string& log) {
    // The log path stands in single quotes within the script, so it must hold none itself. The
    // fixed '%s' format keeps percent signs and backslashes in an argument as they are, and '>>'
    // lets several launches add up in one log.
    return "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log + "'; done\n";
}

// Gives each test a home, a configuration and two recording applications of its own under one
// temporary folder. run() drives the command line to its end and gives back its output. spawnApp()
// starts the app as a direct child, so that a test can signal it and read its exit status. What
// was saved is checked through config() and recents(), and requests can be put into the mailbox by
// hand with leave() and answer().
class AppEndToEndTest : public ::testing::Test {
protected:
    // Stands first because the members below are initialized from it in the order of their
    // declaration; it is also destroyed after them.
    TempDir root;
    std::string home = root.makeFolder("home");
    std::string dataHome = root.makeFolder("home/.local/share");
    std::string configHome = root.makeFolder("home/.config");
    std::string runtime = root.makeFolder("run");
    // Has to match the folder the app derives from XDG_DATA_HOME: the helpers look for the lock,
    // the mailbox and the saved files through it. A test that changes the variable must change
    // this too.
    std::string dataFolder = joinPath(dataHome, "Stackyard");
    std::string opened = root / "opened.txt";
    std::string revealed = root / "revealed.txt";
    // Takes precedence over the inherited environment. In spawnApp a name mapped to nullopt is
    // left out altogether, not set to an empty text, so the app starts without a display even when
    // the test runner has one. The bus address names a path that no test here creates.
    std::map<std::string, std::optional<std::string>> env{
        {"HOME", home},
        {"XDG_DATA_HOME", dataHome},
        {"XDG_CONFIG_HOME", configHome},
        {"XDG_CACHE_HOME", root.makeFolder("home/.cache")},
        {"XDG_RUNTIME_DIR", runtime},
        // Only the test's own applications and handlers exist.
        {"XDG_DATA_DIRS", root.makeFolder("system/share")},
        {"XDG_CONFIG_DIRS", root.makeFolder("system/etc")},
        {"XDG_CURRENT_DESKTOP", std::nullopt},
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (root / "no-bus")},
        {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"QT_QPA_PLATFORM", std::nullopt},
        {"LANG", "C.UTF-8"},
    };

    // All of this is in place before any app starts, so the first start already finds the
    // applications, the folders and the configuration.
    void SetUp() override {
        ::chmod(runtime.c_str(), 0700);
        // The opener and the file manager record what they were handed.
        const std::string applications = root.makeFolder("home/.local/share/applications");
        // For "files" this writes files.sh and org.example.files.desktop, which mimeapps.list
        // names below as the default for folders. For "recorder" it writes
        // org.example.recorder.desktop, which the configured app refers to by its bundleID,
        // without the ending.
        for (const auto& [name, log, mime] :
             {std::tuple{"recorder", opened, ""}, {"files", revealed, "inode/directory;"}}) {
            const std::string script = root.writeFile(std::string(name) + ".sh", recorderScript(log));
            ::chmod(script.c_str(), 0755);
            root.writeFile("home/.local/share/applications/org.example." + std::string(name) + ".desktop",
                           "[Desktop Entry]\nType=Application\nName=" + std::string(name) + "\nExec=" + script +
                               " %U\nMimeType=" + mime + "\n");
        }
        root.writeFile("home/.config/mimeapps.list",
                       "[Default Applications]\ninode/directory=org.example.files.desktop\n");
        (void)applications;

        root.makeFolder("home/Code/web");
        root.makeFolder("home/Code/api");
        root.makeFolder("home/Loose/solo");
        ConfigStore store(dataFolder);
        // Starts from the store's own defaults and replaces just what the tests depend on: the
        // roots, the openers and the key map.
        ConfigStore::ConfigFile config = store.defaultConfig();
        config.roots = {
            RootConfig{.id = "code", .name = "Code", .icon = "folder", .colorID = "blue", .rootDir = "~/Code"}};
        config.apps = {ConnectiveApp{.id = "recorder",
                                     .title = "Recorder",
                                     .compactTitle = "Recorder",
                                     .badge = "",
                                     .launch = LaunchKind::app(),
                                     .bundleID = "org.example.recorder"},
                       finder()};
        // The tests that open a project without --with expect it in Recorder, which is both the
        // first app in the list and the one bound to Return.
        config.keymap = {{"return", "recorder"}};
        store.saveConfig(config);
    }

    void TearDown() override { endApps(); }

    ProcessResult run(const std::vector<std::string>& arguments, const std::string& input = "") {
        // The first word is the program itself, as in any argv. The input goes to the command's
        // standard input, which is how the MCP tests send their messages.
        std::vector<std::string> argv{STACKYARD_BINARY};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return runProcess(argv, env, input);
    }

    // The apps of this test's home: `stackyard` processes whose HOME is ours.
    std::vector<pid_t> appPids() const {
        // The exe link in /proc names the resolved file, so the built path has to be resolved too
        // before the two are compared.
        const std::string binary = realPath(STACKYARD_BINARY);
        const std::string marker = "HOME=" + home;
        std::vector<pid_t> pids;
        DIR* proc = ::opendir("/proc");
        if (!proc) return pids;
        while (const dirent* entry = ::readdir(proc)) {
            // atoi gives 0 for entries that are not processes, such as "self" or "meminfo", and
            // they are skipped.
            const pid_t pid = std::atoi(entry->d_name);
            if (pid <= 0 || hasEnded(pid)) continue;
            const std::string base = "/proc/" + std::to_string(pid);
            char exe[PATH_MAX];
            // readlink writes no ending zero, so the string is made from the length it returns. A
            // link that cannot be read, as for another user's process, gives -1 and the process is
            // passed over.
            const ssize_t n = ::readlink((base + "/exe").c_str(), exe, sizeof exe - 1);
            // A command run with the same HOME is the same executable and would be listed while it
            // runs, so ask for the pids once the commands have ended.
            if (n <= 0 || std::string(exe, static_cast<size_t>(n)) != binary) continue;
            std::ifstream environFile(base + "/environ");
            std::stringstream text;
            text << environFile.rdbuf();
            std::string variable;
            // The entries in environ are separated by zero bytes, not by newlines. Whole entries
            // are compared, so HOME=/tmp/x does not match a process with HOME=/tmp/x1.
            while (std::getline(text, variable, '\0'))
                if (variable == marker) pids.push_back(pid);
        }
        ::closedir(proc);
        return pids;
    }

    // Taken from the app's own catalog, so the expected texts use its titles instead of repeating
    // them. A catalog without this id throws, which fails the test at once.
    static const ConnectiveApp& finder() {
        for (const auto& app : standardKnownApps())
            if (app.id == "finder") return app;
        throw std::logic_error("no finder opener");
    }

    // The process `stackyard status` names as the running app, read from its text output.
    std::optional<pid_t> statusPid() {
        // Depends on the wording of the status text: after the mark, atoi reads the digits of
        // "running (pid 4711)" and stops at the bracket. Any other output, also that of a failed
        // status, gives nullopt.
        const std::string out = run({"status"}).out;
        const std::string mark = "running (pid ";
        const auto at = out.find(mark);
        if (at == std::string::npos) return std::nullopt;
        return static_cast<pid_t>(std::atoi(out.c_str() + at + mark.size()));
    }

    static void end(pid_t pid) {
        ::kill(pid, SIGTERM);
        // SIGTERM lets the app close down by itself, and SIGKILL follows only after five seconds.
        // A child from spawnApp stays a zombie until it is waited for; since hasEnded counts that
        // as ended, the full time is not spent on it.
        if (!eventually([&] { return hasEnded(pid); }, 5s)) ::kill(pid, SIGKILL);
    }

    void endApps() {
        if (const auto pid = statusPid()) end(*pid);
        // Nothing may stay behind, also when status could not tell.
        for (const pid_t pid : appPids()) end(pid);
    }

    // Starts the app itself with `arguments` and the test's environment, its standard error
    // into `errors` when one is named; its pid, or -1.
    pid_t spawnApp(const std::vector<std::string>& arguments = {}, const std::string& errors = {}) {
        // posix_spawn takes a complete environment, so it is put together here: first the
        // inherited entries whose names env does not hold, then those of env that have a value.
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            // Cut at its '=', LANG=en_US.UTF-8 gives LANG, which env holds, so the inherited entry
            // is left out. Otherwise the name would appear twice, and which one counts would be up
            // to the reader.
            if (!env.count(entry.substr(0, entry.find('=')))) environment.push_back(entry);
        }
        for (const auto& [name, value] : env)
            if (value) environment.push_back(name + "=" + *value);
        // These pointers lead into the strings of environment, which must stay untouched until the
        // spawn has returned.
        std::vector<char*> envp;
        envp.reserve(environment.size() + 1);
        for (auto& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = STACKYARD_BINARY;
        // A copy, because argv needs writable characters and the arguments are const.
        std::vector<std::string> words = arguments;
        std::vector<char*> argv{program.data()};
        for (auto& word : words) argv.push_back(word.data());
        // Like envp, the list has to end with a null pointer, the only mark of its length.
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The app neither reads from the runner's terminal nor writes its standard output among
        // the test results.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // O_TRUNC empties the file at each start, so a test that starts two apps in turn with the
        // same file reads only the words of the later one. Without a name the app shares the
        // runner's standard error.
        if (!errors.empty())
            posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        // An error comes back as the return value, not through errno. The caller has to wait for
        // the child it gets, and only for such a child can waitpid tell the exit status; an app
        // that a command started is not one.
        const int failed = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return failed ? -1 : pid;
    }

    // The sockets in the runtime folder and the mailbox.
    std::vector<std::string> socketFiles() const {
        std::vector<std::string> found;
        for (const auto& folder : {runtime, joinPath(dataFolder, "Automation")}) {
            // A folder that cannot be listed counts as empty, since the mailbox need not exist
            // before an app has run.
            for (const auto& name : folderEntryNames(folder).value_or(std::vector<std::string>{})) {
                struct stat status {};
                // Other entries of the two folders, such as the lock file and the request folder,
                // are passed over.
                if (::lstat(joinPath(folder, name).c_str(), &status) == 0 && S_ISSOCK(status.st_mode))
                    found.push_back(name);
            }
        }
        return found;
    }

    bool appRunning() {
        // Made anew for each question from the present dataFolder, which one test changes. No
        // command is run, so it can be polled cheaply.
        return LinuxAppPresence(joinPath(joinPath(dataFolder, "Automation"), "app.lock")).isAppRunning();
    }

    // Loads from disk on each call, so a test sees what was saved and not what the running app
    // merely holds in memory.
    ConfigStore::ConfigFile config() const { return ConfigStore(dataFolder).loadConfig(); }
    ConfigStore::RecentsFile recents() const { return ConfigStore(dataFolder).loadRecents(); }
    std::string path(const std::string& relative) const { return joinPath(home, relative); }
    std::string requestsFolder() const { return joinPath(dataFolder, "Automation/requests"); }
    std::string answerFile(const std::string& id) const {
        return joinPath(dataFolder, "Automation/responses/" + id + ".json");
    }

    void leave(const ActionRequest& request) {
        // Written under a hidden name and then renamed: a rename within one folder is atomic, so
        // the app cannot find half a request under the final name. A failed ASSERT leaves only
        // this helper, not the test that called it.
        const std::string hidden = joinPath(requestsFolder(), "." + request.id + ".tmp");
        ASSERT_FALSE(writeFileAtomically(hidden, Automation::encodeMailboxFile(request), 0600));
        ASSERT_EQ(std::rename(hidden.c_str(), joinPath(requestsFolder(), request.id + ".json").c_str()), 0);
    }
    std::optional<Automation::ActionResponse> answer(const std::string& id) const {
        const auto bytes = readFile(answerFile(id));
        if (!bytes) return std::nullopt;
        // An answer that does not decode counts as none yet, so eventually() asks again instead of
        // the exception ending the test.
        try {
            return Automation::decodeMailboxResponse(*bytes);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
};

// Two steps below expect exactly this text after the command's own "stackyard: ".
const std::string headlessRemoval =
    "Not removed \u2014 removing needs Stackyard's window to confirm, and no display is available; nothing changed.";

TEST_F(AppEndToEndTest, TheCommandLineStartsTheAppAndItsChangesReachTheFiles) {
    struct Step {
        std::vector<std::string> arguments;
        int exitCode;
        std::string output;  // the first line of stdout, or of stderr for a failure
    };
    // The order matters: the first step turns web into site, and later steps use the new name. In
    // the same way the edit and the removal of notes need the root added before them.
    const std::vector<Step> steps{
        {{"rename", "web", "site"}, 0, "Renamed ~/Code/web \u2192 ~/Code/site."},
        {{"icon", "site", "star", "--color", "plum"}, 0, "~/Code/site now wears star and is a Favorite."},
        {{"open", "site"}, 0, "Opened ~/Code/site in Recorder."},
        {{"reveal", "api"}, 0, "Revealed ~/Code/api in the file manager."},
        {{"roots", "add", "~/Notes", "--name", "Notes"}, 0, "Created the folder ~/Notes and added it as root notes."},
        {{"roots", "edit", "notes", "--name", "Notebook"}, 0, "Updated root notes."},
        {{"folders", "add", "~/Loose/solo"}, 0, "Added ~/Loose/solo to Stackyard."},
        // A folder that does not exist is not one to grant access to.
        {{"folders", "add", "~/Loose/gone"}, 1, "stackyard: ~/Loose/gone doesn't exist; nothing changed."},
        // Removing needs a person's consent, and nobody can be asked without a display.
        {{"roots", "remove", "notes"}, 1, "stackyard: " + headlessRemoval},
        {{"folders", "remove", "~/Loose/solo"}, 1, "stackyard: " + headlessRemoval},
    };
    for (const auto& step : steps) {
        const ProcessResult result = run(step.arguments);
        // Success is told on stdout and failure on stderr. Only the first line is compared, as
        // more may follow; without a newline, find gives npos and substr takes the whole text.
        const std::string& text = step.exitCode == 0 ? result.out : result.err;
        EXPECT_EQ(result.exitCode, step.exitCode) << step.arguments[0] << ": " << result.out << result.err;
        EXPECT_EQ(text.substr(0, text.find('\n')), step.output) << step.arguments[0];
    }
    // One app answered every command, and status names it.
    ASSERT_EQ(appPids().size(), 1u);
    // front() relies on the ASSERT above, as it must not be called on an empty list.
    EXPECT_EQ(statusPid(), appPids().front());

    EXPECT_TRUE(exists(path("Code/site")));
    EXPECT_FALSE(exists(path("Code/web")));
    EXPECT_TRUE(exists(path("Notes")));
    const auto stored = config();
    // Code and Notes: the refused removal has left the second root in place. The single folder
    // further down shows the same for solo, and also that the folder which does not exist was not
    // added.
    ASSERT_EQ(stored.roots.size(), 2u);
    EXPECT_EQ(stored.roots[1].name, "Notebook");
    EXPECT_EQ(stored.roots[1].rootDir, "~/Notes");
    ASSERT_EQ(stored.individualFolders.size(), 1u);
    EXPECT_EQ(stored.individualFolders[0].path, "~/Loose/solo");

    const auto kept = recents();
    // Overrides are keyed by the absolute path, here the one after the rename, whereas the recent
    // entries below hold paths that begin with ~.
    const auto override = kept.overrides.find(path("Code/site"));
    ASSERT_NE(override, kept.overrides.end());
    EXPECT_EQ(override->second.icon, "star");
    EXPECT_EQ(override->second.colorID, "plum");
    std::vector<std::string> recentPaths;
    for (const auto& entry : kept.recents) recentPaths.push_back(entry.path);
    // The latest comes first: site was opened, then api was revealed. The folder that was only
    // added is not among them.
    EXPECT_EQ(recentPaths, (std::vector<std::string>{"~/Code/api", "~/Code/site"}));

    // The launched applications were handed the folder (the file manager its parent).
    EXPECT_TRUE(eventually([&] { return readFile(opened).value_or("").find(path("Code/site")) != std::string::npos; }));
    // The application may write its log after the command has returned, so the file is polled.
    // This text is found in the parent folder's path as well as in that of anything below it.
    EXPECT_TRUE(eventually([&] { return readFile(revealed).value_or("").find(path("Code")) != std::string::npos; }));
}

TEST_F(AppEndToEndTest, TheMcpServerReachesTheAppTheSameWay) {
    auto call = [](int id, const std::string& tool, const Json& arguments) {
        Json message{{"jsonrpc", "2.0"}, {"id", id}, {"method", "tools/call"}};
        message["params"] = Json{{"name", tool}, {"arguments", arguments}};
        // Messages are separated by newlines, and dump() without an indent puts none inside a
        // message.
        return message.dump() + "\n";
    };
    // The handshake comes before any tool call: initialize, which is answered, and then a
    // notification, which has no id and gets no answer.
    std::string input =
        R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"protocolVersion":"2025-06-18","capabilities":{},"clientInfo":{"name":"test","version":"1"}}})"
        "\n"
        R"({"jsonrpc":"2.0","method":"notifications/initialized"})"
        "\n";
    // All calls are sent at once without waiting for answers, so the server has to work through
    // them in order: call 2 names site, which exists only once call 1 has renamed web.
    input += call(1, "rename_project", {{"project", "web"}, {"new_name", "site"}});
    input += call(2, "set_project_icon", {{"project", "site"}, {"color", "teal"}});
    input += call(3, "open_project", {{"project", "site"}});
    input += call(4, "reveal_project", {{"project", "api"}});
    input += call(5, "add_root", {{"path", "~/Notes"}, {"name", "Notes"}});
    input += call(6, "update_root", {{"root", "notes"}, {"name", "Notebook"}});
    input += call(7, "add_folder", {{"path", "~/Loose/solo"}});
    const ProcessResult result = run({"mcp"}, input);
    ASSERT_EQ(result.exitCode, 0) << result.err;

    std::map<int, Json> answers;
    // Answers are filed by their id, since JSON-RPC ties an answer to its request by id and not by
    // position.
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        const Json message = Json::parse(line);
        answers[message["id"].get<int>()] = message;
    }
    const std::map<int, std::string> expected{
        {1, "Renamed ~/Code/web \u2192 ~/Code/site."},
        {2, "Set the color on ~/Code/site."},
        {3, "Opened ~/Code/site in Recorder."},
        {4, "Revealed ~/Code/api in the file manager."},
        // ~/Notes did not exist: the app made it, and says so.
        {5, "Created the folder ~/Notes and added it as root notes."},
        {6, "Updated root notes."},
        {7, "Added ~/Loose/solo to Stackyard."},
    };
    for (const auto& [id, message] : expected) {
        // Without this check, operator[] below would quietly add an empty entry for an answer that
        // never came.
        ASSERT_TRUE(answers.count(id)) << id;
        const Json& toolResult = answers[id]["result"];
        // A tool that fails still sends an ordinary result, with isError set in it; where the
        // field is absent, the call counts as a success.
        EXPECT_FALSE(toolResult.value("isError", false)) << toolResult.dump();
        EXPECT_EQ(toolResult["structuredContent"].value("message", ""), message) << id;
    }
    EXPECT_TRUE(exists(path("Code/site")));
    EXPECT_EQ(config().roots.size(), 2u);
    EXPECT_EQ(config().individualFolders.size(), 1u);
    EXPECT_EQ(recents().overrides.at(path("Code/site")).colorID, "teal");
}

// The app is already running when the files are planted, so it meets them as they arrive. The
// unwanted requests ask for red and the good one for plum, so the stored colour tells whose change
// stands in the end.
TEST_F(AppEndToEndTest, HostileRequestsAreDroppedOrRefusedAndTheAppAnswersTheNextOne) {
    ASSERT_EQ(run({"icon", "web", "--color", "teal"}).exitCode, 0);  // starts the app
    ASSERT_EQ(appPids().size(), 1u);

    const auto colour = [&](const std::string& color) {
        return ActionRequest{.kind = Kind::icon, .path = path("Code/web"), .color = color};
    };
    std::vector<std::string> dropped;
    // Hands over the final path of a request and keeps its id, so that the loop at the end can
    // check each one. An ASSERT that fails inside leaves only the lambda.
    const auto plant = [&](const std::string& id, const std::function<void(const std::string&)>& make) {
        make(joinPath(requestsFolder(), id + ".json"));
        dropped.push_back(id);
    };
    // A well-formed request outside the mailbox, so that its content gives no reason to drop it,
    // only the link that leads to it. The target must still be there at the end.
    const std::string elsewhere = root.writeFile("elsewhere.json", Automation::encodeMailboxFile(colour("red")));
    plant(makeUuid(), [&](const std::string& p) { ASSERT_EQ(::symlink(elsewhere.c_str(), p.c_str()), 0); });
    // Opening a FIFO for reading normally blocks until a writer comes, so an app that just opened
    // it would hang here and never reach the good request.
    plant(makeUuid(), [&](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); });
    // 65537 bytes are one more than 64 KiB, and being all spaces they hold no JSON either.
    plant(makeUuid(),
          [&](const std::string& p) { ASSERT_FALSE(writeFileAtomically(p, std::string(65537, ' '), 0600)); });
    // Ends in the middle of the object, as a file caught half written would.
    plant(makeUuid(), [&](const std::string& p) { ASSERT_FALSE(writeFileAtomically(p, "{\"id\":", 0600)); });
    // Requests of another format: a kind this app does not know, a date in another form.
    for (const auto& [field, value] : {std::pair{"kind", "erase"}, {"sentAt", "1 January 2026"}}) {
        // Starts from a valid request and changes a single field, so that this field alone is the
        // ground for dropping it. The file is named after the id inside, so the two agree.
        Json foreignFormat = Json::parse(Automation::encodeMailboxFile(colour("red")));
        foreignFormat[field] = value;
        plant(foreignFormat["id"].get<std::string>(),
              [&](const std::string& p) { ASSERT_FALSE(writeFileAtomically(p, foreignFormat.dump(), 0600)); });
    }
    // Giving a file to another user normally takes root, so in an ordinary run this case is left
    // out.
    if (::geteuid() == 0) {
        const ActionRequest foreign = colour("red");
        plant(foreign.id, [&](const std::string& p) {
            // Handed over before it is moved into place: the app may take it at once.
            const std::string hidden = joinPath(requestsFolder(), ".foreign.tmp");
            ASSERT_FALSE(writeFileAtomically(hidden, Automation::encodeMailboxFile(foreign), 0600));
            ASSERT_EQ(::chown(hidden.c_str(), 65534, 65534), 0);
            ASSERT_EQ(std::rename(hidden.c_str(), p.c_str()), 0);
        });
    }
    ActionRequest expired = colour("red");
    // Sent 200 s ago but otherwise in order, so unlike the planted files it is answered, with the
    // error "expired".
    expired.sentAt = std::chrono::system_clock::now() - 200s;
    leave(expired);
    const ActionRequest good = colour("plum");
    leave(good);

    ASSERT_TRUE(eventually([&] { return answer(good.id).has_value(); })) << "the app stopped answering";
    EXPECT_EQ(answer(good.id)->report->status, "updated");
    ASSERT_TRUE(eventually([&] { return answer(expired.id).has_value(); }));
    EXPECT_EQ(answer(expired.id)->error->code, "expired");
    for (const auto& id : dropped) {
        // Dropped means both things: the file leaves the requests folder, and no answer is written
        // for it.
        EXPECT_TRUE(eventually([&] { return !exists(joinPath(requestsFolder(), id + ".json")); })) << id;
        EXPECT_FALSE(answer(id)) << id;
    }
    EXPECT_TRUE(exists(elsewhere));
    EXPECT_EQ(recents().overrides.at(path("Code/web")).colorID, "plum");
    EXPECT_EQ(appPids().size(), 1u);
}

TEST_F(AppEndToEndTest, TwoRequestsWrittenAtOnceAreEachAnsweredOnce) {
    ASSERT_EQ(run({"icon", "web", "--color", "teal"}).exitCode, 0);
    // The two requests concern different projects, so neither change can cover up the other.
    const ActionRequest first{.kind = Kind::icon, .path = path("Code/web"), .color = "plum"};
    const ActionRequest second{.kind = Kind::icon, .path = path("Code/api"), .color = "red"};
    // Both threads write at about the same moment. The hidden names contain the ids, so the
    // writers do not touch each other's files.
    std::thread other([&] { leave(second); });
    leave(first);
    // Joined before the first ASSERT: a test that returned with the thread still joinable would
    // end the whole test program.
    other.join();
    for (const auto& id : {first.id, second.id}) {
        ASSERT_TRUE(eventually([&] { return answer(id).has_value(); })) << id;
        // A report and not an error, so the request was carried out.
        EXPECT_TRUE(answer(id)->report) << id;
        ::unlink(answerFile(id).c_str());
    }
    // Nothing is carried out or answered a second time.
    std::this_thread::sleep_for(300ms);
    // The first answers were deleted above, so a file found now would be a second one.
    EXPECT_FALSE(answer(first.id));
    EXPECT_FALSE(answer(second.id));
}

TEST_F(AppEndToEndTest, NoWordsAndTheLoginItemArgumentStartTheAppHeadlessUntilTerminated) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"--login-item"}}) {
        SCOPED_TRACE(arguments.empty() ? "no arguments" : arguments[0]);
        const std::string errors = root / "app-stderr.txt";
        // Started as a direct child and not through a command, so that the exit status can be read
        // below.
        const pid_t pid = spawnApp(arguments, errors);
        ASSERT_GT(pid, 0);

        // Waits until the app listens: a second start before that might find nobody to hand over
        // to.
        ASSERT_TRUE(eventually([&] { return !socketFiles().empty(); }))
            << "no socket; the app said: " << readFile(errors).value_or("");
        EXPECT_TRUE(appRunning());
        EXPECT_EQ(statusPid(), pid);

        // A second start hands over to the running app and leaves at once.
        const ProcessResult second = run({});
        EXPECT_EQ(second.exitCode, 0) << second.err;
        // The notice belongs to an app that goes on running. A second start that printed it would
        // have become a headless app itself.
        EXPECT_EQ(second.err.find("without a window"), std::string::npos) << second.err;
        EXPECT_EQ(appPids(), std::vector<pid_t>{pid});

        ASSERT_EQ(::kill(pid, SIGTERM), 0);
        int status = 0;
        // Returns only once the app has ended, so the lock is looked at after its release.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // WIFEXITED is false for a process that the signal itself killed, so this shows that the
        // app handled SIGTERM and left by its own exit.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_FALSE(appRunning());
        // Started by hand without a display, it said once that it has no window.
        const std::string said = readFile(errors).value_or("");
        const std::string notice = "Stackyard runs without a window here (no display)";
        EXPECT_NE(said.find(notice), std::string::npos) << said;
        // The first and the last place found are the same, so the notice occurs exactly once.
        EXPECT_EQ(said.find(notice), said.rfind(notice)) << said;
    }
}

TEST_F(AppEndToEndTest, OnAFreshDataFolderAddingALocationSetsStackyardUp) {
    // Takes away the configuration that SetUp saved, while the project folders under home remain.
    std::filesystem::remove_all(dataFolder);
    const ProcessResult added = run({"roots", "add", "~/Code"});
    EXPECT_EQ(added.exitCode, 0) << added.err;
    EXPECT_EQ(added.out.substr(0, added.out.find('\n')), "Added root code at ~/Code.");
    const auto stored = config();
    ASSERT_EQ(stored.roots.size(), 1u);
    EXPECT_EQ(stored.roots[0].rootDir, "~/Code");
    EXPECT_FALSE(stored.apps.empty());  // the app's default configuration around it
    // Set up now: the readers answer.
    const ProcessResult projects = run({"projects"});
    EXPECT_EQ(projects.exitCode, 0) << projects.err;
    EXPECT_NE(projects.out.find("web"), std::string::npos) << projects.out;
}

TEST_F(AppEndToEndTest, OnAFreshDataFolderAnAgentAddsALocationOverMcp) {
    std::filesystem::remove_all(dataFolder);
    const std::string input =
        R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"protocolVersion":"2025-06-18","capabilities":{},"clientInfo":{"name":"test","version":"1"}}})"
        "\n"
        R"({"jsonrpc":"2.0","method":"notifications/initialized"})"
        "\n"
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"add_root","arguments":{"path":"~/Code"}}})"
        "\n";
    const ProcessResult result = run({"mcp"}, input);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The first line answers initialize and the notification gets none, so what follows the first
    // newline is the one answer to add_root. A further message there would make the parse fail.
    const Json answer = Json::parse(result.out.substr(result.out.find('\n') + 1));
    const Json& toolResult = answer["result"];
    EXPECT_FALSE(toolResult.value("isError", false)) << toolResult.dump();
    EXPECT_EQ(toolResult["structuredContent"].value("message", ""), "Added root code at ~/Code.");
    ASSERT_EQ(config().roots.size(), 1u);
    EXPECT_EQ(config().roots[0].rootDir, "~/Code");
}

TEST_F(AppEndToEndTest, AnAppThatCannotStartIsReportedInItsOwnWords) {
    // The executable without the app's library beside it.
    const std::string alone = root.makeFolder("alone");
    const std::string copy = joinPath(alone, "stackyard");
    std::filesystem::copy_file(STACKYARD_BINARY, copy);
    ::chmod(copy.c_str(), 0755);
    const ProcessResult result = runProcess({copy, "roots", "add", "~/Notes"}, env);
    EXPECT_EQ(result.exitCode, 1);
    // rfind with position 0 tries only the very start, so this tests for a beginning. The reason
    // in the brackets is not compared word for word, just searched for the library's name.
    EXPECT_EQ(result.err.rfind("stackyard: Couldn't start Stackyard: the app could not be loaded (", 0), 0u)
        << result.err;
    EXPECT_NE(result.err.find("libstackyard-app.so"), std::string::npos) << result.err;
    // Still only the root from SetUp: the start that failed has not added ~/Notes.
    EXPECT_EQ(config().roots.size(), 1u);
}

TEST_F(AppEndToEndTest, OpeningInTheFileManagerSaysWhetherItOpened) {
    const ProcessResult answer = run({"open", "web", "--with", "finder"});
    EXPECT_EQ(answer.exitCode, 0) << answer.err;
    // The whole output is compared, so nothing may follow this line.
    EXPECT_EQ(answer.out, "Opened ~/Code/web in " + finder().title + ".\n");
    // The "files" recorder is the default for folders here, so its log shows what the file manager
    // was handed.
    EXPECT_TRUE(
        eventually([&] { return readFile(revealed).value_or("").find(path("Code/web")) != std::string::npos; }));
}

TEST_F(AppEndToEndTest, OpeningInTheFileManagerFailsWhereNothingOpensFolders) {
    // No default application for folders, and none that could stand in.
    ASSERT_EQ(::unlink(joinPath(configHome, "mimeapps.list").c_str()), 0);
    // Both files have to go: without mimeapps.list alone, this entry would still offer itself for
    // folders through its MimeType line.
    ASSERT_EQ(::unlink(joinPath(dataHome, "applications/org.example.files.desktop").c_str()), 0);
    const ProcessResult result = run({"open", "web", "--with", "finder"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "stackyard: " + finder().compactTitle + " couldn't open the folder\n");
    // The script creates its log when it first writes to it, so a missing file shows that it was
    // not launched with a folder.
    EXPECT_FALSE(exists(revealed));
}

// The terminal the app was started from closing is an ending like any other.
TEST_F(AppEndToEndTest, SighupEndsTheAppCleanly) {
    const pid_t pid = spawnApp();
    ASSERT_GT(pid, 0);
    // A socket must have been there first, or the last check, that none is left, would prove
    // nothing.
    ASSERT_TRUE(eventually([&] { return appRunning() && !socketFiles().empty(); })) << "the app did not start";
    ASSERT_EQ(::kill(pid, SIGHUP), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // By default SIGHUP kills a process, and then WIFEXITED is false. Exit status 0 shows that the
    // app caught the signal and closed down.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(socketFiles(), std::vector<std::string>{}) << "its socket was left behind";
}

// Without a runtime folder the app and a second start still meet in one private folder, also
// when the data folder lies too deep for a socket path beside it.
TEST_F(AppEndToEndTest, WithoutARuntimeFolderASecondStartHandsOverAtOnce) {
    env["XDG_RUNTIME_DIR"] = std::nullopt;
    // Linux has 108 bytes for a socket's path. "/home/" (6), the 80 letters and
    // "/Stackyard/Automation/" (22) already fill them, before the temporary folder's own path and
    // the socket's name are counted.
    const std::string deep = root.makeFolder("home/" + std::string(80, 'd'));
    env["XDG_DATA_HOME"] = deep;
    // The lock is looked for through this member, so it has to follow XDG_DATA_HOME. The
    // configuration saved in SetUp stays behind in the old folder.
    dataFolder = joinPath(deep, "Stackyard");
    const pid_t pid = spawnApp();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(eventually([&] { return appRunning(); })) << "the app did not take its lock";
    // The lock does not yet tell that the app listens, and socketFiles() knows only the runtime
    // folder and the mailbox, so a fixed pause takes the place of waiting for the socket.
    std::this_thread::sleep_for(300ms);
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult second = run({});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.err.find("already running"), std::string::npos) << second.err;
    // Well short of the 5 s a second start waits for an app that does not answer.
    EXPECT_LT(took, 4s);
    EXPECT_EQ(appPids(), std::vector<pid_t>{pid});
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
}

// With its Automation folder removed, the app makes it again and keeps its lock there: the
// next command finds the running app instead of starting a second one.
TEST_F(AppEndToEndTest, TheAutomationFolderRemovedWhileTheAppRunsLeavesOneApp) {
    ASSERT_EQ(run({"icon", "web", "--color", "teal"}).exitCode, 0);
    ASSERT_EQ(appPids().size(), 1u);
    // Moved away whole, then removed: for the app it is gone at once.
    const std::string gone = root / "gone";
    // A rename leaves open files open: the app keeps its old lock, but on a file that is no longer
    // at the path where appRunning() looks.
    ASSERT_EQ(std::rename(joinPath(dataFolder, "Automation").c_str(), gone.c_str()), 0);
    std::filesystem::remove_all(gone);
    EXPECT_TRUE(eventually([&] { return appRunning(); }, 5s)) << "the lock was not taken again";
    const ProcessResult next = run({"icon", "web", "--color", "plum"});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(appPids().size(), 1u);
    EXPECT_EQ(recents().overrides.at(path("Code/web")).colorID, "plum");
}

// A change the app cannot save is a failure, with the reason, and the command says so by its
// status: after a restart it would be gone.
TEST_F(AppEndToEndTest, AChangeThatCannotBeSavedIsReportedAsAFailure) {
    ASSERT_EQ(run({"icon", "web", "--color", "teal"}).exitCode, 0);  // starts the app
    const std::string recentsFile = ConfigStore(dataFolder).recentsPath();
    ASSERT_EQ(::unlink(recentsFile.c_str()), 0);
    // A directory in the file's place stops the save even for root, whom missing write permission
    // would not stop. It also gives the "Is a directory" expected below.
    ASSERT_EQ(::mkdir(recentsFile.c_str(), 0700), 0);
    const ProcessResult result = run({"icon", "web", "star"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
              "stackyard: ~/Code/web now wears star and is a Favorite, but couldn't save recents.json: Is a "
              "directory; the change holds only until Stackyard quits.");
}

// Another user who may write to the data folder could put files or links of their own among the
// app's: neither a command nor a start uses such a folder, and each says why.
TEST_F(AppEndToEndTest, ADataFolderOthersMayWriteIsRefused) {
    const std::string said =
        "stackyard: Stackyard won't use its data folder ~/.local/share/Stackyard: other users may write to it, and "
        "could put their own files or links among its files. Make it yours alone (chmod go-w "
        "~/.local/share/Stackyard) and try again.";
    // 0777 lets the group and all others write, 0707 only the others, so the second shows that the
    // refusal does not depend on the group's bit.
    for (const mode_t mode : {0777, 0707}) {
        // The trace shows the mode in decimal: 0777 appears as 511 and 0707 as 455.
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(dataFolder.c_str(), mode), 0);
        // One command only asks, the other would start the app and save a change; both must stop
        // at the same check.
        for (const auto& command : std::vector<std::vector<std::string>>{{"status"}, {"icon", "web", "star"}}) {
            const ProcessResult result = run(command);
            EXPECT_EQ(result.exitCode, 1) << command[0];
            EXPECT_EQ(result.err, said + "\n") << command[0];
        }
        EXPECT_TRUE(appPids().empty());
        const std::string errors = root / "errors.txt";
        const pid_t app = spawnApp({}, errors);
        ASSERT_GT(app, 0);
        int status = 0;
        // No signal is sent: the app has to leave by itself, and as long as it does not, this call
        // waits.
        ASSERT_EQ(::waitpid(app, &status, 0), app);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_EQ(readFile(errors).value_or(""), said + "\n");
    }
    EXPECT_EQ(recents().overrides.count(path("Code/web")), 0u);
}

// Links that lead the applications folder back into itself would keep GIO looking through it
// for good: the app answers every command, opens with each real entry, and ends on SIGTERM.
TEST_F(AppEndToEndTest, LinkLoopsAmongTheApplicationsLeaveTheAppAnswering) {
    const std::string applications = path(".local/share/applications");
    // Each link points to the folder it lies in, so a/b/a leads back to the same place. With two
    // of them the number of such paths doubles at every level: 2, 4, 8 and so on.
    for (const char* link : {"a", "b"}) ASSERT_EQ(::symlink(".", joinPath(applications, link).c_str()), 0);
    // A fault would walk the loops for good: each command is ended, far beyond what it takes.
    const auto bounded = [&](const std::vector<std::string>& arguments) {
        // After 20 seconds timeout kills the command and ends with a status other than 0, so the
        // check of the exit code fails instead of the test hanging.
        std::vector<std::string> argv{"timeout", "-s", "KILL", "20", STACKYARD_BINARY};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return runProcess(argv, env);
    };
    const ProcessResult open = bounded({"open", "web"});
    EXPECT_EQ(open.exitCode, 0) << open.err;
    EXPECT_EQ(open.out, "Opened ~/Code/web in Recorder.\n");
    // Compared whole and not just searched: the recorder ran once, with the project's path as its
    // only argument.
    EXPECT_TRUE(eventually([&] { return readFile(opened).value_or("") == path("Code/web") + "\n"; }));
    const ProcessResult added = bounded({"roots", "add", "~/Loose"});
    EXPECT_EQ(added.exitCode, 0) << added.err;
    EXPECT_EQ(bounded({"apps"}).exitCode, 0);

    const auto pid = statusPid();
    ASSERT_TRUE(pid);
    ASSERT_EQ(::kill(*pid, SIGTERM), 0);
    // A command started this app, so it is not a child of the test and waitpid cannot wait for it;
    // its state in /proc is polled instead.
    EXPECT_TRUE(eventually([&] { return hasEnded(*pid); }, 5s)) << "SIGTERM did not end the app";
}

}  // namespace
}  // namespace stackyard::test
