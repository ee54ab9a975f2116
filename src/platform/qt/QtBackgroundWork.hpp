#pragma once
#include <QObject>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/BackgroundWork.hpp"

namespace stackyard {

// One worker thread, started with the object, taking the works in the order they were asked
// for; each second step goes to the main thread's event loop. The object waits for the work
// under way when it goes; the works not begun are dropped.
class QtBackgroundWork : public BackgroundWork {
public:
    QtBackgroundWork();
    ~QtBackgroundWork() override;
    QtBackgroundWork(const QtBackgroundWork&) = delete;
    QtBackgroundWork& operator=(const QtBackgroundWork&) = delete;

    TaskHandle run(std::function<void()> work, std::function<void()> done) override;

private:
    struct Job {
        std::function<void()> work, done;
        std::shared_ptr<bool> cancelled;
    };
    void serve();

    QObject mainThread_;  // the second steps are delivered to it
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace stackyard
