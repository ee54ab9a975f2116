// The app's services on the Qt event loop, offscreen: the scheduler and the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/qt/QtBackgroundWork.hpp"
#include "platform/qt/QtClipboard.hpp"
#include "platform/qt/QtScheduler.hpp"

using namespace stackyard;
using namespace std::chrono_literals;

// The third task posts a fourth while it runs, and the second is cancelled before the event loop
// turns, so 1, 3, 4 remain.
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
    // Posting never runs a task on the spot, even on the thread that posts it.
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 3; }, 2000));
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST(QtScheduler, DelayedTasksWaitAtLeastTheirDelayOnTheSteadyClock) {
    QtScheduler scheduler;
    const auto start = scheduler.now();
    std::optional<Scheduler::Clock::time_point> ranAt;
    scheduler.after(30ms, [&] { ranAt = scheduler.now(); });
    // One pass over the pending events, without waiting: a task that ignored its delay would run
    // here.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ranAt);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ranAt.has_value(); }, 5000));
    EXPECT_GE(*ranAt - start, 30ms);
}

// The flag outlives the scheduler, and the wait afterwards gives a leftover task the chance to run
// and be noticed.
TEST(QtScheduler, TasksOfAGoneSchedulerNeverRun) {
    bool ran = false;
    {
        QtScheduler scheduler;
        scheduler.post([&] { ran = true; });
    }
    QTest::qWait(20);
    EXPECT_FALSE(ran);
}

// Each work runs on the one worker thread, in order; its second step comes back to the main
// thread, unless its handle was cancelled first.
TEST(QtBackgroundWork, WorksRunOffTheMainThreadAndTheirSecondStepsOnIt) {
    QtBackgroundWork background;
    const auto main = std::this_thread::get_id();
    // Sized beforehand, so each work writes its own element and the vector never reallocates under
    // the worker.
    std::vector<std::thread::id> workedOn(3);
    std::vector<int> done;
    // Guards the list the works append to on the worker thread. The list of second steps needs no
    // lock, as it is touched on the main thread only.
    std::mutex order;
    std::vector<int> worked;
    std::vector<TaskHandle> handles;
    handles.reserve(3);
    for (int i = 0; i < 3; ++i)
        handles.push_back(background.run(
            [&, i] {
                workedOn[static_cast<std::size_t>(i)] = std::this_thread::get_id();
                const std::lock_guard lock(order);
                worked.push_back(i);
            },
            [&, i] {
                EXPECT_EQ(std::this_thread::get_id(), main);
                done.push_back(i);
            }));
    // The main thread has not yet returned to its event loop, so no second step can have run.
    // Cancelling drops that step of work 1, while the work itself still runs: done is 0, 2 but
    // worked is 0, 1, 2.
    handles[1].cancel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.size() == 2; }, 5000));
    EXPECT_EQ(done, (std::vector<int>{0, 2}));
    const std::lock_guard lock(order);
    EXPECT_EQ(worked, (std::vector<int>{0, 1, 2}));
    for (const auto& thread : workedOn) EXPECT_NE(thread, main);
}

TEST(QtClipboard, ReplacesTheClipboardText) {
    QtClipboard clipboard;
    clipboard.setText("~/Code/web");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("~/Code/web"));
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Set before the application is built and whatever the environment says, so the desktop's real
    // clipboard is left alone.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
