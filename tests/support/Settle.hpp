#pragma once
// Waiting in the Qt tests for what the event loop brings: for a condition, never for a fixed
// time. A slow build (the sanitizers) on a busy machine only takes longer to get there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>

#include <functional>
#include <string>

#include "platform/ManualScheduler.hpp"

namespace stackyard::test {

// Generous on purpose: only a fault waits this long, and the test then fails saying what for.
inline constexpr int settleDeadlineMs = 20000;

// Handles what is queued now: posted events, deferred deletions and timers already due.
inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The same for a view over a fake state: the test scheduler's due tasks run between the turns,
// with the redraws and deferred steps they bring, and the tasks those post in turn.
inline void settle(ManualScheduler& scheduler) {
    for (int i = 0; i < 4; ++i) {
        scheduler.runDue();
        settle();
    }
}

// Turns the event loop until `condition` holds. False, with a test failure naming `what`, when
// it does not by the deadline.
[[nodiscard]] inline bool settleUntil(const std::function<bool()>& condition, const std::string& what,
                                      int deadlineMs = settleDeadlineMs) {
    const QDeadlineTimer deadline(deadlineMs);
    for (;;) {
        settle();
        if (condition()) return true;
        if (deadline.hasExpired()) break;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        QThread::msleep(1);
    }
    ADD_FAILURE() << "still waiting after " << deadlineMs / 1000 << " s for: " << what;
    return false;
}

}  // namespace stackyard::test
