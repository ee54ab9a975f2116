/*
 * Reads appearance values from the desktop portal over D-Bus and subscribes to their changes. A
 * receiver connected by follow() gets changes of other settings too, so it filters them with
 * names() and decodes the value with numberFrom(), as read() does.
 */
#include "platform/qt/PortalAppearanceSetting.hpp"

#include <QDBusMessage>
#include <QDBusVariant>

#include "platform/qt/PortalRequest.hpp"

namespace stackyard::portalAppearance {

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");

}  // namespace

bool names(const QString& nameSpace, const QString& key, const QString& wanted) {
    return nameSpace == kNamespace && key == wanted;
}

// Settings.Read answers the value wrapped in one variant more than ReadOne does; unwrap any.
std::optional<std::uint32_t> numberFrom(QVariant value) {
    while (value.userType() == qMetaTypeId<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint number = value.toUInt(&ok);
    // 0 is a valid setting, so a failed conversion must not come back as 0.
    if (!ok) return std::nullopt;
    return number;
}

std::optional<std::uint32_t> read(QDBusConnection& bus, const QString& key, int timeoutMs) {
    if (!bus.isConnected()) return std::nullopt;
    QDBusMessage message =
        QDBusMessage::createMethodCall(portal::service, portal::path, kInterface, QStringLiteral("Read"));
    message << kNamespace << key;
    // Blocks the calling thread for up to timeoutMs; an error or a timeout arrives as a message of
    // another type.
    const QDBusMessage reply = bus.call(message, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    return numberFrom(reply.arguments().constFirst());
}

void follow(QDBusConnection& bus, QObject* receiver, const char* slot) {
    // The slot string must match the signal's arguments, since Qt checks it only at run time.
    if (bus.isConnected())
        bus.connect(portal::service, portal::path, kInterface, QStringLiteral("SettingChanged"), receiver, slot);
}

}  // namespace stackyard::portalAppearance
