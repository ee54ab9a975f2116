#pragma once
#include <string>

#include "platform/AppPresence.hpp"

namespace stackyard {

class LinuxAppPresence : public AppPresence {
public:
    // `lockPath`: the app's lock file; `executable`: what to start (empty: nothing can be).
    explicit LinuxAppPresence(std::string lockPath, std::string executable = {});

    bool isAppRunning() override;
    std::optional<std::int64_t> runningAppProcessID() override;
    bool canStartApp() override { return !executable_.empty(); }
    std::optional<std::string> startApp(std::chrono::milliseconds timeout) override;

private:
    std::string lockPath_;
    std::string executable_;
    // An app this process started and has not yet reaped: a long-lived MCP server collects
    // it once it quits instead of keeping a defunct process around.
    int startedPid_ = 0;
};

// The app that a command line starts tells why it could not start on its standard error,
// which is then a pipe the command line reads until the app holds its lock. The started app
// learns so from one environment variable.
namespace BackgroundStart {

inline constexpr const char* variable = "STACKYARD_BACKGROUND_START";

// In the app, before anything else: whether a command line started it. The variable is
// removed, so nothing the app launches inherits it. Until `finish`, a write to the pipe that
// nobody reads any more fails quietly rather than ending the app.
bool begin();
// In the app once it is ready: standard error goes to /dev/null, which tells the command
// line that nothing more will come.
void finish();

}  // namespace BackgroundStart

}  // namespace stackyard
