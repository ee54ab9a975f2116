#pragma once
#include <QObject>

#include "platform/Scheduler.hpp"

namespace stackyard {

// Tasks and timers on the Qt event loop of the main thread. Posted tasks run in the order
// they were posted; tasks still waiting when the scheduler is destroyed never run.
class QtScheduler : public Scheduler {
public:
    TaskHandle post(Task task) override;
    TaskHandle after(std::chrono::nanoseconds delay, Task task) override;
    Clock::time_point now() const override { return Clock::now(); }

private:
    QObject context_;  // the timers' receiver: they die with it
};

}  // namespace stackyard
