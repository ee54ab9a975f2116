// The Qt parts of the app process: the watcher on the requests folder, the local socket of a
// second start, and termination by signal through the event loop.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include "app/QtMailboxWatcher.hpp"
#include "app/SingleInstance.hpp"
#include "app/TerminationSignals.hpp"
#include "core/FileIO.hpp"
#include "core/Paths.hpp"
#include "support/TempDir.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;

TEST(QtMailboxWatcher, AFileMovedIntoTheFolderIsReportedInALaterTurn) {
    test::TempDir dir;
    const std::string requests = dir.makeFolder("requests");
    QtMailboxWatcher watcher;
    int changes = 0;
    ASSERT_TRUE(watcher.watch(requests, [&] { ++changes; }));
    const std::string staged = dir.writeFile("requests/.a.tmp", "{}");
    ASSERT_EQ(std::rename(staged.c_str(), joinPath(requests, "a.json").c_str()), 0);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes > 0; }, 5000));

    // Removed and made again, the folder is watched again.
    ASSERT_EQ(::unlink(joinPath(requests, "a.json").c_str()), 0);
    ASSERT_EQ(::rmdir(requests.c_str()), 0);
    dir.makeFolder("requests");
    QTest::qWait(100);
    changes = 0;
    dir.writeFile("requests/b.json", "{}");
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes > 0; }, 5000));

    QtMailboxWatcher missing;
    EXPECT_FALSE(missing.watch(dir / "gone", [] {}));
}

TEST(SingleInstance, ASecondStartReachesTheRunningApp) {
    test::TempDir dir;
    const std::string socket = dir / "app.sock";
    // A socket left behind by an app that is gone does not stand in the way.
    ASSERT_FALSE(writeFileAtomically(socket, ""));
    SingleInstance instance;
    int reopened = 0;
    ASSERT_TRUE(instance.listen(socket, [&] { ++reopened; }));
    struct stat status {};
    ASSERT_EQ(::stat(socket.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 077, 0u) << "the socket is private";

    bool answered = false;
    // The asking side blocks, as a second start does; the listening side needs the loop.
    QTimer::singleShot(0, [&] { answered = SingleInstance::askRunningAppToReopen(socket, std::chrono::seconds(2)); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return reopened == 1; }, 5000));
    EXPECT_TRUE(answered);

    EXPECT_FALSE(SingleInstance::askRunningAppToReopen(dir / "nobody.sock", std::chrono::milliseconds(200)));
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

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const stackyard::test::TempHome home;
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
