// The Qt parts of the app process: the watcher on the requests folder, the local socket of a
// second start, and termination by signal through the event loop.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTest>
#include <QTimer>

#include "core/FileIO.hpp"
#include "core/Paths.hpp"
#include "platform/LinuxAppPresence.hpp"
#include "shell/AppLockKeeper.hpp"
#include "shell/QtMailboxWatcher.hpp"
#include "shell/SingleInstance.hpp"
#include "shell/TerminationSignals.hpp"
#include "support/Settle.hpp"
#include "support/TempDir.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;

TEST(QtMailboxWatcher, AFileMovedIntoTheFolderIsReportedInALaterTurn) {
    test::TempDir dir;
    const std::string requests = dir.makeFolder("Stackyard/Automation/requests");
    QtMailboxWatcher watcher;
    int changes = 0;
    ASSERT_TRUE(watcher.watch(requests, [&] { ++changes; }));
    const std::string staged = dir.writeFile("Stackyard/Automation/requests/.a.tmp", "{}");
    ASSERT_EQ(std::rename(staged.c_str(), joinPath(requests, "a.json").c_str()), 0);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes > 0; }, 5000));

    // Removed or moved away and made again, the folder is watched again; so it is when the
    // Automation folder around it went or moved too.
    const std::vector<std::function<void()>> goings{
        [&] { std::filesystem::remove_all(dir / "Stackyard/Automation/requests"); },
        [&] { std::filesystem::remove_all(dir / "Stackyard/Automation"); },
        [&] { std::filesystem::rename(dir / "Stackyard/Automation", dir / "Stackyard/Automation.old"); },
        [&] {
            std::filesystem::rename(dir / "Stackyard/Automation/requests", dir / "Stackyard/Automation/requests.old");
        },
    };
    for (std::size_t i = 0; i < goings.size(); ++i) {
        SCOPED_TRACE(i);
        goings[i]();
        test::settle();  // the going is queued when the call returns: the watcher learns of it first
        changes = 0;
        dir.makeFolder("Stackyard/Automation/requests");
        // A folder watched anew is read at once.
        ASSERT_TRUE(test::settleUntil([&] { return changes > 0; }, "the folder made again is watched"));
        changes = 0;
        dir.writeFile("Stackyard/Automation/requests/b" + std::to_string(i) + ".json", "{}");
        EXPECT_TRUE(QTest::qWaitFor([&] { return changes > 0; }, 5000));
    }

    QtMailboxWatcher missing;
    EXPECT_FALSE(missing.watch(dir / "gone", [] {}));
}

namespace {

// Asks from the loop, as a second start does from its own process.
bool reopenThroughTheLoop(const std::string& socket, int& reopened) {
    const int before = reopened;
    bool answered = false;
    QTimer::singleShot(0, [&] { answered = SingleInstance::askRunningAppToReopen(socket, std::chrono::seconds(2)); });
    return QTest::qWaitFor([&] { return reopened > before; }, 5000) && answered;
}

struct stat statusOf(const std::string& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status;
}

}  // namespace

// Any process of this user can connect: connections that say nothing must neither pile up
// nor keep a second start out.
TEST(SingleInstance, IdleConnectionsAreClosedAndCapped) {
    test::TempDir dir;
    const std::string socket = dir / "app.sock";
    SingleInstance instance({.idleLimit = std::chrono::milliseconds(300), .maxConnections = 4});
    int reopened = 0;
    ASSERT_TRUE(instance.listen(socket, [&] { ++reopened; }));

    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 10; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(QString::fromStdString(socket));
    }
    // The waiting connections are taken in one turn, the ones over the cap closed.
    ASSERT_TRUE(test::settleUntil([&] { return instance.openConnections() > 0; }, "the connections taken"));
    EXPECT_LE(instance.openConnections(), 4);
    EXPECT_GT(instance.openConnections(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return instance.openConnections() == 0; }, 3000));
    for (const auto& client : idle)
        EXPECT_TRUE(QTest::qWaitFor([&] { return client->state() == QLocalSocket::UnconnectedState; }, 2000));
    EXPECT_TRUE(reopenThroughTheLoop(socket, reopened));
}

TEST(SingleInstance, ARemovedSocketIsMadeAgainAndAForeignOneIsLeftAtExit) {
    test::TempDir dir;
    const std::string folder = dir.makeFolder("run");
    ::chmod(folder.c_str(), 0700);
    const std::string socket = joinPath(folder, "app.sock");
    int reopened = 0;
    {
        SingleInstance instance({.checkInterval = std::chrono::milliseconds(50)});
        ASSERT_TRUE(instance.listen(socket, [&] { ++reopened; }));
        // The socket alone, then its folder with it.
        ASSERT_EQ(::unlink(socket.c_str()), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return S_ISSOCK(statusOf(socket).st_mode); }, 2000));
        EXPECT_TRUE(reopenThroughTheLoop(socket, reopened));
        ASSERT_EQ(::unlink(socket.c_str()), 0);
        ASSERT_EQ(::rmdir(folder.c_str()), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return S_ISSOCK(statusOf(socket).st_mode); }, 2000));
        EXPECT_EQ(statusOf(folder).st_mode & 07777, 0700u);
        EXPECT_TRUE(reopenThroughTheLoop(socket, reopened));
    }
    EXPECT_FALSE(itemExists(socket)) << "an app removes its own socket at exit";

    // A later app has its socket where this one's was: ending this one leaves it.
    auto instance = std::make_unique<SingleInstance>(SingleInstance::Limits{.checkInterval = std::chrono::hours(1)});
    ASSERT_TRUE(instance->listen(socket, [&] { ++reopened; }));
    ASSERT_EQ(::unlink(socket.c_str()), 0);
    ASSERT_FALSE(writeFileAtomically(socket, "someone else's"));
    const ino_t foreign = statusOf(socket).st_ino;
    instance.reset();
    EXPECT_EQ(statusOf(socket).st_ino, foreign);
}

TEST(AppLockKeeper, TheLockIsTakenAgainWhenItsFileOrFolderIsRemoved) {
    test::TempDir dir;
    const std::string mailbox = dir.makeFolder("Stackyard/Automation");
    const std::string lockPath = joinPath(mailbox, "app.lock");
    auto lock = AppLock::acquire(lockPath);
    ASSERT_TRUE(lock);
    AppLockKeeper keeper(std::move(*lock), lockPath);
    // Another look through a descriptor of its own, as a command line's.
    LinuxAppPresence presence(lockPath);
    ASSERT_TRUE(presence.isAppRunning());

    ASSERT_EQ(::unlink(lockPath.c_str()), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return presence.isAppRunning(); }, 3000)) << "the lock file was not made again";

    ASSERT_EQ(::unlink(lockPath.c_str()), 0);
    ASSERT_EQ(::rmdir(mailbox.c_str()), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return presence.isAppRunning(); }, 3000)) << "the folder was not made again";
    EXPECT_EQ(statusOf(mailbox).st_mode & 07777, 0700u);
    EXPECT_FALSE(AppLock::acquire(lockPath)) << "a second app would start";
}

TEST(TerminationSignals, SighupEndsTheAppLikeSigterm) {
    int terminations = 0;
    {
        const TerminationSignals termination([&] { ++terminations; });
        EXPECT_FALSE(TerminationSignals::received());
        ASSERT_EQ(::raise(SIGHUP), 0);
        EXPECT_TRUE(TerminationSignals::received()) << "seen before the loop has had a turn";
        EXPECT_TRUE(QTest::qWaitFor([&] { return terminations == 1; }, 5000));
    }
}

TEST(TerminationSignals, SigtermReachesTheEventLoop) {
    int terminations = 0;
    {
        const TerminationSignals termination([&] { ++terminations; });
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_EQ(terminations, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return terminations == 1; }, 5000));
    }
    struct sigaction current {};
    ::sigaction(SIGTERM, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

// Whatever holds the event loop (a call that never returns, say), a termination signal still
// ends the app within a second, as the signal's default would.
TEST(TerminationSignals, SigtermEndsTheAppEvenWhenTheLoopNeverTurns) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const TerminationSignals termination([] {});
            ::raise(SIGTERM);
            ::sleep(10);  // the loop never sees the signal
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const stackyard::test::TempHome home;
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
