// Global shortcuts through a fake desktop portal on a private bus: the session, the bound
// shortcuts with their preferred keys, and presses arriving as Activated signals, once each
// until released.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QMutex>
#include <QTest>

#include <utility>

#include "platform/qt/PortalHotkeyBackend.hpp"
#include "support/PrivateBus.hpp"

using namespace stackyard;

namespace {

const QString portalPath = "/org/freedesktop/portal/desktop";
// The fake hands this path out in CreateSession and puts it in each signal it sends, which ties
// the signals to the backend's session.
const QString sessionPath = "/org/freedesktop/portal/desktop/session/test/one";

// org.freedesktop.portal.GlobalShortcuts as far as the backend uses it.
class FakeShortcutsPortal : public QDBusVirtualObject {
public:
    explicit FakeShortcutsPortal(QDBusConnection bus) : bus_(std::move(bus)) {}

    // Called from the test's thread while handleMessage may be storing a new list on the portal's
    // thread, so both take the mutex.
    QStringList boundTriggers() {
        QMutexLocker lock(&mutex_);
        return triggers_;
    }

    QString introspect(const QString&) const override { return {}; }

    // Returning true says the message was answered here. On false, Qt replies to the caller with
    // an error.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString member = message.member();
        if (message.interface() == "org.freedesktop.DBus.Properties" && member == "Get") {
            // Any property asked for is answered with the number 1, wrapped in a variant as
            // Properties.Get requires.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(1u))));
            return true;
        }
        if (member == "CreateSession") {
            const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().at(0));
            // The portal's rule for request paths: the sender's unique name without its colon and
            // with dots as underscores, then the caller's token. Sender ":1.5" with token "t"
            // gives ".../request/1_5/t". A caller can work this out beforehand and listen before
            // it asks.
            QString sender = message.service().mid(1);
            sender.replace('.', '_');
            const QString request = QString("/org/freedesktop/portal/desktop/request/%1/%2")
                                        .arg(sender, options.value("handle_token").toString());
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
            // The session does not come in the reply to the call but in this later signal on the
            // request's path. Code 0 means success.
            QDBusMessage response = QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response");
            response << 0u << QVariantMap{{"session_handle", sessionPath}};
            connection.send(response);
            return true;
        }
        if (member == "BindShortcuts") {
            // Argument 0 is the session and 1 the shortcuts, an array of (id, properties)
            // structures. A QDBusArgument is read front to back, so the begin and end calls must
            // match that nesting.
            const QDBusArgument shortcuts = message.arguments().at(1).value<QDBusArgument>();
            QStringList triggers;
            shortcuts.beginArray();
            while (!shortcuts.atEnd()) {
                QString id;
                QVariantMap properties;
                shortcuts.beginStructure();
                shortcuts >> id >> properties;
                shortcuts.endStructure();
                // Kept as "id=trigger", for example "STKY-1=ALT+space", so a test can compare both
                // at once.
                triggers << id + "=" + properties.value("preferred_trigger").toString();
            }
            shortcuts.endArray();
            {
                QMutexLocker lock(&mutex_);
                // Each call replaces the whole list, as binding does for a session. An empty array
                // therefore leaves nothing bound.
                triggers_ = triggers;
            }
            // Only the request's path is returned and no Response follows, so the tests learn of a
            // binding from boundTriggers().
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(portalPath + "/request/bind"))));
            return true;
        }
        return false;
    }

    void send(const QString& signal, const QString& shortcut, qulonglong time) {
        QDBusMessage message = QDBusMessage::createSignal(portalPath, "org.freedesktop.portal.GlobalShortcuts", signal);
        message << QVariant::fromValue(QDBusObjectPath(sessionPath)) << shortcut << time << QVariantMap();
        bus_.send(message);
    }

private:
    QDBusConnection bus_;
    QMutex mutex_;
    QStringList triggers_;
};

}  // namespace

TEST(PortalHotkeyBackend, BindsTheKeysAndPressesArriveOncePerPress) {
    test::PrivateBus bus;
    if (!bus.start()) GTEST_SKIP() << "dbus-daemon could not be started";
    {
        // The inner scope drops this handle before the connection is closed by name below.
        QDBusConnection lonely = QDBusConnection::connectToBus(bus.address, "lonely");
        EXPECT_EQ(PortalHotkeyBackend::create(lonely), nullptr) << "no portal, no backend";
    }
    QDBusConnection::disconnectFromBus("lonely");

    // The portal answers on its own thread, as another process would while the app waits.
    QThread portalThread;
    portalThread.start();
    QDBusConnection portalBus = QDBusConnection::connectToBus(bus.address, "portal");
    FakeShortcutsPortal portal(portalBus);
    // create() waits for replies on the test's thread. A portal living on that same thread could
    // not answer until the wait was over.
    portal.moveToThread(&portalThread);
    // Name and object are both in place before the client connects, so create() finds a portal
    // that can answer.
    ASSERT_TRUE(portalBus.registerService("org.freedesktop.portal.Desktop"));
    ASSERT_TRUE(portalBus.registerVirtualObject(portalPath, &portal));

    QDBusConnection client = QDBusConnection::connectToBus(bus.address, "client");
    auto backend = PortalHotkeyBackend::create(client);
    ASSERT_NE(backend, nullptr);
    std::vector<HotkeyID> pressed;
    backend->addPressHandler([&](const HotkeyID& id, std::uint32_t) { pressed.push_back(id); });
    const HotkeyID summon{fourCharCode("STKY"), 1};
    EXPECT_EQ(backend->registerHotKey(summon, 49, 0x800), HotkeyStatus::ok);
    // Binding is not finished when registerHotKey returns, so the test keeps the event loop
    // running until the portal has seen the list.
    EXPECT_TRUE(QTest::qWaitFor([&] { return portal.boundTriggers() == QStringList{"STKY-1=ALT+space"}; }, 5000))
        << portal.boundTriggers().join(",").toStdString();

    // Of these five signals two count. 10 is a press, 20 a repeat of it, 30 ends it, 40 is a new
    // press, and 50 names a shortcut that was not registered.
    portal.send("Activated", "STKY-1", 10);
    portal.send("Activated", "STKY-1", 20);  // held: the same press
    portal.send("Deactivated", "STKY-1", 30);
    portal.send("Activated", "STKY-1", 40);
    portal.send("Activated", "OTHER-1", 50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressed.size() >= 2; }, 5000));
    // The wait above ends at the second press. This one leaves time for a surplus third to show
    // up.
    QTest::qWait(100);
    EXPECT_EQ(pressed, (std::vector<HotkeyID>{summon, summon}));

    backend->unregisterHotKey(summon);
    // Letting go of the last key binds an empty list. The list was seen filled earlier, so empty
    // here means a new call arrived.
    EXPECT_TRUE(QTest::qWaitFor([&] { return portal.boundTriggers().isEmpty(); }, 5000));

    // The backend goes first, while its connection and the portal are still there to take its last
    // calls.
    backend.reset();
    portalBus.unregisterObject(portalPath);
    QDBusConnection::disconnectFromBus("portal");
    QDBusConnection::disconnectFromBus("client");
    portalThread.quit();
    // A QThread must not be destroyed while it runs, so the test waits for its loop to end.
    portalThread.wait();
}

TEST(PortalHotkeyBackend, PreferredTriggersInTheShortcutNotation) {
    EXPECT_EQ(PortalHotkeyBackend::preferredTrigger(49, 0x800), "ALT+space");
    // Modifiers are joined with plus signs ahead of the key: 0x100 gives CTRL and 0x200 gives
    // SHIFT.
    EXPECT_EQ(PortalHotkeyBackend::preferredTrigger(40, 0x100 | 0x200), "CTRL+SHIFT+k");
    EXPECT_EQ(PortalHotkeyBackend::preferredTrigger(53, 0x1000), "LOGO+Escape");
    EXPECT_EQ(PortalHotkeyBackend::preferredTrigger(0x7A, 0), "");  // F1: left to the person
}

// The tests bring their own main because the waits and D-Bus signals need a Qt application with an
// event loop.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Has to be set before the application object is made, which is when Qt picks its platform. A
    // value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
