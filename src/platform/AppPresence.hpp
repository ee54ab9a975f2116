#pragma once
// Whether the app runs, and starting it. The running app holds an exclusive lock on
// Automation/app.lock for its whole life; the command line asks that lock and, when nobody
// holds it, starts the same executable detached in the background.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace stackyard {

class AppPresence {
public:
    virtual ~AppPresence() = default;

    // True when another process holds the app's lock.
    virtual bool isAppRunning() = 0;

    // The process id of the running app, which it writes into its lock file; nothing when it
    // does not run or has not written it yet.
    virtual std::optional<std::int64_t> runningAppProcessID() = 0;

    // False when there is no program to start: the person then has to open the app.
    virtual bool canStartApp() = 0;

    // Starts the app and waits up to `timeout` for it to take its lock. Returns nothing when
    // it runs or is still starting at the deadline, or the reason the start failed (the
    // process could not be started, or ended before it took the lock: then what it said on
    // its standard error, when it said anything).
    virtual std::optional<std::string> startApp(std::chrono::milliseconds timeout) = 0;
};

// The app's side: holds the lock until destroyed, with its process id written in the file.
// `acquire` gives nothing when another process holds it already (a command line's momentary
// look at the lock is waited out).
class AppLock {
public:
    static std::optional<AppLock> acquire(const std::string& lockPath);
    AppLock(AppLock&& other) noexcept;
    AppLock& operator=(AppLock&& other) noexcept;
    AppLock(const AppLock&) = delete;
    AppLock& operator=(const AppLock&) = delete;
    ~AppLock();

    // Whether the file this lock holds is still the one at `lockPath`: a lock on a file that
    // was removed or replaced keeps nobody else out, since a command line looks at the path.
    bool isAt(const std::string& lockPath) const;

private:
    explicit AppLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace stackyard
