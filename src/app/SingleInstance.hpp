#pragma once
// One app per data folder: a second start hands its wish to the running app over a local
// socket and exits.
#include <chrono>
#include <functional>
#include <string>

#include <QLocalServer>

namespace stackyard {

class SingleInstance {
public:
    // Listens at `socketPath` (private to this user) and calls `reopen` for every second
    // start. Only the holder of the app lock may call this: a socket left behind by an app
    // that is gone is removed first.
    bool listen(const std::string& socketPath, std::function<void()> reopen);

    // Asks the app listening at `socketPath` to show its launcher; false when none answered
    // within `timeout` (the running app may still be starting).
    static bool askRunningAppToReopen(const std::string& socketPath, std::chrono::milliseconds timeout);

private:
    QLocalServer server_;
    std::function<void()> reopen_;
};

}  // namespace stackyard
