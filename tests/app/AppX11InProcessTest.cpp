// The app's objects inside this test process, on a private X server: a new summon key saved in
// the configuration takes effect when "Stackyard.hotkeyChanged" is posted; a summon's list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>

#include <QKeyEvent>
#include <QLabel>

#include <xcb/xcb.h>

#include "app/AppDelegate.hpp"
#include "app/InProcessApp.hpp"
#include "core/ConfigStore.hpp"
#include "core/Paths.hpp"
#include "launcher/LauncherListModel.hpp"
#include "launcher/LauncherRootView.hpp"
#include "launcher/SearchField.hpp"
#include "platform/FakeBackgroundWork.hpp"
#include "settings/GeneralSection.hpp"
#include "settings/SettingsWindow.hpp"
#include "shell/AboutDialog.hpp"
#include "shell/MainWindowController.hpp"
#include "shell/WhatsNewWindow.hpp"
#include "state/AppState.hpp"
#include "support/Process.hpp"
#include "support/Settle.hpp"
#include "support/TestEnvironment.hpp"
#include "support/XServer.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "tour/OnboardingWindow.hpp"

namespace stackyard {
namespace {

test::XServer*& server = test::privateXServer();

using ApplicationActive = test::InProcessAppTest;
using HotkeyChanged = test::InProcessAppTest;
using MenuKeys = test::InProcessAppTest;
using QuitMenuAction = test::InProcessAppTest;
using RefusedSummonKey = test::InProcessAppTest;
using SettingsWindowInApp = test::InProcessAppTest;
using SummonKey = test::InProcessAppTest;
using SummonList = test::InProcessAppTest;
using TaskbarEntry = test::InProcessAppTest;
using ThemeChanged = test::InProcessAppTest;
using WelcomeTour = test::InProcessAppTest;

void press(const std::string& keys) {
    const auto result = test::runProcess({"xdotool", "key", keys}, {{"DISPLAY", server->display()}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(HotkeyChanged, TheNewSummonKeyIsRegisteredAtOnceAndTheOldOneLetGo) {
    startApp();
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(delegate->hotkey().lastStatus(), HotkeyStatus::ok);

    // Ctrl+K, stored as Command-K.
    delegate->state().editConfig([](ConfigStore::ConfigFile& config) {
        config.hotkeyKeyCode = 40;
        config.hotkeyModifiers = 0x100;
    });
    ASSERT_TRUE(delegate->state().saveConfig());
    delegate->notifications().postHotkeyChanged();
    test::settle();  // the notice is queued; the keys are taken anew when it is handled

    press("alt+space");
    QTest::qWait(300);  // a bounded wait: it shows that nothing comes of the old key
    EXPECT_FALSE(panel().isVisible()) << "the old key no longer summons";
    press("ctrl+k");
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel().isVisible(); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel().isActiveWindow(); }, 3000));
    press("ctrl+k");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel().isVisible(); }, 3000));
}

// The key is read from the X key code of the press, captured before the summon key can act, and
// takes effect as soon as it is stored.
TEST_F(SettingsWindowInApp, ASummonKeyCapturedInTheWindowSummonsAtOnce) {
    startApp();
    delegate->runMenuAction(MenuAction::settings);
    SettingsWindow* settings = delegate->settingsWindow();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->windowTitle(), QString::fromUtf8("Stackyard \u2014 Settings"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->isActiveWindow(); }, 3000));
    auto* general = dynamic_cast<GeneralSection*>(settings->section());
    ASSERT_NE(general, nullptr);
    QTest::mouseClick(general->shortcutButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return general->capture() != nullptr; }, 1000));

    press("alt+space");  // the summon key itself is captured, not summoning
    QTest::qWait(300);   // a bounded wait: it shows that the key summons nothing
    EXPECT_FALSE(panel().isVisible());
    QTest::mouseClick(general->shortcutButton(), Qt::LeftButton);
    press("ctrl+shift+k");
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->state().config().hotkeyKeyCode == 40; }, 3000));
    EXPECT_EQ(delegate->state().config().hotkeyModifiers, 768u);
    test::settle();  // the stored key's notice is queued; the key is taken when it is handled
    press("ctrl+shift+k");
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel().isVisible(); }, 3000));

    // The same window comes back for the next request.
    settings->close();
    delegate->runMenuAction(MenuAction::settings);
    EXPECT_EQ(delegate->settingsWindow(), settings);
}

// Another X client's grab of Alt+Space, as a desktop's window menu holds it, until released.
class AltSpaceGrab {
public:
    AltSpaceGrab() : connection_(xcb_connect(server->display().c_str(), nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        constexpr std::uint8_t spaceKeyCode = 65;
        xcb_generic_error_t* error =
            xcb_request_check(connection_, xcb_grab_key_checked(connection_, 0, root_, XCB_MOD_MASK_1, spaceKeyCode,
                                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        held_ = error == nullptr;
        std::free(error);
    }
    ~AltSpaceGrab() { xcb_disconnect(connection_); }
    bool held() const { return held_; }
    void release() {
        xcb_ungrab_key(connection_, XCB_GRAB_ANY, root_, XCB_MOD_MASK_ANY);
        // A round trip: the server has let the key go when its answer comes.
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_NONE;
    bool held_ = false;
};

// Freed in the desktop after the app started, the summon key is taken when the person next
// opens Settings; until then nothing asks for it again.
TEST_F(RefusedSummonKey, IsTakenWhenTheSettingsWindowOpens) {
    AltSpaceGrab grab;
    ASSERT_TRUE(grab.held());
    startApp();
    ASSERT_EQ(delegate->hotkey().lastStatus(), HotkeyStatus::badAccess);

    grab.release();
    QTest::qWait(300);  // a bounded wait: it shows that nothing asks for the key meanwhile
    EXPECT_EQ(delegate->hotkey().lastStatus(), HotkeyStatus::badAccess) << "no timer asks again";

    delegate->showSettings(WindowPlacement::PlacementSource::menu);
    EXPECT_EQ(delegate->hotkey().lastStatus(), HotkeyStatus::ok);
    delegate->settingsWindow()->close();
    press("alt+space");
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel().isVisible(); }, 3000));
}

// The launcher panel refuses to close (it hides instead), so a negotiated quit would be dropped
// while it and the tour are on screen; Quit must end the app all the same.
TEST_F(QuitMenuAction, EndsTheAppWhileThePanelAndTheTourAreShown) {
    startApp();
    delegate->runMenuAction(MenuAction::summon);
    delegate->runMenuAction(MenuAction::welcome);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel().isVisible(); }, 3000));
    QTimer::singleShot(0, [&] { delegate->runMenuAction(MenuAction::quit); });
    QTimer::singleShot(3000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

// The menu's keys reach each of the app's own windows, not only the launcher: Ctrl+, in What's
// New opens Settings, and Ctrl+Q in About ends the app.
TEST_F(MenuKeys, CtrlCommaOpensSettingsAndCtrlQEndsTheAppFromTheAppsWindows) {
    startApp();
    delegate->runMenuAction(MenuAction::whatsNew);
    QWidget* whatsNew = delegate->whatsNewWindow();
    ASSERT_TRUE(whatsNew);
    ASSERT_TRUE(QTest::qWaitFor([&] { return whatsNew->isActiveWindow(); }, 5000));
    EXPECT_FALSE(delegate->settingsWindow());
    press("ctrl+comma");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return delegate->settingsWindow() && delegate->settingsWindow()->isVisible(); }, 5000))
        << "Ctrl+, in What's New";
    delegate->settingsWindow()->close();

    delegate->runMenuAction(MenuAction::about);
    QWidget* about = delegate->aboutDialog();
    ASSERT_TRUE(about);
    ASSERT_TRUE(QTest::qWaitFor([&] { return about->isActiveWindow(); }, 5000));
    QObject scope;  // the timers go with the test
    QTimer::singleShot(0, &scope, [] { press("ctrl+q"); });
    QTimer::singleShot(10000, &scope, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0) << "Ctrl+Q in About";
}

TEST_F(ThemeChanged, TheOpenAboutAndWhatsNewWindowsTakeTheNewTheme) {
    startApp();
    delegate->runMenuAction(MenuAction::about);
    delegate->runMenuAction(MenuAction::whatsNew);
    ASSERT_TRUE(delegate->aboutDialog() && delegate->whatsNewWindow());
    EXPECT_NE(ThemeEnvironment::tokensFor(delegate->aboutDialog()).theme, ThemePreference::cobalt);

    delegate->state().editConfig([](ConfigStore::ConfigFile& config) { config.theme = ThemePreference::cobalt; });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return ThemeEnvironment::tokensFor(delegate->aboutDialog()).theme == ThemePreference::cobalt &&
                   ThemeEnvironment::tokensFor(delegate->whatsNewWindow()).theme == ThemePreference::cobalt;
        },
        2000));
}

// With the theme following the desktop, an open Settings window takes the desktop's switch to
// dark at once, not only when next opened.
TEST_F(ThemeChanged, AnOpenSettingsWindowFollowsTheDesktopsAppearance) {
    startApp();
    delegate->state().editConfig([](ConfigStore::ConfigFile& config) { config.theme = ThemePreference::system; });
    delegate->runMenuAction(MenuAction::settings);
    SettingsWindow* settings = delegate->settingsWindow();
    ASSERT_NE(settings, nullptr);
    // The configuration's theme has reached the resolver and the window.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return delegate->theme().inputs().theme == ThemePreference::system &&
                   settings->tokens() == delegate->theme().resolved().tokens;
        },
        5000));
    const bool darkBefore = settings->tokens().isDark;
    const QPalette before = QApplication::palette();
    QPalette flipped = before;
    flipped.setColor(QPalette::Window, darkBefore ? QColor(240, 240, 240) : QColor(30, 30, 30));
    QApplication::setPalette(flipped);
    const bool followed = QTest::qWaitFor([&] { return settings->tokens().isDark != darkBefore; }, 2000);
    QApplication::setPalette(before);
    EXPECT_TRUE(followed);
}

// Template folders made or removed outside the app are listed again when the app becomes the
// active one.
TEST_F(ApplicationActive, ListsTheTemplatesAfresh) {
    startApp();
    AppState& state = delegate->state();
    const auto listed = [&](const std::string& id) {
        const auto& templates = state.templates();
        return std::any_of(templates.begin(), templates.end(), [&](const auto& info) { return info.id == id; });
    };
    std::filesystem::create_directories(joinPath(dataFolder(), "Templates/made-outside"));
    EXPECT_FALSE(listed("made-outside"));
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(listed("made-outside"));
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(listed("made-outside"));
}

// After a quiet start, the summon key's first press shows the What's New held back for it,
// even when the press would otherwise hide a focused launcher (a pinned window shows at once).
TEST_F(SummonKey, ShowsTheHeldBackWhatsNewBeforeHidingAFocusedLauncher) {
    ConfigStore store(dataFolder());
    ConfigStore::ConfigFile config = store.defaultConfig();
    config.hasOnboarded = true;
    config.tourSeenVersion = 2;
    config.lastLaunchedVersion = "0.9.0";
    config.pinned = true;
    store.saveConfig(config);
    startApp();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel().isActiveWindow(); }, 3000));
    EXPECT_FALSE(delegate->whatsNewWindow());

    delegate->toggleLauncher();
    EXPECT_TRUE(delegate->whatsNewWindow());
    EXPECT_TRUE(panel().isVisible()) << "the press showed the message instead of hiding the launcher";
}

// "Welcome Tour…" while the tour is open ends that run, keeping what it was given, and starts a
// new one.
TEST_F(WelcomeTour, ChoosingItAgainEndsTheOpenRunAndStartsANewOne) {
    startApp();
    // Nobody has seen the tour here: it greets the start.
    const QPointer<OnboardingWindow> first = delegate->welcomeWindow();
    ASSERT_TRUE(first);
    EXPECT_FALSE(delegate->state().config().hasOnboarded);

    delegate->runMenuAction(MenuAction::welcome);
    EXPECT_TRUE(delegate->state().config().hasOnboarded) << "the first run was kept";
    ASSERT_TRUE(delegate->welcomeWindow());
    EXPECT_NE(delegate->welcomeWindow(), first.data());
    EXPECT_TRUE(delegate->welcomeWindow()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !first; }, 2000)) << "the first window went";
}

// A first start whose summon key cannot be registered greets with a tour that says why, as
// Settings does, instead of naming a key that does nothing.
TEST_F(WelcomeTour, SaysWhyARefusedSummonKeyDoesNotWork) {
    ConfigStore store(dataFolder());
    ConfigStore::ConfigFile config = store.defaultConfig();
    config.hotkeyKeyCode = 52;  // a code no key of this keyboard has
    config.hotkeyModifiers = 0x800;
    store.saveConfig(config);
    startApp();
    EXPECT_EQ(delegate->hotkey().lastStatus(), HotkeyStatus::unknownKey);
    OnboardingWindow* tour = delegate->welcomeWindow();
    ASSERT_TRUE(tour);
    auto* note = tour->findChild<QLabel*>("summonKeyNote");
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->text().startsWith("Alt+Key52 names a key this keyboard doesn")) << note->text().toStdString();
}

// The names of a window's states, as a taskbar reads them.
std::set<std::string> netWmState(xcb_window_t window) {
    std::set<std::string> names;
    xcb_connection_t* connection = xcb_connect(server->display().c_str(), nullptr);
    const auto atom = [&](const char* name) {
        auto* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return value;
    };
    auto* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr);
    if (reply) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) {
            auto* name = xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atoms[i]), nullptr);
            if (name) names.insert(std::string(xcb_get_atom_name_name(name), xcb_get_atom_name_name_length(name)));
            std::free(name);
        }
        std::free(reply);
    }
    xcb_disconnect(connection);
    return names;
}

// Settings' taskbar entry reaches the shown launcher both ways.
TEST_F(TaskbarEntry, ShowAndHideReachTheShownLauncher) {
    startApp();
    delegate->windowController().summon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel().isVisible(); }, 3000));
    const auto window = [&] { return static_cast<xcb_window_t>(panel().windowHandle()->winId()); };
    EXPECT_TRUE(netWmState(window()).contains("_NET_WM_STATE_SKIP_TASKBAR"));
    delegate->state().setShowsDockIcon(true);
    EXPECT_FALSE(netWmState(window()).contains("_NET_WM_STATE_SKIP_TASKBAR"));
    delegate->state().setShowsDockIcon(false);
    EXPECT_TRUE(netWmState(window()).contains("_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_TRUE(netWmState(window()).contains("_NET_WM_STATE_SKIP_PAGER"));

    // Pinned, the window has its entry; unpinned while shown, the panel is out of both again.
    for (const bool pinned : {true, false}) {
        delegate->state().editConfig([&](ConfigStore::ConfigFile& config) { config.pinned = pinned; });
        delegate->windowController().applyPinned(pinned);
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel().isVisible(); }, 3000));
        test::settle();
        const auto state = netWmState(window());
        EXPECT_EQ(state.contains("_NET_WM_STATE_SKIP_TASKBAR"), !pinned) << "pinned " << pinned;
        EXPECT_EQ(state.contains("_NET_WM_STATE_SKIP_PAGER"), !pinned) << "pinned " << pinned;
    }
}

bool lists(const AppState& state, const std::string& folderName) {
    for (const auto& item : state.cachedItems())
        if (const ProjectFolder* folder = item.project(); folder && folder->folderName == folderName) return true;
    return false;
}

// A summon reads every location again away from the interface: a key that comes first is
// answered at once from the listings kept, and the list takes the fresh listing in when it is
// read, for the query typed by then.
TEST_F(SummonList, AKeyRightAfterASummonDoesNotWaitForTheListing) {
    const std::string location = home->dir().makeFolder("Code");
    home->dir().makeFolder("Code/alpha");
    startApp();
    FakeBackgroundWork worker;  // reads when the test lets it
    AppState& state = delegate->state();
    state.setBackgroundWork(&worker);
    state.editConfig([&](ConfigStore::ConfigFile& config) {
        config.roots.push_back(
            RootConfig{.id = "code", .name = "Code", .icon = "folder", .colorID = "blue", .rootDir = location});
    });
    ASSERT_TRUE(state.saveConfig());
    MainWindowController& controller = delegate->windowController();
    auto* field = controller.panel().findChild<LauncherRootView*>()->searchField();

    controller.summon();
    EXPECT_TRUE(lists(state, "alpha")) << "the first show lists before it paints";
    EXPECT_FALSE(controller.listRefreshPending());
    controller.hidePanel();

    home->dir().makeFolder("Code/beta");  // made while hidden
    controller.summon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.panel().isActiveWindow(); }, 3000));
    ASSERT_EQ(worker.pending(), 1u);
    QTest::keyClicks(field, "be");
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.query() == "be"; }, 3000)) << "the key waits for no listing";
    EXPECT_FALSE(lists(state, "beta"));
    EXPECT_TRUE(controller.listRefreshPending());

    worker.runAll();
    EXPECT_TRUE(lists(state, "beta"));
    EXPECT_EQ(state.query(), "be");
    EXPECT_FALSE(controller.listRefreshPending());
    controller.hidePanel();
    state.setBackgroundWork(nullptr);  // the worker goes before the app
}

// A file made inside a project while the panel is hidden changes the project folder, which no
// watch of the location sees: at the next summon the project shows its new "updated" time and
// its new place in the date order, once the fresh list has followed the first paint.
TEST_F(SummonList, AProjectChangedWhileHiddenShowsItsNewTimeAndPlace) {
    const std::string location = home->dir().makeFolder("Code");
    const std::string alpha = home->dir().makeFolder("Code/alpha");
    const std::string beta = home->dir().makeFolder("Code/beta");
    const auto changedAgo = [](const std::string& path, std::chrono::hours ago) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                 (std::chrono::system_clock::now() - ago).time_since_epoch())
                                 .count();
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
    };
    changedAgo(alpha, std::chrono::hours(5));
    changedAgo(beta, std::chrono::hours(3));
    startApp();
    AppState& state = delegate->state();
    state.editConfig([&](ConfigStore::ConfigFile& config) {
        config.roots.push_back(
            RootConfig{.id = "code", .name = "Code", .icon = "folder", .colorID = "blue", .rootDir = location});
    });
    ASSERT_TRUE(state.saveConfig());
    MainWindowController& controller = delegate->windowController();
    auto* root = controller.panel().findChild<LauncherRootView*>();
    ASSERT_TRUE(root);
    const auto& model = *static_cast<LauncherListModel*>(root->listView()->model());
    // The row's facts as read, without the selected row's opening controls after them.
    const auto facts = [&](const std::string& path) {
        const QString said = model.data(model.index(model.rowOfID(path)), Qt::AccessibleDescriptionRole).toString();
        return said.section(QStringLiteral(". "), 0, 0).toStdString();
    };

    controller.summon();
    state.setScope(Scope::root("code"));  // kept across a summon within the restore grace
    ASSERT_EQ(model.rowOfID(beta), 0);
    EXPECT_EQ(facts(alpha), "updated 5 hours ago");
    controller.hidePanel();

    home->dir().writeFile("Code/alpha/notes.txt", "new");
    controller.summon();
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.rowOfID(alpha) == 0; }, 2000));
    EXPECT_EQ(model.rowOfID(beta), 1);
    EXPECT_NE(facts(alpha), "updated 5 hours ago");
    EXPECT_EQ(facts(alpha).rfind("updated ", 0), 0u) << facts(alpha);
    EXPECT_FALSE(controller.listRefreshPending());
    controller.hidePanel();
}

}  // namespace
}  // namespace stackyard

int main(int argc, char** argv) { return stackyard::test::runOnPrivateXServer(argc, argv); }
