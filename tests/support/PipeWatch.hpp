#pragma once
// A named pipe that tells whether anything opened it. A thread keeps trying to open it for
// writing, which succeeds only while something holds it open for reading (a reader still
// waiting for a writer included) and lets that reader go on at once with an empty file: a
// fault shows as a failed check, never as a test that waits for good.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stackyard::test {

class PipeWatch {
public:
    explicit PipeWatch(std::string path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        thread_ = std::thread([this] {
            while (!stop_) {
                const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    opened_ = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~PipeWatch() {
        stop_ = true;
        thread_.join();
        ::unlink(path_.c_str());
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    const std::string& path() const { return path_; }
    bool made() const { return made_; }
    bool opened() const { return opened_; }

private:
    std::string path_;
    bool made_ = false;
    std::atomic<bool> stop_{false}, opened_{false};
    std::thread thread_;
};

}  // namespace stackyard::test
