// The app on a real X server (a private Xvfb), with and without a window manager: the summon
// key shows the launcher with the keyboard focus and hides it again, Escape hides it and is
// then another program's again, a key another program holds leaves a second start to summon
// it, and a login start shows nothing until the first summon. Keys are pressed with xdotool.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "app/KeyboardGrab.hpp"
#include "core/ConfigStore.hpp"
#include "support/Process.hpp"
#include "support/TempDir.hpp"
#include "support/XServer.hpp"

namespace stackyard {
namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t escapeKeyCode = 9, spaceKeyCode = 65;

}  // namespace
}  // namespace stackyard

namespace stackyard::test {
namespace {
std::vector<std::string> listFolder(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}
}  // namespace
}  // namespace stackyard::test

namespace stackyard {
namespace {

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Another X client: a window of its own that records the key presses it receives.
class OtherClient {
public:
    explicit OtherClient(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        root_ = screen->root;
        window_ = xcb_generate_id(connection_);
        const std::uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_FOCUS_CHANGE};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, root_, 10, 10, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                          values);
        const std::string title = "Other client";
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            title.size(), title.data());
        xcb_map_window(connection_, window_);
        xcb_flush(connection_);
    }
    ~OtherClient() { xcb_disconnect(connection_); }

    xcb_window_t window() const { return window_; }

    // Takes the Alt+Space grab, as a desktop's window menu does.
    bool grabAltSpace() {
        xcb_generic_error_t* error =
            xcb_request_check(connection_, xcb_grab_key_checked(connection_, 0, root_, XCB_MOD_MASK_1, spaceKeyCode,
                                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return error == nullptr;
    }

    int escapesReceived() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & ~0x80) == XCB_KEY_PRESS &&
                reinterpret_cast<xcb_key_press_event_t*>(event)->detail == escapeKeyCode)
                ++escapes_;
            std::free(event);
        }
        return escapes_;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_NONE;
    xcb_window_t window_ = XCB_NONE;
    int escapes_ = 0;
};

// A system tray of the XEmbed kind, as a desktop's panel holds one: it owns the tray selection
// of screen 0 and takes in the icon windows that ask to dock, each at 24 by 24.
class TrayHost {
public:
    explicit TrayHost(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        root_ = screen->root;
        window_ = xcb_generate_id(connection_);
        const std::uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, root_, 1200, 0, 80, 24, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                          values);
        const std::uint32_t overrideRedirect = 1;
        xcb_change_window_attributes(connection_, window_, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        xcb_map_window(connection_, window_);
        selection_ = atom("_NET_SYSTEM_TRAY_S0");
        opcode_ = atom("_NET_SYSTEM_TRAY_OPCODE");
        xcb_set_selection_owner(connection_, window_, selection_, XCB_CURRENT_TIME);
        // Clients learn of a new tray from the MANAGER message on the root window.
        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = root_;
        manager.type = atom("MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection_;
        manager.data.data32[2] = window_;
        xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&manager));
        xcb_flush(connection_);
    }
    ~TrayHost() { xcb_disconnect(connection_); }

    // The icon window docked so far (0 until a client asked), after handling what arrived.
    xcb_window_t icon() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & ~0x80) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                constexpr std::uint32_t requestDock = 0;
                if (message->type == opcode_ && message->data.data32[1] == requestDock) dock(message->data.data32[2]);
            }
            std::free(event);
        }
        return icon_;
    }

private:
    xcb_atom_t atom(const char* name) {
        auto* reply =
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }
    void dock(xcb_window_t icon) {
        icon_ = icon;
        xcb_reparent_window(connection_, icon, window_, 0, 0);
        const std::uint32_t size[] = {24, 24};
        xcb_configure_window(connection_, icon, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_map_window(connection_, icon);
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_NONE;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t selection_ = XCB_NONE;
    xcb_atom_t opcode_ = XCB_NONE;
    xcb_window_t icon_ = XCB_NONE;
};

// What the server knows of the app's windows, asked on a connection of its own: the states a
// window manager reads (_NET_WM_STATE), the stacking of top-level windows (a window manager's
// frame standing for the window it holds) and where a window's frame lies.
class WindowInspector {
public:
    explicit WindowInspector(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~WindowInspector() { xcb_disconnect(connection_); }

    std::set<std::string> netWmState(xcb_window_t window) {
        std::set<std::string> names;
        auto* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
            nullptr);
        if (!reply) return names;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) names.insert(atomName(atoms[i]));
        std::free(reply);
        return names;
    }
    // The root's child that holds `window` (its frame under a window manager).
    xcb_window_t topLevel(xcb_window_t window) {
        for (;;) {
            auto* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr);
            if (!tree) return window;
            const xcb_window_t parent = tree->parent;
            std::free(tree);
            if (parent == root_ || parent == XCB_NONE) return window;
            window = parent;
        }
    }
    // Bottom to top among the root's children: a greater index lies above.
    int stackingIndex(xcb_window_t window) {
        const xcb_window_t top = topLevel(window);
        auto* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        if (!tree) return -1;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        int index = -1;
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            if (children[i] == top) index = i;
        std::free(tree);
        return index;
    }
    struct Frame {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Frame frame(xcb_window_t window) {
        auto* geometry = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, topLevel(window)), nullptr);
        if (!geometry) return {};
        const Frame frame{geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                          geometry->height + 2 * geometry->border_width};
        std::free(geometry);
        return frame;
    }

private:
    xcb_atom_t atom(const char* name) {
        auto* reply =
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }
    std::string atomName(xcb_atom_t atom) {
        auto* reply = xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr);
        if (!reply) return {};
        std::string name(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        std::free(reply);
        return name;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_NONE;
};

class AppOnX11 : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!server.isRunning()) GTEST_SKIP() << server.problem();
        if (GetParam() && !server.hasWindowManager()) GTEST_SKIP() << server.problem();
        ::chmod(runtime.c_str(), 0700);
    }
    void TearDown() override {
        for (const pid_t pid : apps) test::endProcess(pid);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> environment() const {
        return {{"DISPLAY", server.display()},
                {"HOME", root / "home"},
                {"XDG_DATA_HOME", root / "home/.local/share"},
                {"XDG_CONFIG_HOME", root / "home/.config"},
                {"XDG_RUNTIME_DIR", runtime},
                {"QT_QPA_PLATFORM", std::nullopt},
                {"WAYLAND_DISPLAY", std::nullopt},
                {"DESKTOP_STARTUP_ID", std::nullopt},
                {"XDG_ACTIVATION_TOKEN", std::nullopt}};
    }

    // Whether an app listens for second starts: its socket is made last of all, once its
    // windows exist and its keys are registered.
    bool listening() {
        for (const auto& name : test::listFolder(runtime))
            if (name.ends_with(".sock")) return true;
        return false;
    }
    // Starts the app; ready once its panel's window exists and it listens.
    pid_t startApp(const std::vector<std::string>& arguments = {}) {
        // The socket of an app this test ended by force would look like the new one's.
        if (std::all_of(apps.begin(), apps.end(), [](pid_t pid) { return test::hasExited(pid); }))
            for (const auto& name : test::listFolder(runtime))
                if (name.ends_with(".sock")) std::filesystem::remove(std::filesystem::path(runtime) / name);
        std::vector<std::string> argv{STACKYARD_BINARY};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const pid_t pid = test::spawnBackground(argv, environment(), log);
        apps.push_back(pid);
        EXPECT_TRUE(waitFor(
            [&] {
                return xdotool({"search", "--name", "^Stackyard$"}).exitCode == 0 && listening();
            },
            10s))
            << readFile(log);
        return pid;
    }

    test::ProcessResult xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        return test::runProcess(arguments, {{"DISPLAY", server.display()}});
    }
    void press(const std::string& keys) { ASSERT_EQ(xdotool({"key", keys}).exitCode, 0); }
    // The first shown window whose name is exactly `name`; none when there is none.
    xcb_window_t shownWindow(const std::string& name) {
        const std::string out = xdotool({"search", "--onlyvisible", "--name", "^" + name + "$"}).out;
        return out.empty() ? XCB_NONE : static_cast<xcb_window_t>(std::stoul(out.substr(0, out.find('\n'))));
    }
    // Clicks the tray icon's window with `button` until `outcome` holds: on a loaded machine the
    // server can deliver a click before the icon's window takes pointer events (just docked, or
    // again after the launcher hid); a second click is what a person would do.
    bool clickTrayIcon(xcb_window_t icon, const char* button, const std::function<bool()>& outcome) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            xdotool({"mousemove", "--window", std::to_string(icon), "12", "12", "click", button});
            if (waitFor(outcome, 3s)) return true;
        }
        return false;
    }
    // A configuration that has seen the tour: nothing greets a start.
    void markOnboarded() {
        ConfigStore store(root / "home/.local/share/Stackyard");
        ConfigStore::ConfigFile config = store.defaultConfig();
        config.hasOnboarded = true;
        config.tourSeenVersion = 2;
        store.saveConfig(config);
    }
    bool keyboardIsGrabbed() { return test::keyboardIsGrabbed(server.display()); }
    bool launcherVisible() { return xdotool({"search", "--onlyvisible", "--name", "^Stackyard$"}).exitCode == 0; }
    std::string focusedWindowName() {
        std::string name = xdotool({"getwindowfocus", "getwindowname"}).out;
        while (!name.empty() && name.back() == '\n') name.pop_back();
        return name;
    }
    bool launcherShownWithFocus() {
        return waitFor([&] { return launcherVisible() && focusedWindowName() == "Stackyard"; });
    }
    // A first start greets with the Welcome tour, even at login, and a summon while it is open
    // gives way to it: the tour is ended with Escape (which marks it seen) before the launcher
    // is used.
    bool endWelcome() {
        const auto welcome = [&] { return xdotool({"search", "--onlyvisible", "--name", "^Welcome to Stackyard$"}); };
        if (!waitFor([&] { return welcome().exitCode == 0; })) return false;
        std::string id = welcome().out;
        id = id.substr(0, id.find('\n'));
        xdotool({server.hasWindowManager() ? "windowactivate" : "windowfocus", "--sync", id});
        press("Escape");
        return waitFor([&] { return welcome().exitCode != 0; });
    }
    bool launcherHidden() {
        return waitFor([&] { return !launcherVisible(); });
    }
    void focus(const OtherClient& client) {
        const std::string id = std::to_string(client.window());
        if (server.hasWindowManager())
            xdotool({"windowactivate", "--sync", id});
        else
            xdotool({"windowfocus", "--sync", id});
    }

    test::XServer server{GetParam()};
    test::TempDir root;
    std::string runtime = root.makeFolder("runtime");
    std::string log = root / "app.log";
    std::vector<pid_t> apps;
};

TEST_P(AppOnX11, TheSummonKeyShowsTheLauncherWithTheFocusAndHidesIt) {
    startApp({"--login-item"});
    EXPECT_FALSE(launcherVisible()) << "a login start shows nothing until the first summon";

    press("alt+space");
    EXPECT_TRUE(launcherShownWithFocus()) << readFile(log);
    press("alt+space");
    EXPECT_TRUE(launcherHidden());
    press("alt+space");
    EXPECT_TRUE(launcherShownWithFocus());

    // Escape hides it, and Escape is then another program's again.
    press("Escape");
    EXPECT_TRUE(launcherHidden());
    OtherClient other(server.display());
    focus(other);
    press("Escape");
    EXPECT_TRUE(waitFor([&] { return other.escapesReceived() == 1; })) << focusedWindowName();
    EXPECT_FALSE(launcherVisible());
}

TEST_P(AppOnX11, TheLauncherHidesWhenAnotherProgramTakesTheFocus) {
    startApp({"--login-item"});
    OtherClient other(server.display());
    press("alt+space");
    ASSERT_TRUE(launcherShownWithFocus());
    focus(other);
    EXPECT_TRUE(launcherHidden());
    press("Escape");
    EXPECT_TRUE(waitFor([&] { return other.escapesReceived() == 1; }));
}

TEST_P(AppOnX11, WhenAnotherProgramHoldsTheKeyASecondStartStillShowsTheLauncher) {
    OtherClient holder(server.display());
    ASSERT_TRUE(holder.grabAltSpace());
    const pid_t app = startApp({"--login-item"});
    EXPECT_NE(readFile(log).find("Alt+Space could not be registered"), std::string::npos) << readFile(log);

    press("alt+space");
    std::this_thread::sleep_for(300ms);  // a bounded wait: it shows that the key summons nothing
    EXPECT_FALSE(launcherVisible());
    EXPECT_FALSE(test::hasExited(app)) << "the app keeps running without its key";

    const pid_t second = test::spawnBackground({STACKYARD_BINARY}, environment(), log);
    int status = -1;
    EXPECT_TRUE(waitFor([&] { return test::hasExited(second, &status); }, 10s));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(log);
    EXPECT_TRUE(launcherShownWithFocus()) << readFile(log);
}

// The desktop lets Alt+Space go after the app started: a second start or a click on the tray
// icon, the ways a person reaches for Stackyard without its key, take the key for it.
TEST_P(AppOnX11, ASummonKeyFreedInTheDesktopIsTakenWhenThePersonReachesForStackyard) {
    const std::function<void()> reaches[] = {
        [&] {
            const pid_t second = test::spawnBackground({STACKYARD_BINARY}, environment(), log);
            EXPECT_TRUE(waitFor([&] { return test::hasExited(second); }, 10s));
        },
        [&] {
            TrayHost tray(server.display());
            xcb_window_t icon = XCB_NONE;
            ASSERT_TRUE(waitFor([&] { return (icon = tray.icon()) != XCB_NONE; }, 5s)) << "the app docks its icon";
            EXPECT_TRUE(clickTrayIcon(icon, "1", [&] { return launcherVisible(); }));
        },
    };
    bool firstStart = true;
    for (const auto& reach : reaches) {
        auto holder = std::make_unique<OtherClient>(server.display());
        ASSERT_TRUE(holder->grabAltSpace());
        const pid_t app = startApp({"--login-item"});
        if (std::exchange(firstStart, false)) {
            ASSERT_TRUE(endWelcome()) << readFile(log);
        }
        holder.reset();  // the desktop's binding is gone
        press("alt+space");
        std::this_thread::sleep_for(300ms);  // a bounded wait: it shows that the key summons nothing
        EXPECT_FALSE(launcherVisible()) << "nothing asks for the key on its own";

        reach();
        EXPECT_TRUE(launcherShownWithFocus()) << readFile(log);
        press("Escape");
        ASSERT_TRUE(launcherHidden());
        press("alt+space");
        EXPECT_TRUE(launcherShownWithFocus()) << "the key summons now";

        test::endProcess(app);
        apps.clear();
    }
}

// A command that needs the app starts it in the background, as quietly as at login: nobody
// is greeted, not even on a first start; the tour waits until the person starts Stackyard.
TEST_P(AppOnX11, ACommandStartsTheAppQuietlyAndTheTourWaitsForThePerson) {
    root.makeFolder("home/Code");
    const auto env = environment();
    const test::ProcessResult added =
        test::runProcess({STACKYARD_BINARY, "roots", "add", "~/Code"}, {env.begin(), env.end()});
    // The app the command started, ended with the test.
    const std::string lock = readFile(root / "home/.local/share/Stackyard/Automation/app.lock");
    if (const pid_t app = std::atoi(lock.c_str()); app > 0) apps.push_back(app);
    ASSERT_EQ(added.exitCode, 0) << added.err;
    ASSERT_FALSE(apps.empty()) << "the command started the app";

    const auto welcomeShown = [&] {
        return xdotool({"search", "--onlyvisible", "--name", "^Welcome to Stackyard$"}).exitCode == 0;
    };
    // The app answered the command from its event loop, after anything it would show at start
    // was shown: a short bounded wait shows that nothing was.
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(welcomeShown());
    EXPECT_FALSE(launcherVisible());

    const pid_t second = test::spawnBackground({STACKYARD_BINARY}, env, log);
    EXPECT_TRUE(waitFor([&] { return test::hasExited(second); }, 10s));
    EXPECT_TRUE(waitFor(welcomeShown)) << readFile(log);
}

// A window manager shows the app's own icon for each of its windows, not a generic one.
TEST_P(AppOnX11, TheAppsWindowsCarryItsIcon) {
    startApp();
    xcb_connection_t* connection = xcb_connect(server.display().c_str(), nullptr);
    const auto iconWords = [&](const std::string& id) -> std::uint32_t {
        static const char name[] = "_NET_WM_ICON";
        auto* atom = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        auto* reply =
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, static_cast<xcb_window_t>(std::stoul(id)),
                                                    atom ? atom->atom : XCB_NONE, XCB_ATOM_CARDINAL, 0, 1 << 20),
                                   nullptr);
        const std::uint32_t words = reply ? xcb_get_property_value_length(reply) / 4 : 0;
        std::free(reply);
        std::free(atom);
        return words;
    };
    for (const std::string title : {"^Stackyard$", "^Welcome to Stackyard$"}) {
        ASSERT_TRUE(waitFor([&] { return xdotool({"search", "--name", title}).exitCode == 0; })) << title;
        const std::string id = xdotool({"search", "--name", title}).out;
        // Width, height and the pixels of at least one image.
        EXPECT_GT(iconWords(id.substr(0, id.find('\n'))), 2u) << title;
    }
    xcb_disconnect(connection);
}

TEST_P(AppOnX11, ASecondLoginStartLeavesTheLauncherAsItWas) {
    startApp({"--login-item"});
    const auto secondLoginStart = [&] {
        const pid_t second = test::spawnBackground({STACKYARD_BINARY, "--login-item"}, environment(), log);
        int status = -1;
        EXPECT_TRUE(waitFor([&] { return test::hasExited(second, &status); }, 10s));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(log);
        // Answered before it ended: a bounded wait shows that the answer changed nothing.
        std::this_thread::sleep_for(300ms);
    };
    secondLoginStart();
    EXPECT_FALSE(launcherVisible()) << "hidden stays hidden";
    press("alt+space");
    ASSERT_TRUE(launcherShownWithFocus());
    secondLoginStart();
    EXPECT_TRUE(launcherVisible()) << "shown stays shown";
}

TEST_P(AppOnX11, AStartWithADisplayTakesOverFromAnAppWithoutOne) {
    auto headlessEnvironment = environment();
    headlessEnvironment[0].second = std::nullopt;  // no DISPLAY
    const pid_t headless = test::spawnBackground({STACKYARD_BINARY}, headlessEnvironment, log);
    apps.push_back(headless);
    // It listens once it holds the lock.
    ASSERT_TRUE(waitFor([&] { return !test::listFolder(runtime).empty(); }, 10s)) << readFile(log);

    const pid_t desktop = test::spawnBackground({STACKYARD_BINARY}, environment(), log);
    apps.push_back(desktop);
    int status = -1;
    EXPECT_TRUE(waitFor([&] { return test::hasExited(headless, &status); }, 5s)) << readFile(log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Nobody has seen the tour on this data folder yet: the desktop app greets with it.
    EXPECT_TRUE(waitFor([&] { return focusedWindowName() == "Welcome to Stackyard"; })) << readFile(log);
    EXPECT_FALSE(test::hasExited(desktop)) << "the start with the display is the app now";
}

TEST_P(AppOnX11, CtrlQInTheLauncherEndsTheAppWithExitZero) {
    const pid_t app = startApp({"--login-item"});
    ASSERT_TRUE(endWelcome()) << readFile(log);
    press("alt+space");
    ASSERT_TRUE(launcherShownWithFocus()) << readFile(log);
    press("ctrl+q");
    int status = -1;
    EXPECT_TRUE(waitFor([&] { return test::hasExited(app, &status); }, 5s)) << readFile(log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A display that goes away ends the app as a signal does: exit status 0, its socket removed and
// its lock free for the next start.
TEST_P(AppOnX11, WhenTheXServerGoesTheAppEndsAsOnSigterm) {
    const pid_t app = startApp({"--login-item"});
    // Only once the app answers in its event loop has it finished starting (a second start is
    // answered there, by showing the launcher): a display lost during the start is Qt's to
    // handle, and Qt ends the process with status 1.
    const pid_t second = test::spawnBackground({STACKYARD_BINARY}, environment(), log);
    ASSERT_TRUE(waitFor([&] { return test::hasExited(second); }, 10s)) << readFile(log);
    ASSERT_TRUE(waitFor([&] { return launcherVisible(); }, 10s)) << readFile(log);
    server.stop();
    int status = -1;
    EXPECT_TRUE(waitFor([&] { return test::hasExited(app, &status); }, 10s)) << readFile(log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << readFile(log);
    for (const auto& name : test::listFolder(runtime)) EXPECT_FALSE(name.ends_with(".sock")) << name;
    const int lock = ::open((root / "home/.local/share/Stackyard/Automation/app.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    EXPECT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    ::close(lock);
}

TEST_P(AppOnX11, TheTrayIconAndItsMenusOpenSummonTheLauncher) {
    TrayHost tray(server.display());
    startApp({"--login-item"});
    xcb_window_t icon = XCB_NONE;
    ASSERT_TRUE(waitFor([&] { return (icon = tray.icon()) != XCB_NONE; }, 5s)) << "the app docks its icon";
    ASSERT_TRUE(endWelcome()) << readFile(log);
    EXPECT_FALSE(launcherVisible());

    // A click on the icon summons the launcher.
    EXPECT_TRUE(clickTrayIcon(icon, "1", [&] { return launcherVisible(); })) << readFile(log);
    EXPECT_TRUE(launcherShownWithFocus()) << readFile(log);
    press("Escape");
    ASSERT_TRUE(launcherHidden());

    // Its menu's "Open Stackyard", under About, does too.
    const auto shownWindows = [&] {
        std::set<std::string> ids;
        std::istringstream out(xdotool({"search", "--onlyvisible", "--class", "stackyard"}).out);
        for (std::string id; std::getline(out, id);) ids.insert(id);
        return ids;
    };
    const auto before = shownWindows();
    const auto menuShown = [&] {
        const auto now = shownWindows();
        return std::any_of(now.begin(), now.end(), [&](const std::string& id) { return !before.contains(id); });
    };
    ASSERT_TRUE(clickTrayIcon(icon, "3", menuShown)) << "the menu pops up";
    EXPECT_FALSE(launcherVisible());
    // The menu takes the keys once it holds the keyboard.
    EXPECT_TRUE(waitFor([&] { return keyboardIsGrabbed(); }, 3s));
    press("Down");
    press("Down");
    press("Return");
    EXPECT_TRUE(launcherShownWithFocus()) << readFile(log);
}

// Through the real window: what is typed narrows the list, Return opens the selected project in
// the application bound to Return and Ctrl+Return in the one bound to "cmd+return"; fake desktop
// entries record what they were handed.
TEST_P(AppOnX11, TypingAndReturnOrCtrlReturnOpenTheProjectInTheBoundApplication) {
    const std::string home = root / "home";
    root.makeFolder("home/Code/web");
    root.makeFolder("home/Code/api");
    root.makeFolder("home/.local/share/applications");
    const std::string returnLog = root / "return.txt", ctrlLog = root / "ctrl.txt";
    for (const auto& [name, record] : {std::pair{"recorder", returnLog}, {"second", ctrlLog}}) {
        const std::string script =
            root.writeFile(std::string(name) + ".sh",
                           "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record + "'; done\n");
        ::chmod(script.c_str(), 0755);
        root.writeFile("home/.local/share/applications/org.example." + std::string(name) + ".desktop",
                       "[Desktop Entry]\nType=Application\nName=" + std::string(name) + "\nExec=" + script + " %U\n");
    }
    ConfigStore store(home + "/.local/share/Stackyard");
    ConfigStore::ConfigFile config = store.defaultConfig();
    config.roots = {RootConfig{.id = "code", .name = "Code", .icon = "folder", .colorID = "blue", .rootDir = "~/Code"}};
    const auto app = [](const char* id, const char* title) {
        return ConnectiveApp{.id = id,
                             .title = title,
                             .compactTitle = title,
                             .badge = "",
                             .launch = LaunchKind::app(),
                             .bundleID = std::string("org.example.") + id};
    };
    config.apps = {app("recorder", "Recorder"), app("second", "Second")};
    config.keymap = {{"return", "recorder"}, {"cmd+return", "second"}};
    config.hasOnboarded = true;
    store.saveConfig(config);

    startApp({"--login-item"});
    press("alt+space");
    ASSERT_TRUE(launcherShownWithFocus()) << readFile(log);
    ASSERT_EQ(xdotool({"type", "--delay", "30", "web"}).exitCode, 0);
    press("Return");
    EXPECT_TRUE(waitFor([&] { return readFile(returnLog).find("Code/web") != std::string::npos; }, 10s))
        << readFile(returnLog) << readFile(log);
    EXPECT_TRUE(launcherHidden()) << "a summoned launcher goes once it opened a project";

    press("alt+space");
    ASSERT_TRUE(launcherShownWithFocus());
    for (int i = 0; i < 3; ++i) press("BackSpace");
    ASSERT_EQ(xdotool({"type", "--delay", "30", "api"}).exitCode, 0);
    press("ctrl+Return");
    EXPECT_TRUE(waitFor([&] { return readFile(ctrlLog).find("Code/api") != std::string::npos; }, 10s))
        << readFile(ctrlLog) << readFile(log);
    EXPECT_EQ(readFile(returnLog).find("Code/api"), std::string::npos) << "Ctrl+Return is not plain Return";
}

// The summon-mode launcher keeps out of the taskbar and the pager on every show, not only the
// first: a window manager drops a window's states when it is hidden.
TEST_P(AppOnX11, TheLauncherKeepsOutOfTheTaskbarOnEveryShow) {
    markOnboarded();
    startApp({"--login-item"});
    WindowInspector inspector(server.display());
    for (int show = 0; show < 3; ++show) {
        press("alt+space");
        ASSERT_TRUE(launcherShownWithFocus()) << readFile(log);
        const auto skipsBoth = [&] {
            const auto state = inspector.netWmState(shownWindow("Stackyard"));
            return state.contains("_NET_WM_STATE_SKIP_TASKBAR") && state.contains("_NET_WM_STATE_SKIP_PAGER");
        };
        waitFor(skipsBoth, 3s);
        const auto state = inspector.netWmState(shownWindow("Stackyard"));
        EXPECT_TRUE(state.contains("_NET_WM_STATE_SKIP_TASKBAR")) << "show " << show;
        EXPECT_TRUE(state.contains("_NET_WM_STATE_SKIP_PAGER")) << "show " << show;
        press("Escape");
        ASSERT_TRUE(launcherHidden());
    }
}

// A summon or a second start while the Welcome tour is open shows the launcher under the tour,
// which keeps the top; the launcher stays out of the taskbar all the same.
TEST_P(AppOnX11, ASummonDuringTheTourLeavesTheTourOnTop) {
    startApp();
    WindowInspector inspector(server.display());
    ASSERT_TRUE(waitFor([&] { return shownWindow("Welcome to Stackyard") != XCB_NONE; })) << readFile(log);
    const xcb_window_t tour = shownWindow("Welcome to Stackyard");
    press("alt+space");
    ASSERT_TRUE(waitFor([&] { return launcherVisible(); })) << readFile(log);
    const xcb_window_t launcher = shownWindow("Stackyard");
    // Once the window manager has framed and stacked what was just shown.
    waitFor([&] { return inspector.stackingIndex(tour) > inspector.stackingIndex(launcher); }, 3s);
    EXPECT_GT(inspector.stackingIndex(tour), inspector.stackingIndex(launcher));
    EXPECT_TRUE(inspector.netWmState(launcher).contains("_NET_WM_STATE_SKIP_TASKBAR"));

    const pid_t second = test::spawnBackground({STACKYARD_BINARY}, environment(), log);
    int status = -1;
    EXPECT_TRUE(waitFor([&] { return test::hasExited(second, &status); }, 10s));
    // Answered before it ended: a bounded wait shows that the answer raised nothing over the tour.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(launcherVisible());
    EXPECT_GT(inspector.stackingIndex(tour), inspector.stackingIndex(launcher));
}

// The tour is centred on the screen by its frame, title bar included, not by its content.
TEST_P(AppOnX11, TheTourIsCentredByItsFrame) {
    startApp();
    WindowInspector inspector(server.display());
    ASSERT_TRUE(waitFor([&] { return shownWindow("Welcome to Stackyard") != XCB_NONE; })) << readFile(log);
    // Once the window manager has framed and placed it.
    const auto centredOffBy = [&] {
        const auto frame = inspector.frame(shownWindow("Welcome to Stackyard"));
        return std::max(std::abs(frame.x + frame.width / 2.0 - 1280 / 2.0),
                        std::abs(frame.y + frame.height / 2.0 - 800 / 2.0));
    };
    waitFor([&] { return centredOffBy() <= 1; }, 3s);
    const auto frame = inspector.frame(shownWindow("Welcome to Stackyard"));
    EXPECT_NEAR(frame.x + frame.width / 2.0, 1280 / 2.0, 1) << frame.x << " " << frame.width;
    EXPECT_NEAR(frame.y + frame.height / 2.0, 800 / 2.0, 1) << frame.y << " " << frame.height;
}

INSTANTIATE_TEST_SUITE_P(WindowManager, AppOnX11, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Openbox" : "NoWindowManager"; });

}  // namespace
}  // namespace stackyard
