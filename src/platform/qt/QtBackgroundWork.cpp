/*
 * Runs works one at a time on a worker thread, then queues each one's second step on the main
 * thread. The mutex guards jobs_ and stopping_, which run and the destructor share with serve.
 */
#include "platform/qt/QtBackgroundWork.hpp"

#include <QMetaObject>

namespace stackyard {

// The worker is the last member declared, so the mutex, queue and flag exist before serve uses
// them.
QtBackgroundWork::QtBackgroundWork() : worker_([this] { serve(); }) {}

QtBackgroundWork::~QtBackgroundWork() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    worker_.join();
}

TaskHandle QtBackgroundWork::run(std::function<void()> work, std::function<void()> done) {
    auto cancelled = std::make_shared<bool>(false);
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(work), std::move(done), cancelled});
    }
    wake_.notify_one();
    return TaskHandle(cancelled);
}

void QtBackgroundWork::serve() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run without the lock, so callers can queue more meanwhile.
        job.work();
        // The flag is read on the main thread only, where it is set.
        QMetaObject::invokeMethod(
            &mainThread_,
            [done = std::move(job.done), cancelled = std::move(job.cancelled)] {
                // Cancelling holds back only this step; the work itself still runs.
                if (!*cancelled) done();
            },
            Qt::QueuedConnection);
    }
}

}  // namespace stackyard
