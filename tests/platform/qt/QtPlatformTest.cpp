/*
 * Checks how Qt key events become key presses, and how the desktop's color scheme and contrast are
 * read and followed over D-Bus. The key tests feed hand-made events to keyPressFromEvent and
 * compare the result. The appearance tests each start a private bus, so the desktop's own settings
 * cannot leak in, and are skipped when no bus can be started. One of them puts a fake portal on
 * that bus, with its own connection and thread, and waits on the event loop for its signals. All
 * of it runs under the one QGuiApplication made in main.
 */
#include <gtest/gtest.h>

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "core/KeyCombo.hpp"
#include "platform/qt/PortalSystemAppearance.hpp"
#include "platform/qt/QtKeyEvents.hpp"
#include "platform/qt/QtWindowTranslucency.hpp"
#include "support/PrivateBus.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;
using test::PrivateBus;

// The events are built by hand and carry no native scan code, so the result can come only from the
// Qt key and its modifiers. The keypad modifier tells twin keys apart: Key_1 gives 0x53 with it
// and 0x12 without. Key_Exclam with Shift gives 0x12 too, as it is typed on the key of the digit
// 1. A key with no counterpart, such as VolumeUp, gives nullopt.
TEST(QtKeyEvents, KeysWithoutANativeCodeAreReadFromTheQtKey) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<std::uint32_t> mac;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 36},
        {Qt::Key_Enter, Qt::KeypadModifier, 76},
        {Qt::Key_Space, Qt::AltModifier, 49},
        {Qt::Key_K, Qt::ControlModifier, 40},
        {Qt::Key_Escape, Qt::NoModifier, 53},
        {Qt::Key_Down, Qt::NoModifier, 125},
        {Qt::Key_1, Qt::KeypadModifier, 0x53},
        {Qt::Key_1, Qt::NoModifier, 0x12},
        {Qt::Key_Exclam, Qt::ShiftModifier, 0x12},
        {Qt::Key_F1, Qt::NoModifier, 122},
        {Qt::Key_VolumeUp, Qt::NoModifier, std::nullopt},
    };
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(keyPressFromEvent(event).macKeyCode, c.mac) << c.key;
    }
}

TEST(QtKeyEvents, ModifiersKeepQtBitsAndMapToCombinations) {
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier);
    const KeyPress key = keyPressFromEvent(press);
    // Qt's Control counts as cmd here and Meta as ctrl, so the three held modifiers come out as
    // cmd, shift and ctrl.
    EXPECT_EQ(keyComboFromModifierFlags(key.qtModifiers), KeyCombo::cmd() | KeyCombo::shift() | KeyCombo::ctrl());
    EXPECT_FALSE(key.isKeyUp);
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    EXPECT_TRUE(keyPressFromEvent(release).isKeyUp);
    EXPECT_TRUE(keyPressFromEvent(release).isAutoRepeat);
}

namespace {

// org.freedesktop.portal.Settings on a private bus, answering color-scheme and contrast.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // These values answer Read only. The test never changes them, so a later value seen by the
    // client must have come from a signal, not from a second read.
    uint scheme = 1;
    uint contrast = 1;

public slots:
    // The answer is a variant inside a variant, the shape in which the portal's Read method
    // returns its values, so the client has to unwrap it twice.
    QDBusVariant Read(const QString& nameSpace, const QString& key) {
        if (nameSpace == "org.freedesktop.appearance" && key == "color-scheme")
            return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
        if (nameSpace == "org.freedesktop.appearance" && key == "contrast")
            return QDBusVariant(QVariant::fromValue(QDBusVariant(contrast)));
        return QDBusVariant(QVariant());
    }
};

}  // namespace

// The desktop as the portal tells it: both appearance settings read at start, each change
// followed, one notice per change.
TEST(PortalSystemAppearance, ReadsAndFollowsThePortalsColorSchemeAndContrast) {
    PrivateBus bus;
    if (!bus.start()) GTEST_SKIP() << "dbus-daemon could not be started";
    // The portal lives on its own connection and thread, as a separate process would.
    QThread portalThread;
    // The thread's event loop must be running before the client asks, because it answers while the
    // main thread is still inside the PortalSystemAppearance constructor.
    portalThread.start();
    FakePortal portal;
    portal.moveToThread(&portalThread);
    QDBusConnection portalBus = QDBusConnection::connectToBus(bus.address, "portal");
    ASSERT_TRUE(portalBus.registerService("org.freedesktop.portal.Desktop"));
    // The slots are exported under the interface name given by Q_CLASSINFO, not under one derived
    // from the C++ class name.
    ASSERT_TRUE(portalBus.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllSlots));

    QDBusConnection client = QDBusConnection::connectToBus(bus.address, "client");
    PortalSystemAppearance appearance(client, 3000);
    // No event loop has run on the main thread since construction, so both values must have been
    // read by the time the constructor returned.
    EXPECT_EQ(appearance.current().portalColorScheme, PortalColorScheme::preferDark);
    EXPECT_EQ(appearance.current().portalContrast, PortalContrast::high);

    int notices = 0;
    appearance.setObserver([&] { ++notices; });
    // Sends the signal alone and leaves the fake's fields as they are. The value is wrapped once
    // here, unlike the answer of Read.
    const auto change = [&](const char* key, uint value) {
        QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                         "org.freedesktop.portal.Settings", "SettingChanged");
        signal << QString("org.freedesktop.appearance") << QString(key) << QVariant::fromValue(QDBusVariant(value));
        portalBus.send(signal);
    };
    change("color-scheme", PortalColorScheme::preferLight);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices == 1; }, 5000));
    EXPECT_EQ(appearance.current().portalColorScheme, PortalColorScheme::preferLight);
    change("contrast", PortalContrast::noPreference);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices == 2; }, 5000));
    EXPECT_EQ(appearance.current().portalContrast, PortalContrast::noPreference);
    // Messages from one connection arrive in order, so the repeated contrast is handled before the
    // new scheme. Were it to raise a notice, the count would reach 3 with the scheme still
    // preferLight, or run past 3.
    change("contrast", PortalContrast::noPreference);
    change("color-scheme", PortalColorScheme::preferDark);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices == 3; }, 5000)) << "an unchanged value tells nobody";
    EXPECT_EQ(appearance.current().portalColorScheme, PortalColorScheme::preferDark);

    portalBus.unregisterObject("/org/freedesktop/portal/desktop");
    QDBusConnection::disconnectFromBus("portal");
    QDBusConnection::disconnectFromBus("client");
    // A QThread must have finished before it is destroyed, so its event loop is ended and waited
    // for here.
    portalThread.quit();
    portalThread.wait();
}

// The bus runs but nobody owns the portal's name: both settings stay nullopt, and the lightness is
// that of the palette's window color.
TEST(PortalSystemAppearance, WithoutAPortalOnlyThePaletteSpeaks) {
    PrivateBus bus;
    if (!bus.start()) GTEST_SKIP() << "dbus-daemon could not be started";
    QDBusConnection client = QDBusConnection::connectToBus(bus.address, "lonely");
    PortalSystemAppearance appearance(client, 1000);
    EXPECT_EQ(appearance.current().portalColorScheme, std::nullopt);
    EXPECT_EQ(appearance.current().portalContrast, std::nullopt);
    EXPECT_DOUBLE_EQ(appearance.current().windowLightness,
                     QGuiApplication::palette().color(QPalette::Window).lightnessF());
    QDBusConnection::disconnectFromBus("lonely");
}

TEST(QtWindowTranslucency, OffscreenNothingShowsThrough) { EXPECT_FALSE(QtWindowTranslucency().compositorRunning()); }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The platform plugin is chosen when the application object is built, so this has to come
    // first. A platform already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const stackyard::test::TempHome home;
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

#include "QtPlatformTest.moc"
