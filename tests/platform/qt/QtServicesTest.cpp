// The app's services on the Qt event loop, offscreen: the scheduler, the dialogs (which must
// answer at once, as Cancel, when nobody can see them) and the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>

#include "platform/qt/PersonPresence.hpp"
#include "platform/qt/QtApplicationChooser.hpp"
#include "platform/qt/QtClipboard.hpp"
#include "platform/qt/QtFolderChooser.hpp"
#include "platform/qt/QtScheduler.hpp"
#include "platform/qt/QtUserPrompter.hpp"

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

TEST(QtDialogs, WithoutADisplayEveryDialogAnswersAsCancel) {
    ASSERT_FALSE(canAskThePerson());
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(QtFolderChooser().chooseFolder({.prompt = "Grant Access", .message = "Choose it"}));
    EXPECT_FALSE(QtUserPrompter().confirm({.title = "Remove?", .confirmTitle = "Remove", .destructive = true}));
    EXPECT_LT(timer.elapsed(), 1000);

    // The application chooser answers later, never from inside the call.
    QtApplicationChooser chooser;
    int answers = 0;
    std::optional<std::string> chosen = "unset";
    chooser.chooseApplication({.title = "Open With"}, [&](std::optional<std::string> application) {
        ++answers;
        chosen = application;
    });
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers == 1; }, 2000));
    EXPECT_FALSE(chosen);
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
