#pragma once
// A private X server (Xvfb) on a free display for tests that need a real one, optionally with
// a window manager (openbox); both are ended by their pids when the object goes. A machine
// without Xvfb gives no server, and the test skips.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace stackyard::test {

class XServer {
public:
    // Starts Xvfb (and openbox when `withWindowManager`); check `isRunning` afterwards.
    explicit XServer(bool withWindowManager = false);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool isRunning() const { return serverPid_ > 0 && !display_.empty(); }
    // Ends the server (and the window manager) now, as a display that goes away does.
    void stop();
    bool hasWindowManager() const { return windowManagerPid_ > 0; }
    // ":N"
    const std::string& display() const { return display_; }
    // Why it is not running.
    const std::string& problem() const { return problem_; }

private:
    // Starts Xvfb on this display: its name, or "" when the display is taken or the server failed.
    std::string startOn(int display);
    pid_t serverPid_ = -1;
    pid_t windowManagerPid_ = -1;
    std::string display_;
    std::string problem_;
    std::string configFolder_;
};

// Starts a program in the background with DISPLAY set and the environment changes applied;
// its pid, or -1. Output goes to `logFile` (or /dev/null).
pid_t spawnBackground(const std::vector<std::string>& argv,
                      const std::vector<std::pair<std::string, std::optional<std::string>>>& environment,
                      const std::string& logFile = "/dev/null");
// Ends the process by its pid (SIGTERM, then SIGKILL after `graceMs`) and reaps it; its exit
// status as waitpid gives it, or -1.
int endProcess(pid_t pid, int graceMs = 2000);
// Whether the process has exited (reaped here when it has); its status in `status`.
bool hasExited(pid_t pid, int* status = nullptr);

}  // namespace stackyard::test
