/*
 * Passes one short line each way between a second start and the running app over a local socket.
 * The listening side runs on the Qt event loop: it waits for a whole line, parses it, lets the
 * handler act, writes the handler's text back and hangs up. The sending side blocks its thread and
 * retries the connection until a deadline, as the app may not be listening yet.
 */
#include "app/SingleInstance.hpp"

#include <thread>

#include <QLocalSocket>

#include "app/AppSocket.hpp"

namespace stackyard {

namespace {

constexpr qint64 maxMessageBytes = static_cast<qint64>(maxAppMessageBytes);
constexpr auto retryInterval = std::chrono::milliseconds(100);

}  // namespace

bool SingleInstance::listen(const std::string& socketPath, std::function<void()> reopen) {
    // Every message that parses counts as a wish to reopen, and it is answered with `shownReply`
    // even when `reopen` is empty.
    return listen(socketPath, [reopen = std::move(reopen)](const AppMessage&) {
        if (reopen) reopen();
        return std::string(shownReply);
    });
}

bool SingleInstance::listen(const std::string& socketPath, MessageHandler handler) {
    handler_ = std::move(handler);
    const QString path = QString::fromStdString(socketPath);
    // A socket file left at the path would make the listen fail. The removal does not ask whether
    // anyone still listens there.
    QLocalServer::removeServer(path);
    // The options take effect when the socket is made, so they must be set before the listen.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(path)) return false;
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
        // One signal can stand for several waiting connections, so the loop takes them until none
        // is left.
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->canReadLine()) {
                    // Nobody sends more than one short line; a longer one is not ours.
                    if (socket->bytesAvailable() > maxMessageBytes) socket->abort();
                    return;
                }
                const QByteArray line = socket->readLine(maxMessageBytes + 1);
                const auto message = parseAppMessage(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
                // A line that does not parse gets no answer. The close that follows lets a pending
                // answer go out first.
                if (message && handler_) socket->write(QByteArray::fromStdString(handler_(*message)));
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

std::optional<std::string> SingleInstance::sendToRunningApp(const std::string& socketPath, const AppMessage& message,
                                                          std::chrono::milliseconds timeout) {
    // The deadline bounds only the connecting; the write and the answer have waits of their own,
    // so the call can outlast `timeout`.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(socketPath));
        if (socket.waitForConnected(static_cast<int>(retryInterval.count()))) {
            socket.write(QByteArray::fromStdString(appMessageLine(message)));
            if (!socket.waitForBytesWritten(1000)) return std::nullopt;
            // The answer comes once the app has acted on the message.
            std::string reply;
            // Ends at a full line, a hang-up, too many bytes or two silent seconds; what has come
            // by then is returned, even if empty.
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
            // True means only that the bytes were written; no answer is awaited.
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(retryInterval);
    }
}

}  // namespace stackyard
