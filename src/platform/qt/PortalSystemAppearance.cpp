#include "platform/qt/PortalSystemAppearance.hpp"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace stackyard {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Settings.Read answers the value wrapped in one variant more than ReadOne does; unwrap any.
std::optional<std::uint32_t> schemeFromVariant(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    if (!ok) return std::nullopt;
    return scheme;
}

}  // namespace

PortalSystemAppearance::PortalSystemAppearance(QDBusConnection bus, int timeoutMs, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    if (bus_.isConnected()) {
        QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
        read << kNamespace << kKey;
        const QDBusMessage reply = bus_.call(read, QDBus::Block, timeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            scheme_ = schemeFromVariant(reply.arguments().constFirst());
        bus_.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                     SLOT(settingChanged(QString, QString, QDBusVariant)));
    }
    if (qApp) qApp->installEventFilter(this);
    dark_ = appearanceIsDark(scheme_, QGuiApplication::palette().color(QPalette::Window).lightnessF());
}

bool PortalSystemAppearance::isDark() const { return dark_; }

void PortalSystemAppearance::setObserver(Observer observer) { observer_ = std::move(observer); }

bool PortalSystemAppearance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) recompute();
    return QObject::eventFilter(watched, event);
}

void PortalSystemAppearance::settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value) {
    if (nameSpace != kNamespace || key != kKey) return;
    scheme_ = schemeFromVariant(value.variant());
    recompute();
}

void PortalSystemAppearance::recompute() {
    const bool dark = appearanceIsDark(scheme_, QGuiApplication::palette().color(QPalette::Window).lightnessF());
    if (dark == dark_) return;
    dark_ = dark;
    if (observer_) observer_(dark_);
    emit darkChanged(dark_);
}

}  // namespace stackyard
