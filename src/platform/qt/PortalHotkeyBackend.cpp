/*
 * Registers global hot keys through the desktop portal's GlobalShortcuts interface. create()
 * probes the portal and requests a session, whose handle arrives later through sessionCreated().
 * Until then registerHotKey() only records the keys in wanted_, and bind() sends the whole set
 * once session_ is filled. Presses come back as Activated signals, matched by session and shortcut
 * name, and held_ reduces each hold to one notification.
 */
#include "platform/qt/PortalHotkeyBackend.hpp"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>

#include "platform/MacKeyCodes.hpp"
#include "platform/qt/PortalRequest.hpp"

namespace {

// One entry of the BindShortcuts list, on the bus a structure of a string and a string-to-variant
// map. The two operators below must keep the same field order, as D-Bus matches structure fields
// by position.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(PortalShortcut)

namespace stackyard {

namespace {

const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// Builds the name that is both the key in wanted_ and the shortcut's id at the portal. The
// signature's four bytes become characters, highest first: 0x53544B59 with id 1 gives "STKY-1".
QString shortcutID(const HotkeyID& id) {
    QString signature;
    for (int shift = 24; shift >= 0; shift -= 8) signature += QChar(static_cast<char>((id.signature >> shift) & 0xFF));
    return signature + QLatin1Char('-') + QString::number(id.id);
}

}  // namespace

std::unique_ptr<PortalHotkeyBackend> PortalHotkeyBackend::create(const QDBusConnection& bus) {
    // This asks whether the name has an owner now, so a portal that is not running is not started
    // by it.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(portal::service))
        return nullptr;
    QDBusMessage version = QDBusMessage::createMethodCall(
        portal::service, portal::path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    version << shortcutsInterface << QStringLiteral("version");
    const QDBusMessage answer = bus.call(version, QDBus::Block, 1000);
    // A portal without the GlobalShortcuts interface answers the version query with an error,
    // which ends here as well.
    if (answer.type() != QDBusMessage::ReplyMessage) return nullptr;
    std::unique_ptr<PortalHotkeyBackend> backend(new PortalHotkeyBackend(bus));
    if (!backend->createSession()) return nullptr;
    return backend;
}

// Both the structure and its list need registering before bind() can put them into a message. The
// signals are connected before any session exists; activated() and deactivated() sort out foreign
// sessions by path.
PortalHotkeyBackend::PortalHotkeyBackend(QDBusConnection bus) : bus_(std::move(bus)) {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    // The slots take object paths: their type must be known by name before connecting.
    qRegisterMetaType<QDBusObjectPath>();
    bus_.connect(portal::service, portal::path, shortcutsInterface, QStringLiteral("Activated"), this,
                 SLOT(activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    bus_.connect(portal::service, portal::path, shortcutsInterface, QStringLiteral("Deactivated"), this,
                 SLOT(deactivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
}

// Returns whether the portal accepted the request, not whether a session exists: that is known
// only when Response reaches sessionCreated().
bool PortalHotkeyBackend::createSession() {
    const QString handle = portal::newHandleToken();
    // Connected before the call, because the Response may be sent before the call's own reply; the
    // path follows from the handle token.
    bus_.connect(portal::service, portal::requestPath(bus_, handle), portal::requestInterface,
                 QStringLiteral("Response"), this, SLOT(sessionCreated(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(portal::service, portal::path, shortcutsInterface,
                                                       QStringLiteral("CreateSession"));
    call << QVariantMap{{QStringLiteral("handle_token"), handle},
                        {QStringLiteral("session_handle_token"), portal::newHandleToken()}};
    const QDBusMessage answer = bus_.call(call, QDBus::Block, 2000);
    return answer.type() == QDBusMessage::ReplyMessage;
}

// A nonzero response means cancelled or failed; session_ then stays empty and bind() keeps
// returning early.
void PortalHotkeyBackend::sessionCreated(uint response, const QVariantMap& results) {
    if (response != 0) return;
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    // The handle is accepted both as an object path and as a plain string.
    session_ = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
    // Sends the hot keys registered while the session was pending.
    bind();
}

// Sends the complete list from wanted_ each time, not just the change.
void PortalHotkeyBackend::bind() {
    if (session_.isEmpty()) return;  // bound once the session exists
    QList<PortalShortcut> shortcuts;
    for (const auto& [name, wanted] : wanted_) {
        QVariantMap properties{{QStringLiteral("description"), QStringLiteral("Show the Stackyard launcher")}};
        if (wanted.id.signature != fourCharCode("STKY"))
            properties[QStringLiteral("description")] = QStringLiteral("Hide the Stackyard launcher");
        const QString trigger = preferredTrigger(wanted.macKeyCode, wanted.carbonModifiers);
        // Without a trigger the shortcut is still sent, only with no suggested key.
        if (!trigger.isEmpty()) properties[QStringLiteral("preferred_trigger")] = trigger;
        shortcuts.append({name, properties});
    }
    QDBusMessage call = QDBusMessage::createMethodCall(portal::service, portal::path, shortcutsInterface,
                                                       QStringLiteral("BindShortcuts"));
    call << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(shortcuts) << QString()
         << QVariantMap{{QStringLiteral("handle_token"), portal::newHandleToken()}};
    // The reply is not awaited, so a refusal does not reach registerHotKey()'s caller.
    bus_.asyncCall(call);
}

// An ok means the key is known and recorded; the trigger is only a preference, and the desktop
// decides on the actual keys.
std::int32_t PortalHotkeyBackend::registerHotKey(const HotkeyID& id, std::uint32_t macKeyCode,
                                                 std::uint32_t carbonModifiers) {
    if (!MacKeyCodes::xKeyCode(macKeyCode)) {
        // Drops an earlier key under the same id, so activated() no longer finds it.
        unregisterHotKey(id);
        return HotkeyStatus::unknownKey;
    }
    // Registering an id again replaces its entry.
    wanted_[shortcutID(id)] = {.id = id, .macKeyCode = macKeyCode, .carbonModifiers = carbonModifiers};
    bind();
    return HotkeyStatus::ok;
}

void PortalHotkeyBackend::unregisterHotKey(const HotkeyID& id) {
    // erase() returns 0 for an unknown id, which sends nothing.
    if (wanted_.erase(shortcutID(id))) bind();
}

void PortalHotkeyBackend::activated(const QDBusObjectPath& session, const QString& shortcut, qulonglong timestamp,
                                    const QVariantMap&) {
    if (session.path() != session_) return;
    const auto found = wanted_.find(shortcut);
    // insert() fails while the shortcut is already held, so repeated Activated signals before a
    // Deactivated notify once.
    if (found == wanted_.end() || !held_.insert(shortcut).second) return;
    // The cast keeps the low 32 bits of the portal's 64-bit timestamp.
    notifyPress(found->second.id, static_cast<std::uint32_t>(timestamp));
}

void PortalHotkeyBackend::deactivated(const QDBusObjectPath& session, const QString& shortcut, qulonglong,
                                      const QVariantMap&) {
    // Does not look in wanted_, so a shortcut unregistered while held is still released.
    if (session.path() == session_) held_.erase(shortcut);
}

// Turns a key and its modifiers into a trigger: space with 0x300 gives "CTRL+SHIFT+space". A key
// with no name here gives an empty string, whatever the modifiers.
QString PortalHotkeyBackend::preferredTrigger(std::uint32_t macKeyCode, std::uint32_t carbonModifiers) {
    // The XDG shortcut notation: modifiers, then the key's symbol name.
    QString key;
    switch (macKeyCode) {
        case MacKeyCodes::space: key = QStringLiteral("space"); break;
        case MacKeyCodes::escape: key = QStringLiteral("Escape"); break;
        case MacKeyCodes::returnKey: key = QStringLiteral("Return"); break;
        case MacKeyCodes::tab: key = QStringLiteral("Tab"); break;
        default: {
            // Letters and digits by their US positions.
            static const char* const letters = "asdfhgzxcv\0bqweryt123465=97-80]ou[ip\0lj'k;\\,/nm.";
            // The table has 0x30 entries indexed by key code, so the bound must be tested first.
            // Code 0 gives "a", 12 gives "q"; zero entries mark codes without a character.
            if (macKeyCode < 0x30 && letters[macKeyCode] != '\0') key = QString(QLatin1Char(letters[macKeyCode]));
        }
    }
    if (key.isEmpty()) return {};
    QString trigger;
    if (carbonModifiers & 0x100) trigger += QStringLiteral("CTRL+");
    if (carbonModifiers & 0x800) trigger += QStringLiteral("ALT+");
    if (carbonModifiers & 0x200) trigger += QStringLiteral("SHIFT+");
    if (carbonModifiers & 0x1000) trigger += QStringLiteral("LOGO+");
    return trigger + key;
}

}  // namespace stackyard
