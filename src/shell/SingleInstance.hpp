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

#include "shell/AppMessage.hpp"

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
        // While the app cannot listen (its folder cannot be made, say), how long it waits
        // before it tries again. A listening app only wakes when its socket's folder changes.
        std::chrono::milliseconds checkInterval{1000};
    };

    SingleInstance();
    explicit SingleInstance(Limits limits);
    // Removes the socket, but only when the file at its path is still this app's.
    ~SingleInstance();
    // Removes the socket file while it is still this app's (another app may have made its own
    // at the same path since).
    void removeSocketFile();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Listens at `socketPath` (private to this user) and calls `reopen` for every second
    // start. Only the holder of the app lock may call this: a socket left behind by an app
    // that is gone is removed first. From then on the app listens again whenever its socket
    // file is removed or replaced, or its folder goes: an inotify watch on the folder tells,
    // so an idle app is never woken for nothing.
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
    // Watches the socket's folder for the socket file and the folder itself; tries again
    // later while that is not possible.
    void watchFolder();
    void folderChanged();

    Limits limits_;
    std::string socketPath_;
    MessageHandler handler_;
    FileDescriptor listener_;
    std::unique_ptr<QSocketNotifier> notifier_;
    // The socket file this app made: only that one is ever removed.
    dev_t socketDevice_ = 0;
    ino_t socketInode_ = 0;
    int openConnections_ = 0;
    FileDescriptor inotify_;
    int folderWatch_ = -1;
    std::unique_ptr<QSocketNotifier> folderNotifier_;
    // Parent of the connections and context of the timers: they end with the instance.
    QObject context_;
    // Only while the app cannot listen or watch: the next try.
    QTimer retry_;
};

}  // namespace stackyard
