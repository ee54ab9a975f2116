#pragma once
// The desktop's light or dark appearance: the desktop portal's color-scheme setting, followed
// through its SettingChanged signal, and the lightness of the application palette's window
// colour when the portal states no preference (or there is no portal).
#include <QDBusConnection>
#include <QObject>

#include <optional>

#include "platform/SystemAppearance.hpp"

class QDBusVariant;

namespace stackyard {

class PortalSystemAppearance : public QObject, public SystemAppearance {
    Q_OBJECT
public:
    // Reads the setting once, waiting at most `timeoutMs` for the portal.
    explicit PortalSystemAppearance(QDBusConnection bus = QDBusConnection::sessionBus(), int timeoutMs = 500,
                                    QObject* parent = nullptr);

    bool isDark() const override;
    void setObserver(Observer observer) override;

    std::optional<std::uint32_t> portalColorScheme() const { return scheme_; }

signals:
    // After the observer, on every change between light and dark: for the app's windows other
    // than the one the observer serves.
    void darkChanged(bool isDark);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    void recompute();

    QDBusConnection bus_;
    std::optional<std::uint32_t> scheme_;
    bool dark_ = false;
    Observer observer_;
};

}  // namespace stackyard
