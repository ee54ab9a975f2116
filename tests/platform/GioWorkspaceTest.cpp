// The GIO workspace against a desktop of its own: HOME, the XDG folders and the session bus of
// this process point into a temporary tree whose desktop entries record how they were started.
// GLib reads those variables once per process, so they are set before any test runs.
#include <gtest/gtest.h>

#include <gio/gio.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "core/OpenerCatalog.hpp"
#include "openers/ChosenApplicationOpener.hpp"
#include "openers/OpenerAvailability.hpp"
#include "openers/OpenerService.hpp"
#include "platform/FakeApplicationChooser.hpp"
#include "platform/GioWorkspace.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;
namespace fs = std::filesystem;

namespace {

// Builds one desktop for the whole program: environment variables, recording entries and a private
// bus, in that order. GoogleTest runs SetUp before the first test and TearDown after the last, so
// the tests share its files; a record left behind by one test would be read by another that waits
// for the same name.
class Desktop : public ::testing::Environment {
public:
    // Set while static objects are built, before main, so fixtures can reach it; the strings below
    // stay empty until SetUp runs.
    static Desktop* current;

    std::string root, home, dataHome, dataDirs, output, busAddress, pipe;
    bool hasBus = false;

    void SetUp() override {
        tree_ = std::make_unique<test::TempDir>();
        root = tree_->path();
        home = tree_->makeFolder("home");
        dataHome = tree_->makeFolder("data-home");
        dataDirs = tree_->makeFolder("data-dirs");
        output = tree_->makeFolder("out");
        // The bus address is set before the bus exists; startBus makes the socket at that path at
        // the end. XDG_CURRENT_DESKTOP is unset so that no desktop's own list of default
        // applications is consulted beside config/mimeapps.list.
        for (const auto& [name, value] : std::vector<std::pair<std::string, std::optional<std::string>>>{
                 {"HOME", home},
                 {"XDG_DATA_HOME", dataHome},
                 {"XDG_DATA_DIRS", dataDirs},
                 {"XDG_CONFIG_HOME", tree_->makeFolder("config")},
                 {"XDG_CONFIG_DIRS", tree_->makeFolder("config-dirs")},
                 {"XDG_CACHE_HOME", tree_->makeFolder("cache")},
                 {"XDG_CURRENT_DESKTOP", std::nullopt},
                 {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + root + "/bus"},
             })
            env_.push_back(std::make_unique<test::ScopedEnv>(name, value));

        // Each entry writes its working folder and its arguments to out/<its name>.
        const std::string recorder = tree_->writeFile("record.sh",
                                                      "#!/bin/sh\nout=\"$1\"; shift\n{ printf 'cwd=%s\\n' \"$(pwd)\"; "
                                                      "for a; do printf '%s\\n' \"$a\"; done; } > \"$out.tmp\" && mv "
                                                      "\"$out.tmp\" \"$out\"\n");
        // The entries run the script directly, so it needs the execute bit. It writes under a .tmp
        // name and renames at the end, which lets a waiting test read the file as soon as it
        // exists without finding half of it.
        chmod(recorder.c_str(), 0755);
        // The folder argument decides whether the entry counts as the user's (data-home) or the
        // system's (data-dirs); extra is appended after the Exec line and has to bring its own
        // line end.
        const auto entry = [&](const std::string& folder, const std::string& id, const std::string& name,
                               const std::string& exec, const std::string& extra = "") {
            tree_->writeFile(folder + "/applications/" + id,
                             "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + extra);
        };
        // For "code" and "%F" this gives record.sh, then out/code, then %F, the first two as full
        // paths: the script takes its first argument as the output file and records the rest. An
        // empty code leaves the line without a field code.
        const auto recording = [&](const std::string& name, const std::string& code) {
            return recorder + " " + output + "/" + name + (code.empty() ? "" : " " + code);
        };
        entry("data-dirs", "code.desktop", "Visual Studio Code", recording("code", "%F"),
              "Icon=" + root + "/code-icon.png\n");
        tree_->writeFile("code-icon.png", "png");
        // Lies where the hicolor theme of a data folder keeps its icons, so the bare name
        // stackyard-tool in the Tool entry can be turned into a file.
        tree_->writeFile("data-dirs/icons/hicolor/48x48/apps/stackyard-tool.png", "png");
        // Together with the default in mimeapps.list this is the handler for folders, which the
        // finder opener and the reveal fallback end up in.
        entry("data-dirs", "files.desktop", "Files", recording("files", "%U"), "MimeType=inode/directory;\n");
        // Without a field code the entry has no place for a folder, so the test expects the folder
        // as the working folder instead.
        entry("data-dirs", "org.gnome.Terminal.desktop", "Terminal", recording("terminal", ""));
        // Installed, but its program cannot be executed.
        const std::string broken = tree_->writeFile("broken.sh", "#!/nonexistent/interpreter\n");
        // Executable by its mode bits, but the interpreter it names does not exist, so starting it
        // fails while looking the application up still works.
        chmod(broken.c_str(), 0755);
        entry("data-dirs", "sublime_text.desktop", "Sublime Text", broken + " %F");
        entry("data-dirs", "com.example.Tool.desktop", "Tool", recording("tool", "%F"), "Icon=stackyard-tool\n");
        entry("data-dirs", "system-twin.desktop", "Same Name", recording("system-twin", "%F"));
        entry("data-home", "user-twin.desktop", "Same Name", recording("user-twin", "%F"));
        entry("data-home", "codex-handler.desktop", "Codex Handler", recording("codex", "%u"),
              "NoDisplay=true\nMimeType=x-scheme-handler/codex;\n");
        // This program's own entry, as `cmake --install` puts it.
        entry("data-home", "stackyard.desktop", "Stackyard", recording("stackyard", ""));
        // Entries whose Exec lines hand the file over in every way a line can, each recording its
        // arguments NUL-separated; hidden from menus, so the chooser's list stays as it is.
        const std::string argumentRecorder = tree_->writeFile(
            "record-arguments.sh",
            "#!/bin/sh\nout=\"$1\"; shift\nprintf '%s\\0' \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
        // NUL is the separator because one of the tested folder names holds a line break, which
        // would split a record kept in lines.
        chmod(argumentRecorder.c_str(), 0755);
        const std::string hidden = "NoDisplay=true\n";
        // exec-plain, exec-word and exec-none may be launched; in the other six the code sits
        // inside a larger quoted or escaped argument. For exec-escaped, the four backslashes here
        // are two in the file and one once the entry's value is read, so the space after them is
        // escaped and the recorder, its output path and %f form a single argument to sh -c.
        for (const auto& [id, exec] : std::vector<std::pair<std::string, std::string>>{
                 {"exec-plain", argumentRecorder + " " + output + "/exec-plain %f"},
                 {"exec-word", argumentRecorder + " " + output + "/exec-word --file=%f"},
                 {"exec-double", "sh -c \"" + argumentRecorder + " " + output + "/exec-double %f\""},
                 {"exec-single", "sh -c '" + argumentRecorder + " " + output + "/exec-single %f'"},
                 {"exec-escaped", "sh -c " + argumentRecorder + "\\\\ " + output + "/exec-escaped\\\\ %f"},
                 {"exec-python",
                  "python3 -c \"import os; os.system('" + argumentRecorder + " " + output + "/exec-python %f')\""},
                 {"exec-perl", "perl -e 'system(\"" + argumentRecorder + " " + output + "/exec-perl %f\")'"},
                 {"exec-awk", "awk 'BEGIN { system(\"" + argumentRecorder + " " + output + "/exec-awk %f\") }'"},
                 {"exec-none", argumentRecorder + " " + output + "/exec-none"},
             })
            entry("data-dirs", id + ".desktop", id, exec, hidden);
        entry("data-dirs", "com.example.Console.desktop", "Console", recording("console", "%f"),
              hidden + "Terminal=true\n");
        // A named pipe among the entries, as a hostile program may leave one: reading it would
        // block for good.
        pipe = dataHome + "/applications/named-pipe.desktop";
        ::mkfifo(pipe.c_str(), 0600);
        tree_->writeFile("config/mimeapps.list",
                         "[Default Applications]\nx-scheme-handler/codex=codex-handler.desktop\n"
                         "inode/directory=files.desktop\n");
        startBus();
    }

    void TearDown() override {
        // The check matters: busPid_ is -1 before a start and after a failed fork, and kill with
        // -1 would signal every process this user may signal. The daemon is stopped and reaped
        // before the tree with its socket is deleted.
        if (busPid_ > 0) {
            kill(busPid_, SIGTERM);
            waitpid(busPid_, nullptr, 0);
        }
        env_.clear();
        tree_.reset();
    }

    // What an entry recorded, waiting up to five seconds for the launched process.
    std::string recordedText(const std::string& name) const {
        const std::string path = output + "/" + name;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fs::exists(path) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::string text = test::readTextFile(path);
        // Removed so that the next launch of the same entry is waited for afresh; the VS Code
        // test, for one, reads "code" twice.
        fs::remove(path);
        return text;
    }

    // The lines an entry recorded.
    std::vector<std::string> recorded(const std::string& name) const { return split(recordedText(name), '\n'); }

    // The arguments an entry of the exec-* kind recorded.
    std::vector<std::string> recordedArguments(const std::string& name) const {
        return split(recordedText(name), '\0');
    }

    // The separator ends a part, so "a\nb\n" gives a and b with no empty part behind them, and
    // empty text gives no parts. For a last part without a separator, end is npos and substr,
    // given a length beyond the end, takes what is left.
    static std::vector<std::string> split(const std::string& text, char separator) {
        std::vector<std::string> parts;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find(separator, start);
            parts.push_back(text.substr(start, end - start));
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return parts;
    }

    std::string application(const std::string& folder, const std::string& id) const {
        return root + "/" + folder + "/applications/" + id;
    }

private:
    // A private session bus, so that revealing never reaches the developer's file manager.
    void startBus() {
        // The policy lets a connection own any name, which FakeFileManager needs for
        // org.freedesktop.FileManager1. No service folder is listed, so the bus cannot start a
        // file manager on demand.
        const std::string config =
            tree_->writeFile("bus.conf",
                             "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig><type>session</type><listen>unix:path=" +
                                 root +
                                 "/bus</listen><auth>EXTERNAL</auth>"
                                 "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/><allow "
                                 "eavesdrop=\"true\"/>"
                                 "<allow own=\"*\"/></policy></busconfig>\n");
        const pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive a test run that is killed
            // With --nofork the daemon stays the process that fork returned, so TearDown can stop
            // it by that pid.
            execl("/usr/bin/dbus-daemon", "dbus-daemon", ("--config-file=" + config).c_str(), "--nofork", "--nopidfile",
                  static_cast<char*>(nullptr));
            // Reached when exec failed. _exit leaves without running the test program's exit
            // handlers or flushing its buffers a second time from the child; the parent then finds
            // no socket and hasBus stays false.
            _exit(127);
        }
        busPid_ = pid;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The socket file appearing is taken as the sign that the daemon listens. Waiting is
        // bounded, so a missing dbus-daemon costs five seconds and not the run.
        while (!fs::exists(root + "/bus") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        hasBus = fs::exists(root + "/bus");
        busAddress = "unix:path=" + root + "/bus";
    }

    std::unique_ptr<test::TempDir> tree_;
    std::vector<std::unique_ptr<test::ScopedEnv>> env_;
    pid_t busPid_ = -1;
};

Desktop* Desktop::current = static_cast<Desktop*>(::testing::AddGlobalTestEnvironment(new Desktop));

// Owns org.freedesktop.FileManager1 on the test bus and records the items it is asked to show.
class FakeFileManager {
public:
    // The thread starts in the body and not in the initialiser list because thread_ is declared
    // first: serve uses the mutex, condition and state, which must be constructed by then. The
    // constructor returns once the state is settled, so running() gives a final answer right away.
    explicit FakeFileManager(const std::string& address) {
        thread_ = std::thread([this, address] { serve(address); });
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return state_ != State::starting; });
    }
    ~FakeFileManager() {
        if (loop_) g_main_loop_quit(loop_);
        thread_.join();
    }
    bool running() {
        std::lock_guard lock(mutex_);
        return state_ == State::running;
    }
    std::vector<std::string> shown() {
        std::lock_guard lock(mutex_);
        return shown_;
    }

private:
    enum class State { starting, running, failed };

    // Runs whole on thread_. GDBus delivers method calls to the main context that is the thread's
    // default when the object is registered, so the context is pushed first. The test's own thread
    // cannot serve the calls: it is inside reveal while the answer is needed.
    void serve(const std::string& address) {
        GMainContext* context = g_main_context_new();
        g_main_context_push_thread_default(context);
        // Opens a connection of its own in place of the process's shared session connection, so
        // closing it below leaves that one alone. Errors are not collected; a null result leads to
        // State::failed.
        GDBusConnection* bus =
            g_dbus_connection_new_for_address_sync(address.c_str(),
                                                   GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                                   nullptr, nullptr, nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(
            "<node><interface name='org.freedesktop.FileManager1'><method name='ShowItems'>"
            "<arg type='as' direction='in'/><arg type='s' direction='in'/></method></interface></node>",
            nullptr);
        static const GDBusInterfaceVTable vtable{
            .method_call =
                [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                   GDBusMethodInvocation* invocation, gpointer self) {
                    auto* manager = static_cast<FakeFileManager*>(self);
                    GVariantIter* items = nullptr;
                    const gchar* startup = nullptr;
                    // The iterator is owned here and freed below; the & forms lend strings that
                    // belong to parameters, so emplace_back has to copy them.
                    g_variant_get(parameters, "(as&s)", &items, &startup);
                    const gchar* item = nullptr;
                    {
                        // Items are stored before the reply goes out, so a caller that has its
                        // reply finds them in shown().
                        std::lock_guard lock(manager->mutex_);
                        while (g_variant_iter_loop(items, "&s", &item)) manager->shown_.emplace_back(item);
                    }
                    g_variant_iter_free(items);
                    g_dbus_method_invocation_return_value(invocation, nullptr);
                },
        };
        guint registration = 0;
        bool owned = false;
        if (bus && node) {
            // The object is registered before the name is asked for, so whoever finds the name
            // owned can call ShowItems at once.
            registration = g_dbus_connection_register_object(bus, "/org/freedesktop/FileManager1", node->interfaces[0],
                                                             &vtable, this, nullptr, nullptr);
            GVariant* reply = g_dbus_connection_call_sync(
                bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                g_variant_new("(su)", "org.freedesktop.FileManager1", 4u), G_VARIANT_TYPE("(u)"),
                G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
            if (reply) {
                guint32 result = 0;
                g_variant_get(reply, "(u)", &result);
                owned = result == 1;  // primary owner
                g_variant_unref(reply);
            }
        }
        // Set before the state is published: the constructor returns on that signal, and the
        // destructor ends the loop through loop_.
        loop_ = g_main_loop_new(context, FALSE);
        {
            std::lock_guard lock(mutex_);
            state_ = registration && owned ? State::running : State::failed;
        }
        changed_.notify_all();
        if (state_ == State::running) g_main_loop_run(loop_);
        if (registration) g_dbus_connection_unregister_object(bus, registration);
        if (bus) {
            // Closing the connection also gives up the name on the bus, which the test without a
            // file manager service relies on.
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        }
        if (node) g_dbus_node_info_unref(node);
        g_main_loop_unref(loop_);
        loop_ = nullptr;
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::starting;
    GMainLoop* loop_ = nullptr;
    std::vector<std::string> shown_;
};

const ConnectiveApp& known(const std::string& id) {
    for (const auto* list : {&standardKnownApps(), &extraKnownApps()})
        for (const auto& app : *list)
            if (app.id == id) return app;
    throw std::out_of_range(id);
}

// Every test gets a new workspace and service over the one shared Desktop. The workspace is the
// real GIO one; the chooser is a fake because the service needs one to be built.
struct GioWorkspaceTest : ::testing::Test {
    const Desktop& desktop = *Desktop::current;
    GioWorkspace workspace;
    FakeApplicationChooser chooser;
    OpenerService service{workspace, chooser};

    // Expects the completion before service.open returns, which covers the start of a program and
    // not its work: what it received is read through recorded, which waits.
    std::optional<std::string> open(const std::string& path, const ConnectiveApp& app) {
        std::vector<std::optional<std::string>> results;
        service.open(path, app, [&](std::optional<std::string> message) { results.push_back(std::move(message)); });
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? std::optional<std::string>("no completion") : results.front();
    }
    // Creates the folder and returns its absolute path. HOME is desktop.home, so "~/Code/x" given
    // to open means the same folder as folder("Code/x").
    std::string folder(const std::string& relative) const {
        fs::create_directories(desktop.home + "/" + relative);
        return desktop.home + "/" + relative;
    }
};

}  // namespace

TEST_F(GioWorkspaceTest, FindsApplicationsByBundleIdNameAndURL) {
    // code.desktop and org.gnome.Terminal.desktop are found under bundle ids that are not their
    // file names, com.example.Tool under its own. The id with slashes is spelled like a path to an
    // entry and must still find nothing, as must the empty one.
    struct Case {
        std::string bundleID;
        std::optional<std::string> found;
    } cases[] = {
        {"com.microsoft.VSCode", desktop.application("data-dirs", "code.desktop")},
        {"com.example.Tool", desktop.application("data-dirs", "com.example.Tool.desktop")},
        {"com.apple.finder", desktop.application("data-dirs", "files.desktop")},
        {"com.apple.Terminal", desktop.application("data-dirs", "org.gnome.Terminal.desktop")},
        {"dev.zed.Zed", std::nullopt},
        {"", std::nullopt},
        {"../data-dirs/applications/code", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(workspace.applicationForBundleID(c.bundleID), c.found) << c.bundleID;

    // Case does not matter in a name, and of the two entries called Same Name the user's wins over
    // the system's.
    EXPECT_EQ(workspace.applicationNamed("visual studio code"), desktop.application("data-dirs", "code.desktop"));
    EXPECT_EQ(workspace.applicationNamed("Same Name"), desktop.application("data-home", "user-twin.desktop"));
    EXPECT_EQ(workspace.applicationNamed("Nothing Like It"), std::nullopt);

    EXPECT_EQ(workspace.applicationForURL("codex://"), desktop.application("data-home", "codex-handler.desktop"));
    EXPECT_EQ(workspace.applicationForURL("claude://"), std::nullopt);
    EXPECT_EQ(workspace.applicationForURL(fileURL(folder("Code"))), desktop.application("data-dirs", "files.desktop"));

    EXPECT_TRUE(isAppInstalled(known("vscode"), workspace));
    EXPECT_TRUE(isAppInstalled(known("terminal"), workspace));
    EXPECT_FALSE(isAppInstalled(known("zed"), workspace));
}

TEST_F(GioWorkspaceTest, GivesAnApplicationsIconAndDesktopEntry) {
    const std::string tool = desktop.application("data-dirs", "com.example.Tool.desktop");
    // A themed name, with its file from the icon folders for a desktop without an icon theme.
    EXPECT_EQ(workspace.applicationIcon(tool),
              (ApplicationIconInfo{.themedName = "stackyard-tool",
                                   .file = desktop.root + "/data-dirs/icons/hicolor/48x48/apps/stackyard-tool.png"}));
    EXPECT_EQ(workspace.applicationIcon(desktop.application("data-dirs", "code.desktop")),
              (ApplicationIconInfo{.file = desktop.root + "/code-icon.png"}));
    EXPECT_EQ(workspace.applicationIcon(desktop.application("data-dirs", "org.gnome.Terminal.desktop")), std::nullopt);
    EXPECT_EQ(workspace.applicationIcon(desktop.root + "/none.desktop"), std::nullopt);

    const auto entry = workspace.desktopEntry(tool);
    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry, (DesktopEntry{.id = "com.example.Tool", .name = "Tool", .icon = "stackyard-tool"}));
    // The opener made from the entry finds the same application again.
    const ConnectiveApp app = connectiveAppFromDesktopEntry(*entry);
    // The entry's id becomes the bundle id unchanged, which is what lets the lookup below return
    // to the same file; the short id and the alias are the name in lower case.
    EXPECT_EQ(app, (ConnectiveApp{.id = "tool",
                                  .title = "Tool",
                                  .compactTitle = "Tool",
                                  .badge = "To",
                                  .aliases = {"tool"},
                                  .launch = LaunchKind::app(),
                                  .bundleID = "com.example.Tool",
                                  .appName = "Tool"}));
    EXPECT_EQ(workspace.applicationForBundleID(*app.bundleID), tool);
}

TEST_F(GioWorkspaceTest, OpensAFolderInItsApplication) {
    const std::string project = folder("Code/my project");
    EXPECT_EQ(open("~/Code/my project", known("vscode")), std::nullopt);
    const auto lines = desktop.recorded("code");
    // The first line is the working folder, the second the argument. The space in the path does
    // not add a third.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], project);

    // The second attempt's launch passes the folder as one argument, never split.
    std::optional<std::string> error = "not called";
    workspace.launchApplication(desktop.application("data-dirs", "code.desktop"), {project},
                                [&](std::optional<std::string> e) { error = std::move(e); });
    EXPECT_EQ(error, std::nullopt);
    // Given as an argument, the folder does not become the working folder: the program starts
    // where the test runs.
    EXPECT_EQ(desktop.recorded("code"), (std::vector<std::string>{"cwd=" + fs::current_path().string(), project}));
}

TEST_F(GioWorkspaceTest, DeepLinkReachesTheSchemeHandlerEncoded) {
    EXPECT_EQ(open("~/Code/my app", known("codex")), std::nullopt);
    const auto lines = desktop.recorded("codex");
    ASSERT_EQ(lines.size(), 2u);
    // The entry's %u hands the URL over whole and still percent-encoded; nothing decodes it on the
    // way.
    EXPECT_EQ(lines[1], "codex://new?path=" + OpenerService::percentEncodedPath(desktop.home) + "%2FCode%2Fmy%20app");
    EXPECT_EQ(open("~/Code/my app", known("claude-code")), "Claude isn't installed on this computer");
}

TEST_F(GioWorkspaceTest, TerminalStartsInTheFolder) {
    const std::string project = folder("Code/shell here");
    EXPECT_EQ(open(project, known("terminal")), std::nullopt);
    EXPECT_EQ(desktop.recorded("terminal"), std::vector<std::string>{"cwd=" + project});
}

TEST_F(GioWorkspaceTest, LaunchingAProgramThatCannotRunReportsAnError) {
    std::optional<std::string> error;
    // Needed beside error, whose starting value nullopt would also be the answer of a successful
    // launch.
    bool called = false;
    workspace.launchApplication(desktop.application("data-dirs", "sublime_text.desktop"), {folder("Code/x")},
                                [&](std::optional<std::string> e) {
                                    called = true;
                                    error = std::move(e);
                                });
    EXPECT_TRUE(called);
    EXPECT_TRUE(error.has_value());
}

// Whatever a folder is called, the program receives its path as it is, in the place of the
// field code, and nothing of it is run: by GIO's own launch and by the second attempt alike.
// An entry whose Exec line puts the code inside a quoted argument (a shell's or a script's
// text) is refused by both, saying which entry and why, and starts nothing.
TEST_F(GioWorkspaceTest, AFolderNameIsNeverRunAsShellCode) {
    // The command in these names does cd first because a folder name cannot contain "/": cd
    // without an argument goes to HOME, so a run would leave the file at home/PWNED, checked at
    // the end. The name with %f has to arrive with that text intact and not be expanded a second
    // time.
    const std::vector<std::string> names{"it's \"quoted\"",    "x$(cd;touch PWNED)", "x`cd;touch PWNED`",
                                         "a;cd;touch PWNED;b", "line\nbreak",        "-rf",
                                         "my  project",        "100%f done",         "back\\slash'$(cd;touch PWNED)'"};
    // Each id goes with the text its Exec line puts before the code, so exec-word is expected to
    // receive --file= joined to the path as one argument.
    const std::vector<std::pair<std::string, std::string>> entries{
        {"exec-plain", ""}, {"exec-word", "--file="}, {"exec-none", ""}};
    const std::vector<std::string> refused{"exec-double", "exec-single", "exec-escaped",
                                           "exec-python", "exec-perl",   "exec-awk"};
    for (const auto& name : names) {
        const std::string path = folder("Hostile/" + name);
        for (const auto& [id, prefix] : entries) {
            const std::string application = desktop.application("data-dirs", id + ".desktop");
            std::optional<std::string> error = "not called";
            // An entry without a file code takes no files: it is started inside the folder.
            if (id != "exec-none") {
                workspace.openFolders(application, {path}, [&](std::optional<std::string> e) { error = std::move(e); });
                EXPECT_EQ(error, std::nullopt) << id << " " << name;
                EXPECT_EQ(desktop.recordedArguments(id), std::vector<std::string>{prefix + path}) << id << " " << name;
            }
            error = "not called";
            // exec-none has no code to fill, yet launchApplication still passes the path, so the
            // expected argument is the bare path as well.
            workspace.launchApplication(application, {path},
                                        [&](std::optional<std::string> e) { error = std::move(e); });
            EXPECT_EQ(error, std::nullopt) << id << " " << name;
            EXPECT_EQ(desktop.recordedArguments(id), std::vector<std::string>{prefix + path}) << id << " " << name;
        }
        for (const auto& id : refused) {
            const std::string application = desktop.application("data-dirs", id + ".desktop");
            const std::string sentence = "Stackyard doesn't start " + id + " (" + application +
                                         "): its Exec line puts a field code inside a quoted argument, where a "
                                         "shell or script could run a folder's name as code.";
            EXPECT_EQ(workspace.launchRefusal(application), sentence);
            std::vector<std::optional<std::string>> errors;
            workspace.openFolders(application, {path},
                                  [&](const std::optional<std::string>& e) { errors.push_back(e); });
            workspace.launchApplication(application, {path},
                                        [&](const std::optional<std::string>& e) { errors.push_back(e); });
            EXPECT_EQ(errors, (std::vector<std::optional<std::string>>{sentence, sentence})) << id << " " << name;
        }
    }
    // The person is told the same, through the opener.
    const std::string project = folder("Hostile/opened");
    // The opener passes the refusal on word for word in place of its usual "couldn't open the
    // folder".
    EXPECT_EQ(open(project, ConnectiveApp{.id = "single",
                                          .title = "Single",
                                          .compactTitle = "Single",
                                          .launch = LaunchKind::app(),
                                          .bundleID = "exec-single"}),
              workspace.launchRefusal(desktop.application("data-dirs", "exec-single.desktop")));
    EXPECT_FALSE(fs::exists(desktop.home + "/PWNED"));
    // The recorder would have left a file under the entry's name, so its absence tells that it did
    // not run.
    for (const auto& id : refused) EXPECT_FALSE(fs::exists(desktop.output + "/" + id)) << id;
}

// GIO finds no terminal to run it in, and started without one it would only seem to open.
TEST_F(GioWorkspaceTest, AnEntryThatNeedsATerminalFailsWithoutOne) {
    const test::ScopedEnv path("PATH", desktop.root + "/no-programs");
    const ConnectiveApp console{.id = "console",
                                .title = "Console",
                                .compactTitle = "Console",
                                .launch = LaunchKind::app(),
                                .bundleID = "com.example.Console"};
    EXPECT_EQ(open(folder("Code/in a terminal"), console), "Console couldn't open the folder");
}

TEST_F(GioWorkspaceTest, RevealOpenerOpensTheFolderInTheFileManager) {
    const std::string project = folder("Code/seen");
    EXPECT_EQ(open("~/Code/seen", known("finder")), std::nullopt);
    const auto lines = desktop.recorded("files");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], project);
}

TEST_F(GioWorkspaceTest, RevealAsksTheFileManagerToShowTheItem) {
    if (!desktop.hasBus) GTEST_SKIP() << "dbus-daemon could not be started";
    const std::string project = folder("Code/shown item");
    // Has to own the name before reveal is called, or the workspace would fall back to opening the
    // parent folder.
    FakeFileManager manager(desktop.busAddress);
    ASSERT_TRUE(manager.running());
    std::optional<std::string> error = "not called";
    workspace.reveal(project, [&](std::optional<std::string> e) { error = std::move(e); });
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(manager.shown(), std::vector<std::string>{fileURL(project)});
}

// No FakeFileManager is alive here, so the request finds no owner and the folder's parent is
// opened through files.desktop instead: for home/Code/lonely that is home/Code.
TEST_F(GioWorkspaceTest, RevealWithoutAFileManagerServiceOpensTheParentFolder) {
    const std::string project = folder("Code/lonely");
    std::optional<std::string> error = "not called";
    workspace.reveal(project, [&](std::optional<std::string> e) { error = std::move(e); });
    EXPECT_EQ(error, std::nullopt);
    const auto lines = desktop.recorded("files");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], desktop.home + "/Code");
}

TEST_F(GioWorkspaceTest, ANamedPipeAmongTheApplicationsIsPassedOver) {
    EXPECT_EQ(workspace.desktopEntry(desktop.pipe), std::nullopt);
    EXPECT_EQ(workspace.applicationIcon(desktop.pipe), std::nullopt);
    EXPECT_EQ(workspace.applicationForBundleID("named-pipe"), std::nullopt);
    EXPECT_EQ(workspace.applicationNamed("named-pipe"), std::nullopt);
    // The search by name still gets past the pipe to the entries that can be read.
    EXPECT_EQ(workspace.applicationNamed("Tool"), desktop.application("data-dirs", "com.example.Tool.desktop"));
}

TEST_F(GioWorkspaceTest, ListsTheApplicationsThePersonCanPickByName) {
    // Names come back in order, with both twins kept. Sublime Text is listed although its program
    // cannot run, and the exec-* entries, Console and the pipe are left out.
    std::vector<std::string> names;
    for (const auto& application : listDesktopApplications()) {
        names.push_back(application.name);
        if (application.name == "Tool") {
            EXPECT_EQ(application.location, desktop.application("data-dirs", "com.example.Tool.desktop"));
        }
    }
    // The URL handler hidden from menus is not offered, nor Stackyard itself.
    EXPECT_EQ(names, (std::vector<std::string>{"Files", "Same Name", "Same Name", "Sublime Text", "Terminal", "Tool",
                                               "Visual Studio Code"}));
}
