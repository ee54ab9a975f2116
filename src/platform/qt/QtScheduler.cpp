#include "platform/qt/QtScheduler.hpp"

#include <QTimer>

namespace stackyard {

TaskHandle QtScheduler::post(Task task) { return after(std::chrono::nanoseconds(0), std::move(task)); }

TaskHandle QtScheduler::after(std::chrono::nanoseconds delay, Task task) {
    auto cancelled = std::make_shared<bool>(false);
    // Rounded up: a task never runs before its delay has passed. Qt's timers run on the
    // monotonic clock, as the interface asks.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::max(delay, std::chrono::nanoseconds(0)));
    QTimer::singleShot(wait, Qt::PreciseTimer, &context_, [cancelled, task = std::move(task)] {
        if (!*cancelled) task();
    });
    return TaskHandle(cancelled);
}

}  // namespace stackyard
