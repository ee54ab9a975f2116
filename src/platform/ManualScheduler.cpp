/*
 * Holds tasks in an unsorted list and runs them on the caller's stack, inside runDue or advance.
 * Each pass of runNextDue searches the whole list again, so a task added by a running one still
 * takes its turn by due time.
 */
#include "platform/ManualScheduler.hpp"

#include <algorithm>

namespace stackyard {

TaskHandle ManualScheduler::post(Task task) { return after(std::chrono::nanoseconds(0), std::move(task)); }

TaskHandle ManualScheduler::after(std::chrono::nanoseconds delay, Task task) {
    auto cancelled = std::make_shared<bool>(false);
    entries_.push_back({.due = now_ + std::max(delay, std::chrono::nanoseconds(0)),
                        .order = nextOrder_++,
                        .task = std::move(task),
                        .cancelled = cancelled});
    return TaskHandle(cancelled);
}

bool ManualScheduler::runNextDue(Clock::time_point limit) {
    auto next = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->due > limit) continue;
        if (next == entries_.end() || it->due < next->due || (it->due == next->due && it->order < next->order))
            next = it;
    }
    if (next == entries_.end()) return false;
    // The entry leaves the list before its task runs, because the task may schedule more and so
    // move the vector's elements.
    Entry entry = std::move(*next);
    entries_.erase(next);
    now_ = std::max(now_, entry.due);
    if (!*entry.cancelled) entry.task();
    return true;
}

void ManualScheduler::runDue() {
    while (runNextDue(now_)) {}
}

void ManualScheduler::advance(std::chrono::nanoseconds by) {
    // From 0, advance by 10 with a task due at 4 that schedules another after 3 runs them at 4 and
    // 7, then ends at 10.
    const Clock::time_point target = now_ + by;
    while (runNextDue(target)) {}
    now_ = target;
}

std::size_t ManualScheduler::pendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !*e.cancelled; }));
}

}  // namespace stackyard
