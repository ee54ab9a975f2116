#include "shell/SingleInstance.hpp"

#include <cerrno>
#include <cstring>
#include <thread>

#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QLocalSocket>
#include <QSocketNotifier>

#include "core/Paths.hpp"
#include "shell/AppSocket.hpp"

namespace stackyard {

namespace {

constexpr qint64 maxMessageBytes = static_cast<qint64>(maxAppMessageBytes);
constexpr auto retryInterval = std::chrono::milliseconds(100);
// Out of descriptors: accepting waits this long before it tries again.
constexpr auto acceptPause = std::chrono::milliseconds(100);
constexpr int listenBacklog = 16;

}  // namespace

SingleInstance::SingleInstance() : SingleInstance(Limits{}) {}

SingleInstance::SingleInstance(Limits limits) : limits_(limits) {}

SingleInstance::~SingleInstance() {
    retry_.stop();
    folderNotifier_.reset();
    notifier_.reset();
    removeSocketFile();
}

void SingleInstance::removeSocketFile() {
    if (listener_ && socketFileIsOurs()) ::unlink(socketPath_.c_str());
}

bool SingleInstance::listen(const std::string& socketPath, std::function<void()> reopen) {
    return listen(socketPath, [reopen = std::move(reopen)](const AppMessage&) {
        if (reopen) reopen();
        return std::string(shownReply);
    });
}

bool SingleInstance::listen(const std::string& socketPath, MessageHandler handler) {
    socketPath_ = socketPath;
    handler_ = std::move(handler);
    const bool listening = openListener();
    retry_.setSingleShot(true);
    retry_.setInterval(static_cast<int>(limits_.checkInterval.count()));
    QObject::connect(&retry_, &QTimer::timeout, &context_, [this] { keepListening(); });
    watchFolder();
    return listening;
}

void SingleInstance::watchFolder() {
    if (!inotify_) {
        inotify_ = FileDescriptor(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
        if (inotify_) {
            folderNotifier_ = std::make_unique<QSocketNotifier>(inotify_.get(), QSocketNotifier::Read);
            QObject::connect(folderNotifier_.get(), &QSocketNotifier::activated, &context_,
                             [this] { folderChanged(); });
        }
    }
    // The same folder keeps its watch; a folder made again gets one of its own, and the watch
    // of the old one (moved away, say) ends.
    const int previous = folderWatch_;
    folderWatch_ = inotify_ ? ::inotify_add_watch(inotify_.get(), parentPath(socketPath_).c_str(),
                                                  IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                                      IN_MOVE_SELF | IN_ONLYDIR)
                            : -1;
    if (previous >= 0 && previous != folderWatch_) ::inotify_rm_watch(inotify_.get(), previous);
    // Without a listener or a watch nothing would ever tell: look again a little later.
    if (listener_ && folderWatch_ >= 0)
        retry_.stop();
    else
        retry_.start();
}

void SingleInstance::folderChanged() {
    const std::string socketName = socketPath_.substr(parentPath(socketPath_).size() + 1);
    bool socketTouched = false, folderGone = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(inotify_.get(), buffer, sizeof buffer);
        if (length <= 0) break;
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // Events were lost: anything may have happened.
            if (event->mask & IN_Q_OVERFLOW) socketTouched = folderGone = true;
            // Only the current folder's watch counts (an old one's end is told too); there,
            // the folder itself going or moving, or the socket's own name coming or going.
            if (event->wd != folderWatch_) continue;
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) folderGone = true;
            if (event->len > 0 && socketName == event->name) socketTouched = true;
        }
    }
    if (folderGone) {
        keepListening();
        return;
    }
    if (socketTouched && (!listener_ || !socketFileIsOurs())) keepListening();
}

bool SingleInstance::socketFileIsOurs() const {
    struct stat status {};
    return ::lstat(socketPath_.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_dev == socketDevice_ &&
           status.st_ino == socketInode_;
}

bool SingleInstance::openListener() {
    notifier_.reset();
    listener_.reset();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath_.empty() || socketPath_.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, socketPath_.c_str(), socketPath_.size() + 1);

    // The socket's folder is private to this user; one removed meanwhile (a cleaner of /tmp,
    // the Automation folder deleted) is made again, a link or another user's is not used.
    if (ensurePrivateFolder(parentPath(socketPath_))) return false;
    FileDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!listener) return false;
    // Only the lock holder gets here: whatever is at the path was left by an app that is gone.
    ::unlink(socketPath_.c_str());
    if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return false;
    // The folder is private already; the socket itself is too.
    ::chmod(socketPath_.c_str(), 0600);
    if (::listen(listener.get(), listenBacklog) != 0) {
        ::unlink(socketPath_.c_str());
        return false;
    }
    struct stat status {};
    if (::lstat(socketPath_.c_str(), &status) != 0) return false;
    socketDevice_ = status.st_dev;
    socketInode_ = status.st_ino;
    listener_ = std::move(listener);
    notifier_ = std::make_unique<QSocketNotifier>(listener_.get(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, &context_, [this] { acceptPending(); });
    return true;
}

void SingleInstance::keepListening() {
    if (!listener_ || !socketFileIsOurs()) {
        // The socket was removed (its folder with it) or replaced: a second start could not
        // find this app any more.
        (void)openListener();
    }
    // A folder made again is another folder: watch that one.
    watchFolder();
}

void SingleInstance::acceptPending() {
    for (;;) {
        const int connection = ::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The waiting connection stays in the queue and would wake the loop at once:
                // wait for descriptors to come free (idle connections are closed meanwhile).
                notifier_->setEnabled(false);
                QTimer::singleShot(acceptPause, &context_, [this] {
                    if (notifier_) notifier_->setEnabled(true);
                });
            }
            return;
        }
        if (openConnections_ >= limits_.maxConnections) {
            ::close(connection);
            continue;
        }
        serve(connection);
    }
}

void SingleInstance::serve(int connection) {
    auto* socket = new QLocalSocket(&context_);
    if (!socket->setSocketDescriptor(connection, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
        ::close(connection);
        delete socket;
        return;
    }
    ++openConnections_;
    QObject::connect(socket, &QObject::destroyed, &context_, [this] { --openConnections_; });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Whoever connects and says nothing is let go.
    QTimer::singleShot(limits_.idleLimit, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (!socket->canReadLine()) {
            // Nobody sends more than one short line; a longer one is not ours.
            if (socket->bytesAvailable() > maxMessageBytes) {
                socket->abort();
                socket->deleteLater();
            }
            return;
        }
        const QByteArray line = socket->readLine(maxMessageBytes + 1);
        const auto message = parseAppMessage(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
        if (message && handler_) socket->write(QByteArray::fromStdString(handler_(*message)));
        // The answer is written before the connection closes; `disconnected` then deletes it.
        socket->disconnectFromServer();
    });
}

std::optional<std::string> SingleInstance::sendToRunningApp(const std::string& socketPath, const AppMessage& message,
                                                            std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(socketPath));
        if (socket.waitForConnected(static_cast<int>(retryInterval.count()))) {
            socket.write(QByteArray::fromStdString(appMessageLine(message)));
            if (!socket.waitForBytesWritten(1000)) return std::nullopt;
            // The answer comes once the app has acted on the message.
            std::string reply;
            while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState &&
                   socket.bytesAvailable() < maxMessageBytes)
                if (!socket.waitForReadyRead(2000)) break;
            reply = socket.readLine(maxMessageBytes + 1).toStdString();
            return reply;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(retryInterval);
    }
}

bool SingleInstance::askRunningAppToReopen(const std::string& socketPath, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(socketPath));
        if (socket.waitForConnected(static_cast<int>(retryInterval.count()))) {
            socket.write(reopenMessage);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(retryInterval);
    }
}

}  // namespace stackyard
