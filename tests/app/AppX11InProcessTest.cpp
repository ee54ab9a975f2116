// The app's objects inside this test process, on a private X server: a new summon key saved in
// the configuration takes effect when "Stackyard.hotkeyChanged" is posted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include "app/AppDelegate.hpp"
#include "app/AboutDialog.hpp"
#include "app/WhatsNewWindow.hpp"
#include "core/Paths.hpp"
#include "settings/GeneralSection.hpp"
#include "settings/SettingsWindow.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "support/Process.hpp"
#include "support/TestEnvironment.hpp"
#include "support/XServer.hpp"

namespace stackyard {
namespace {

test::XServer* server = nullptr;

void press(const std::string& keys) {
    const auto result = test::runProcess({"xdotool", "key", keys}, {{"DISPLAY", server->display()}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
}

TEST(HotkeyChanged, TheNewSummonKeyIsRegisteredAtOnceAndTheOldOneLetGo) {
    if (!server->isRunning()) GTEST_SKIP() << server->problem();
    test::TempHome home;
    const std::string data = dataFolder();
    auto lock = AppLock::acquire(home.dir().makeFolder("lock") + "/app.lock");
    ASSERT_TRUE(lock);
    AppDelegate delegate(data, std::move(*lock), std::nullopt, AppLaunch{.asLoginItem = true});
    SummonPanel& panel = delegate.windowController().panel();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(delegate.hotkey().lastStatus(), HotkeyStatus::ok);

    // Ctrl+K, stored as Command-K.
    delegate.state().editConfig([](ConfigStore::ConfigFile& config) {
        config.hotkeyKeyCode = 40;
        config.hotkeyModifiers = 0x100;
    });
    ASSERT_TRUE(delegate.state().saveConfig());
    delegate.notifications().postHotkeyChanged();
    QTest::qWait(50);

    press("alt+space");
    QTest::qWait(300);
    EXPECT_FALSE(panel.isVisible()) << "the old key no longer summons";
    press("ctrl+k");
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isVisible(); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isActiveWindow(); }, 3000));
    press("ctrl+k");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel.isVisible(); }, 3000));
}

// The key is read from the X key code of the press, captured before the summon key can act, and
// takes effect as soon as it is stored.
TEST(SettingsWindow, ASummonKeyCapturedInTheWindowSummonsAtOnce) {
    if (!server->isRunning()) GTEST_SKIP() << server->problem();
    test::TempHome home;
    const std::string data = dataFolder();
    auto lock = AppLock::acquire(home.dir().makeFolder("lock") + "/app.lock");
    ASSERT_TRUE(lock);
    AppDelegate delegate(data, std::move(*lock), std::nullopt, AppLaunch{.asLoginItem = true});
    SummonPanel& panel = delegate.windowController().panel();
    delegate.runMenuAction(MenuAction::settings);
    SettingsWindow* settings = delegate.settingsWindow();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->windowTitle(), QString::fromUtf8("Stackyard \u2014 Settings"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->isActiveWindow(); }, 3000));
    auto* general = dynamic_cast<GeneralSection*>(settings->section());
    ASSERT_NE(general, nullptr);
    QTest::mouseClick(general->shortcutButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return general->capture() != nullptr; }, 1000));

    press("alt+space");  // the summon key itself is captured, not summoning
    QTest::qWait(300);
    EXPECT_FALSE(panel.isVisible());
    QTest::mouseClick(general->shortcutButton(), Qt::LeftButton);
    press("ctrl+shift+k");
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.state().config().hotkeyKeyCode == 40; }, 3000));
    EXPECT_EQ(delegate.state().config().hotkeyModifiers, 768u);
    QTest::qWait(50);
    press("ctrl+shift+k");
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isVisible(); }, 3000));

    // The same window comes back for the next request.
    settings->close();
    delegate.runMenuAction(MenuAction::settings);
    EXPECT_EQ(delegate.settingsWindow(), settings);
}

// The launcher panel refuses to close (it hides instead), so a negotiated quit would be dropped
// while it and the tour are on screen; Quit must end the app all the same.
TEST(QuitMenuAction, EndsTheAppWhileThePanelAndTheTourAreShown) {
    if (!server->isRunning()) GTEST_SKIP() << server->problem();
    test::TempHome home;
    auto lock = AppLock::acquire(home.dir().makeFolder("lock") + "/app.lock");
    ASSERT_TRUE(lock);
    AppDelegate delegate(dataFolder(), std::move(*lock), std::nullopt, AppLaunch{.asLoginItem = true});
    SummonPanel& panel = delegate.windowController().panel();
    delegate.runMenuAction(MenuAction::summon);
    delegate.runMenuAction(MenuAction::welcome);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isVisible(); }, 3000));
    QTimer::singleShot(0, [&] { delegate.runMenuAction(MenuAction::quit); });
    QTimer::singleShot(3000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(ThemeChanged, TheOpenAboutAndWhatsNewWindowsTakeTheNewTheme) {
    if (!server->isRunning()) GTEST_SKIP() << server->problem();
    test::TempHome home;
    auto lock = AppLock::acquire(home.dir().makeFolder("lock") + "/app.lock");
    ASSERT_TRUE(lock);
    AppDelegate delegate(dataFolder(), std::move(*lock), std::nullopt, AppLaunch{.asLoginItem = true});
    delegate.runMenuAction(MenuAction::about);
    delegate.runMenuAction(MenuAction::whatsNew);
    ASSERT_TRUE(delegate.aboutDialog() && delegate.whatsNewWindow());
    EXPECT_NE(ThemeEnvironment::tokensFor(delegate.aboutDialog()).theme, ThemePreference::cobalt);

    delegate.state().editConfig([](ConfigStore::ConfigFile& config) { config.theme = ThemePreference::cobalt; });
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return ThemeEnvironment::tokensFor(delegate.aboutDialog()).theme == ThemePreference::cobalt &&
               ThemeEnvironment::tokensFor(delegate.whatsNewWindow()).theme == ThemePreference::cobalt;
    }, 2000));
}

}  // namespace
}  // namespace stackyard

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    stackyard::test::XServer xserver;
    stackyard::server = &xserver;
    if (xserver.isRunning()) {
        ::setenv("DISPLAY", xserver.display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    } else {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
