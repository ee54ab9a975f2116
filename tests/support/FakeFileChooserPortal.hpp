#pragma once
// A stand-in for the desktop portal's file chooser (org.freedesktop.portal.FileChooser) on a
// private bus: it records each OpenFile and SaveFile call, answers with the request's handle,
// and sends the Response the test asks for. It answers on the thread of its own connection, as
// another process would while the app waits. Closed requests are recorded too.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QThread>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace stackyard::test {

class FakeFileChooserPortal : public QDBusVirtualObject {
public:
    struct Call {
        QString method;  // "OpenFile" or "SaveFile"
        QString parentWindow;
        QString title;
        QVariantMap options;
        QString handle;
    };

    // Registers the portal's name and object on the bus at `address`; `version` is the file
    // chooser's interface version it reports.
    explicit FakeFileChooserPortal(const QString& address, unsigned version = 4)
        : bus_(QDBusConnection::connectToBus(address, QStringLiteral("fake-file-chooser-portal"))), version_(version) {
        // Registered before it moves, so what the connection hangs on the object is made on the
        // object's own thread and moves with it; the calls then arrive on the portal's thread.
        bus_.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
        bus_.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), this, QDBusConnection::SubPath);
        thread_.start();
        moveToThread(&thread_);
    }
    ~FakeFileChooserPortal() override {
        bus_.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"), QDBusConnection::UnregisterTree);
        bus_.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-file-chooser-portal"));
        thread_.quit();
        thread_.wait();
    }

    // Calls fail with an error instead of opening a dialog.
    void setRefusing(bool refusing) {
        QMutexLocker lock(&mutex_);
        refusing_ = refusing;
    }
    // Runs on the portal's thread as each call arrives, after it is recorded: another program's
    // dialog coming up, say.
    void setOnCall(std::function<void(const Call&)> onCall) {
        QMutexLocker lock(&mutex_);
        onCall_ = std::move(onCall);
    }
    std::vector<Call> calls() {
        QMutexLocker lock(&mutex_);
        return calls_;
    }
    QStringList closed() {
        QMutexLocker lock(&mutex_);
        return closed_;
    }
    // Answers the last call: 0 with the chosen folder, 1 cancelled, 2 otherwise.
    void respond(unsigned code, const std::optional<QString>& folder = std::nullopt) {
        const auto all = calls();
        if (all.empty()) return;
        QVariantMap results;
        if (folder) results[QStringLiteral("uris")] = QStringList{QUrl::fromLocalFile(*folder).toString()};
        QDBusMessage response = QDBusMessage::createSignal(
            all.back().handle, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        response << code << results;
        bus_.send(response);
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString member = message.member();
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") && member == QLatin1String("Get")) {
            if (message.arguments().value(0).toString() != QLatin1String("org.freedesktop.portal.FileChooser"))
                return false;
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(version_))));
            return true;
        }
        if (message.interface() == QLatin1String("org.freedesktop.portal.Request") &&
            member == QLatin1String("Close")) {
            {
                QMutexLocker lock(&mutex_);
                closed_ << message.path();
            }
            connection.send(message.createReply());
            return true;
        }
        if (member != QLatin1String("OpenFile") && member != QLatin1String("SaveFile")) return false;
        Call call{.method = member,
                  .parentWindow = message.arguments().value(0).toString(),
                  .title = message.arguments().value(1).toString(),
                  .options = qdbus_cast<QVariantMap>(message.arguments().value(2))};
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        call.handle = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                          .arg(sender, call.options.value(QStringLiteral("handle_token")).toString());
        std::function<void(const Call&)> onCall;
        bool refusing = false;
        {
            QMutexLocker lock(&mutex_);
            refusing = refusing_;
            if (!refusing) calls_.push_back(call);
            onCall = onCall_;
        }
        if (refusing) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.Failed"),
                                                     QStringLiteral("no dialog today")));
            return true;
        }
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(call.handle))));
        if (onCall) onCall(call);
        return true;
    }

private:
    QThread thread_;
    QDBusConnection bus_;
    unsigned version_;
    QMutex mutex_;
    bool refusing_ = false;
    std::function<void(const Call&)> onCall_;
    std::vector<Call> calls_;
    QStringList closed_;
};

// A path as the portal's options carry it: bytes ending in a zero byte.
inline QString portalPathOption(const QVariant& value) {
    QByteArray bytes = value.toByteArray();
    if (bytes.endsWith('\0')) bytes.chop(1);
    return QString::fromUtf8(bytes);
}

}  // namespace stackyard::test
