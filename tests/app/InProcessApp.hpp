#pragma once
// The real app made inside a test program, on a private X server that the program's tests share
// (offscreen when no X server can start).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppDelegate.hpp"
#include "core/ConfigStore.hpp"
#include "core/Paths.hpp"
#include "launcher/LauncherRootView.hpp"
#include "launcher/SearchField.hpp"
#include "shell/MainWindowController.hpp"
#include "support/Settle.hpp"
#include "support/TestEnvironment.hpp"
#include "support/XServer.hpp"

namespace stackyard::test {

// The program's X server, made by runOnPrivateXServer before any test runs.
inline XServer*& privateXServer() {
    static XServer* server = nullptr;
    return server;
}

// A test of the app made inside this test program, on the program's private X server: `home` is
// the test's own, and startApp() starts the app over it as at login, with the data folder as the
// test left it. Without an X server the test is skipped.
class InProcessAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!privateXServer()->isRunning()) GTEST_SKIP() << privateXServer()->problem();
        home = std::make_unique<TempHome>();
    }
    void TearDown() override {
        delegate.reset();
        home.reset();
    }
    // The app's lock lies apart from its data folder, which the app then finds as it was left.
    void startApp() {
        auto lock = AppLock::acquire(home->dir().makeFolder("lock") + "/app.lock");
        ASSERT_TRUE(lock) << "the app's lock is held";
        delegate =
            std::make_unique<AppDelegate>(dataFolder(), std::move(*lock), std::nullopt, AppLaunch{.asLoginItem = true});
    }
    SummonPanel& panel() { return delegate->windowController().panel(); }
    LauncherRootView& root() { return *panel().findChild<LauncherRootView*>(); }
    // Shows the launcher and waits until keys typed next reach its search field, as a person's do.
    void summon() {
        delegate->windowController().summon();
        ASSERT_TRUE(settleUntil(
            [&] {
                return panel().isVisible() && panel().isActiveWindow() && panel().windowHandle()->isExposed() &&
                       QApplication::focusWidget() == root().findChild<SearchField*>();
            },
            "the launcher shown, drawn and its search field focused"));
    }

    std::unique_ptr<TempHome> home;
    std::unique_ptr<AppDelegate> delegate;
};

// The app started over a home with one location, Code (~/Code, holding "site").
class InProcessAppWithCodeTest : public InProcessAppTest {
protected:
    void SetUp() override {
        InProcessAppTest::SetUp();
        if (IsSkipped()) return;
        home->dir().makeFolder("Code/site");
        ConfigStore store(dataFolder());
        ConfigStore::ConfigFile config = store.defaultConfig();
        config.roots = {
            RootConfig{.id = "code", .name = "Code", .icon = "folder", .colorID = "blue", .rootDir = "~/Code"}};
        store.saveConfig(config);
        startApp();
    }
};

// Runs the program's tests with the Qt application on the private X server; with
// STACKYARD_TEST_WINDOW_MANAGER=1 the server runs openbox too.
inline int runOnPrivateXServer(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    const char* windowManager = std::getenv("STACKYARD_TEST_WINDOW_MANAGER");
    XServer xserver(windowManager && std::string(windowManager) == "1");
    privateXServer() = &xserver;
    if (xserver.isRunning()) {
        ::setenv("DISPLAY", xserver.display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    } else {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace stackyard::test
