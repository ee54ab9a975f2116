#pragma once
// One app per data folder: a second start hands its wish to the running app over a local
// socket and exits.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <QLocalServer>

#include "app/AppMessage.hpp"

namespace stackyard {

class SingleInstance {
public:
    // Listens at `socketPath` (private to this user) and calls `reopen` for every second
    // start. Only the holder of the app lock may call this: a socket left behind by an app
    // that is gone is removed first.
    bool listen(const std::string& socketPath, std::function<void()> reopen);
    // The same, handing over each message; the handler's result is the line answered.
    using MessageHandler = std::function<std::string(const AppMessage&)>;
    bool listen(const std::string& socketPath, MessageHandler handler);

    // Asks the app listening at `socketPath` to show its launcher; false when none answered
    // within `timeout` (the running app may still be starting).
    static bool askRunningAppToReopen(const std::string& socketPath, std::chrono::milliseconds timeout);
    // Sends `message` to the app listening at `socketPath` and returns its answer (empty when
    // it sent none); none when no app answered within `timeout`.
    static std::optional<std::string> sendToRunningApp(const std::string& socketPath, const AppMessage& message,
                                                       std::chrono::milliseconds timeout);

private:
    QLocalServer server_;
    MessageHandler handler_;
};

}  // namespace stackyard
