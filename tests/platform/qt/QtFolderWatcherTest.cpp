// Folder watches through inotify on the Qt event loop, and the launcher's kept listings over
// them: a folder made, removed or renamed in a location while the panel is open shows at the
// next keystroke, with a real folder and a real watch.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

#include <sys/stat.h>

#include "platform/qt/QtFolderWatcher.hpp"
#include "state/AppState.hpp"
#include "state/FakeAppServices.hpp"
#include "support/FileTimes.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "platform_qt_watch_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Runs the event loop until `done` holds or a second has passed.
bool spinUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(QtFolderWatcher, TellsEveryWatchOfAFolderOfItsEntriesUntilUnwatched) {
    application();
    test::TempHome home;
    const std::string folder = home.dir().makeFolder("watched");
    QtFolderWatcher watcher;
    int first = 0, second = 0;
    const auto a = watcher.watch(folder, [&] { ++first; });
    const auto b = watcher.watch(folder, [&] { ++second; });
    ASSERT_NE(a, FolderWatcher::noWatch);
    ASSERT_NE(b, FolderWatcher::noWatch);
    EXPECT_EQ(watcher.watch(home.dir() / "missing", [] {}), FolderWatcher::noWatch);

    home.dir().makeFolder("watched/made");
    EXPECT_TRUE(spinUntil([&] { return first > 0 && second > 0; }));

    watcher.unwatch(a);
    first = second = 0;
    ASSERT_EQ(::rmdir((folder + "/made").c_str()), 0);
    EXPECT_TRUE(spinUntil([&] { return second > 0; }));
    EXPECT_EQ(first, 0);
}

TEST(QtFolderWatcher, AFolderChangedWhileThePanelIsOpenShowsAtTheNextKeystroke) {
    application();
    test::TempHome home;
    home.dir().makeFolder("Code/alpha");
    ConfigStore store(home.dataFolder());
    ConfigStore::ConfigFile config;
    config.roots = {RootConfig{.id = "code", .name = "Code", .icon = "folder", .colorID = "blue", .rootDir = "~/Code"}};
    store.saveConfig(config);
    FakeAppServices fakes;
    QtFolderWatcher watcher;
    AppState state(store, fakes.services());
    state.setFolderWatcher(&watcher);

    const auto listed = [&](const std::string& query) {
        state.setQuery(query);
        std::vector<std::string> names;
        for (const auto& item : state.cachedItems())
            if (const auto* project = item.project()) names.push_back(project->folderName);
        return names;
    };
    // Each change gives the folder back its former modification time, so that only the watch
    // can tell the listing is old (as with a change in the clock tick of the listing). The
    // keystroke comes in a later turn of the event loop than the change.
    const std::string code = home.dir() / "Code";
    test::setModified(code, "2024-01-01T00:00:00Z");
    const auto keystroke = [&](const std::string& query) {
        test::setModified(code, "2024-01-01T00:00:00Z");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return listed(query);
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(listed("a"), Names{"alpha"});
    EXPECT_EQ(state.keptListingCount(), 1u);

    home.dir().makeFolder("Code/alpaca");
    EXPECT_EQ(keystroke("al"), (Names{"alpaca", "alpha"}));
    ASSERT_EQ(std::rename((home.dir() / "Code/alpaca").c_str(), (home.dir() / "Code/llama").c_str()), 0);
    EXPECT_EQ(keystroke("a"), (Names{"alpha", "llama"}));
    ASSERT_EQ(::rmdir((home.dir() / "Code/alpha").c_str()), 0);
    EXPECT_EQ(keystroke("ll"), Names{"llama"});
    state.setFolderWatcher(nullptr);
}

}  // namespace
