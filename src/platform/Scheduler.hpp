#pragma once
// Work that runs later on the main thread: tasks posted to run after the current event, and
// tasks due after a delay. Everything the app does runs on one thread; this is how a step
// waits for a later turn without a second one. Delays are measured on a steady clock, so a
// change of the wall clock neither hurries nor holds back a timer.
#include <chrono>
#include <functional>
#include <memory>

namespace stackyard {

// Cancels a task that has not run yet; cancelling after it ran, or twice, does nothing.
// Copies cancel the same task. A default handle names no task.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<bool> cancelled) : cancelled_(std::move(cancelled)) {}

    void cancel() {
        if (cancelled_) *cancelled_ = true;
    }

private:
    std::shared_ptr<bool> cancelled_;
};

class Scheduler {
public:
    using Task = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    virtual ~Scheduler() = default;

    // Runs `task` on the main thread once the current event has been handled.
    virtual TaskHandle post(Task task) = 0;
    // Runs `task` on the main thread once `delay` has passed.
    virtual TaskHandle after(std::chrono::nanoseconds delay, Task task) = 0;
    virtual Clock::time_point now() const = 0;
};

}  // namespace stackyard
