// The app's services on the Qt event loop, offscreen: the scheduler and the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>

#include "platform/qt/QtClipboard.hpp"
#include "platform/qt/QtScheduler.hpp"

using namespace stackyard;
using namespace std::chrono_literals;

TEST(QtScheduler, PostedTasksRunInOrderAfterTheCurrentEvent) {
    QtScheduler scheduler;
    std::vector<int> ran;
    scheduler.post([&] { ran.push_back(1); });
    TaskHandle cancelled = scheduler.post([&] { ran.push_back(2); });
    scheduler.post([&] {
        ran.push_back(3);
        scheduler.post([&] { ran.push_back(4); });
    });
    cancelled.cancel();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 3; }, 2000));
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST(QtScheduler, DelayedTasksWaitAtLeastTheirDelayOnTheSteadyClock) {
    QtScheduler scheduler;
    const auto start = scheduler.now();
    std::optional<Scheduler::Clock::time_point> ranAt;
    scheduler.after(30ms, [&] { ranAt = scheduler.now(); });
    QCoreApplication::processEvents();
    EXPECT_FALSE(ranAt);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ranAt.has_value(); }, 5000));
    EXPECT_GE(*ranAt - start, 30ms);
}

TEST(QtScheduler, TasksOfAGoneSchedulerNeverRun) {
    bool ran = false;
    {
        QtScheduler scheduler;
        scheduler.post([&] { ran = true; });
    }
    QTest::qWait(20);
    EXPECT_FALSE(ran);
}

TEST(QtClipboard, ReplacesTheClipboardText) {
    QtClipboard clipboard;
    clipboard.setText("~/Code/web");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("~/Code/web"));
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
