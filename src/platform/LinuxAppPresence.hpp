#pragma once
#include <string>

#include "platform/AppPresence.hpp"

namespace stackyard {

class LinuxAppPresence : public AppPresence {
public:
    // `lockPath`: the app's lock file; `executable`: what to start (empty: nothing can be).
    explicit LinuxAppPresence(std::string lockPath, std::string executable = {});

    bool isAppRunning() override;
    bool canStartApp() override { return !executable_.empty(); }
    std::optional<std::string> startApp(std::chrono::milliseconds timeout) override;

private:
    std::string lockPath_;
    std::string executable_;
    // An app this process started and has not yet reaped: a long-lived MCP server collects
    // it once it quits instead of keeping a defunct process around.
    int startedPid_ = 0;
};

}  // namespace stackyard
