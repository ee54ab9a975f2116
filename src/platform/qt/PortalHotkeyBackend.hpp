#pragma once
// Global shortcuts through the desktop portal (org.freedesktop.portal.GlobalShortcuts), for
// native Wayland sessions where no X11 grab reaches other programs. The portal asks the person
// to confirm a binding and may let them choose another key, so a registration is only a wish:
// it succeeds when the portal took the request, and presses arrive as the portal's Activated
// signals.
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

#include <map>
#include <memory>
#include <set>

#include "platform/HotkeyBackend.hpp"

namespace stackyard {

class PortalHotkeyBackend : public QObject, public HotkeyBackend {
    Q_OBJECT
public:
    // None when the bus has no portal offering global shortcuts.
    static std::unique_ptr<PortalHotkeyBackend> create(const QDBusConnection& bus = QDBusConnection::sessionBus());

    std::int32_t registerHotKey(const HotkeyID& id, std::uint32_t macKeyCode, std::uint32_t carbonModifiers) override;
    void unregisterHotKey(const HotkeyID& id) override;

    // The portal's trigger text for a stored key ("ALT+space"), or empty when none is known.
    static QString preferredTrigger(std::uint32_t macKeyCode, std::uint32_t carbonModifiers);

private slots:
    void sessionCreated(uint response, const QVariantMap& results);
    void activated(const QDBusObjectPath& session, const QString& shortcutID, qulonglong timestamp,
                   const QVariantMap& options);
    void deactivated(const QDBusObjectPath& session, const QString& shortcutID, qulonglong timestamp,
                     const QVariantMap& options);

private:
    explicit PortalHotkeyBackend(QDBusConnection bus);
    bool createSession();
    void bind();

    struct Wanted {
        HotkeyID id;
        std::uint32_t macKeyCode = 0;
        std::uint32_t carbonModifiers = 0;
    };
    QDBusConnection bus_;
    QString session_;
    std::map<QString, Wanted> wanted_;  // by shortcut id
    std::set<QString> held_;
};

}  // namespace stackyard
