#pragma once
// Whether the desktop may show through our windows, for the display Qt runs on: on X11 the
// compositor's selection on Qt's own connection (its notices come through a native event
// filter); on Wayland a compositor always runs; offscreen never. Less transparency is the
// desktop portal's `contrast` setting at high, followed through SettingChanged; without the
// portal or the setting, the person asked for nothing.
#include <QDBusConnection>
#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/WindowTranslucency.hpp"

class QDBusVariant;

namespace stackyard {

class XcbCompositorWatch;

class QtWindowTranslucency : public QObject, public WindowTranslucency {
    Q_OBJECT
public:
    // Reads the contrast setting once, waiting at most `timeoutMs` for the portal.
    explicit QtWindowTranslucency(QDBusConnection bus = QDBusConnection::sessionBus(), int timeoutMs = 500,
                                  QObject* parent = nullptr);
    ~QtWindowTranslucency() override;

    bool compositorRunning() const override;
    bool reducesTransparency() const override;
    void setObserver(Observer observer) override { observer_ = std::move(observer); }

private slots:
    void settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    class EventFilter;
    void compositorNotice();

    QDBusConnection bus_;
    std::unique_ptr<XcbCompositorWatch> watch_;
    std::unique_ptr<EventFilter> filter_;
    bool wayland_ = false;
    std::optional<std::uint32_t> contrast_;
    Observer observer_;
};

}  // namespace stackyard
