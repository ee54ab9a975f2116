#pragma once
// One value of the desktop portal's "org.freedesktop.appearance" settings (the colour scheme,
// the contrast): read once at start, waiting no longer than the caller allows, and followed
// through the portal's SettingChanged signal.
#include <QDBusConnection>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace stackyard::portalAppearance {

// Whether a SettingChanged signal names this key of the appearance namespace.
bool names(const QString& nameSpace, const QString& key, const QString& wanted);

// The number a Read or SettingChanged carries; none when it is no number.
std::optional<std::uint32_t> numberFrom(QVariant value);

// Reads the key: none without a bus, a portal, or an answer in time.
std::optional<std::uint32_t> read(QDBusConnection& bus, const QString& key, int timeoutMs);

// Connects the portal's SettingChanged to `slot` of `receiver`, taking (QString, QString,
// QDBusVariant): every change of every setting reaches it.
void follow(QDBusConnection& bus, QObject* receiver, const char* slot);

}  // namespace stackyard::portalAppearance
