#pragma once
#include "platform/AppPresence.hpp"

namespace stackyard {

// Tests decide whether the app runs and what a start does.
class FakeAppPresence : public AppPresence {
public:
    bool running = false;
    bool startable = true;
    std::optional<std::string> startFailure;  // what startApp reports
    bool startMakesItRun = true;
    int startCount = 0;
    std::optional<std::int64_t> processID;

    bool isAppRunning() override { return running; }
    std::optional<std::int64_t> runningAppProcessID() override { return running ? processID : std::nullopt; }
    bool canStartApp() override { return startable; }
    std::optional<std::string> startApp(std::chrono::milliseconds) override {
        ++startCount;
        if (startFailure) return startFailure;
        running = startMakesItRun;
        return std::nullopt;
    }
};

}  // namespace stackyard
