#include "app/SingleInstance.hpp"

#include <thread>

#include <QLocalSocket>

#include "app/AppSocket.hpp"

namespace stackyard {

namespace {

constexpr qint64 maxMessageBytes = 64;
constexpr auto retryInterval = std::chrono::milliseconds(100);

}  // namespace

bool SingleInstance::listen(const std::string& socketPath, std::function<void()> reopen) {
    reopen_ = std::move(reopen);
    const QString path = QString::fromStdString(socketPath);
    QLocalServer::removeServer(path);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(path)) return false;
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->canReadLine()) {
                    // Nobody sends more than one short line; a longer one is not ours.
                    if (socket->bytesAvailable() > maxMessageBytes) socket->abort();
                    return;
                }
                const QByteArray line = socket->readLine(maxMessageBytes);
                socket->disconnectFromServer();
                if (line == reopenMessage && reopen_) reopen_();
            });
        }
    });
    return true;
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
