#pragma once
// One app per data folder: a second start hands its wish to the running app over a local
// socket and exits.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <sys/types.h>

#include <QObject>
#include <QTimer>

#include "core/FileIO.hpp"

class QSocketNotifier;

#include "app/AppMessage.hpp"

namespace stackyard {

class SingleInstance {
public:
    // What any process of this user may hold of the app: nobody may keep the socket from
    // those who come after.
    struct Limits {
        // A connection that has not sent its line by then is closed.
        std::chrono::milliseconds idleLimit{2000};
        // Connections open at once; one more is closed as soon as it is taken.
        int maxConnections = 16;
        // How often the app checks that its socket is still there and listening.
        std::chrono::milliseconds checkInterval{1000};
    };

    SingleInstance();
    explicit SingleInstance(Limits limits);
    // Removes the socket, but only when the file at its path is still this app's.
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Listens at `socketPath` (private to this user) and calls `reopen` for every second
    // start. Only the holder of the app lock may call this: a socket left behind by an app
    // that is gone is removed first. From then on the app listens again whenever its socket
    // stops listening or its file is removed or replaced.
    bool listen(const std::string& socketPath, std::function<void()> reopen);
    // The same, handing over each message; the handler's result is the line answered.
    using MessageHandler = std::function<std::string(const AppMessage&)>;
    bool listen(const std::string& socketPath, MessageHandler handler);

    // Connections open now.
    int openConnections() const { return openConnections_; }

    // Asks the app listening at `socketPath` to show its launcher; false when none answered
    // within `timeout` (the running app may still be starting).
    static bool askRunningAppToReopen(const std::string& socketPath, std::chrono::milliseconds timeout);
    // Sends `message` to the app listening at `socketPath` and returns its answer (empty when
    // it sent none); none when no app answered within `timeout`.
    static std::optional<std::string> sendToRunningApp(const std::string& socketPath, const AppMessage& message,
                                                       std::chrono::milliseconds timeout);

private:
    bool openListener();
    void acceptPending();
    void serve(int connection);
    void keepListening();
    bool socketFileIsOurs() const;

    Limits limits_;
    std::string socketPath_;
    MessageHandler handler_;
    FileDescriptor listener_;
    std::unique_ptr<QSocketNotifier> notifier_;
    // The socket file this app made: only that one is ever removed.
    dev_t socketDevice_ = 0;
    ino_t socketInode_ = 0;
    int openConnections_ = 0;
    // Parent of the connections and context of the timers: they end with the instance.
    QObject context_;
    QTimer check_;
};

}  // namespace stackyard
