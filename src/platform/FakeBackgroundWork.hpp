#pragma once
// Background work for tests: nothing runs until the test says so, and then both steps run on
// the test's own thread, in the order they were asked for.
#include <deque>
#include <memory>

#include "platform/BackgroundWork.hpp"

namespace stackyard {

class FakeBackgroundWork : public BackgroundWork {
public:
    TaskHandle run(std::function<void()> work, std::function<void()> done) override {
        auto cancelled = std::make_shared<bool>(false);
        jobs_.push_back({std::move(work), std::move(done), cancelled});
        return TaskHandle(cancelled);
    }
    // Works that have not run yet.
    std::size_t pending() const { return jobs_.size(); }
    // Runs every work asked for so far (and those they ask for in turn) with its second step.
    void runAll() {
        while (!jobs_.empty()) {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            job.work();
            if (!*job.cancelled) job.done();
        }
    }

private:
    struct Job {
        std::function<void()> work, done;
        std::shared_ptr<bool> cancelled;
    };
    std::deque<Job> jobs_;
};

}  // namespace stackyard
