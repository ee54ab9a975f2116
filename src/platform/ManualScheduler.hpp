#pragma once
// A scheduler for tests: nothing runs until the test says so, and time moves only when the
// test advances it.
#include <cstdint>
#include <vector>

#include "platform/Scheduler.hpp"

namespace stackyard {

class ManualScheduler : public Scheduler {
public:
    TaskHandle post(Task task) override;
    TaskHandle after(std::chrono::nanoseconds delay, Task task) override;
    Clock::time_point now() const override { return now_; }

    // Runs every task that is due now (posted ones included, and those they add in turn), in
    // order of due time and then of scheduling.
    void runDue();
    // Moves the clock forward, running each task at its due time on the way.
    void advance(std::chrono::nanoseconds by);
    // Tasks that are waiting and not cancelled.
    std::size_t pendingCount() const;

private:
    struct Entry {
        Clock::time_point due;
        std::uint64_t order = 0;
        Task task;
        std::shared_ptr<bool> cancelled;
    };
    bool runNextDue(Clock::time_point limit);

    Clock::time_point now_{};
    std::uint64_t nextOrder_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace stackyard
