#pragma once
// The desktop's appearance as Qt and the desktop portal tell it: the portal's color-scheme and
// contrast settings, followed through its SettingChanged signal, and the application palette's
// window colour, followed through Qt's palette changes. Without a portal only the palette
// speaks.
#include <QDBusConnection>
#include <QObject>

#include "platform/SystemAppearance.hpp"

class QDBusVariant;

namespace stackyard {

class PortalSystemAppearance : public QObject, public SystemAppearance {
    Q_OBJECT
public:
    // Reads the settings once, waiting at most `timeoutMs` for the portal.
    explicit PortalSystemAppearance(QDBusConnection bus = QDBusConnection::sessionBus(), int timeoutMs = 500,
                                    QObject* parent = nullptr);

    DesktopAppearance current() const override { return desktop_; }
    void setObserver(Observer observer) override { observer_ = std::move(observer); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    void update(const DesktopAppearance& next);

    QDBusConnection bus_;
    DesktopAppearance desktop_;
    Observer observer_;
};

}  // namespace stackyard
