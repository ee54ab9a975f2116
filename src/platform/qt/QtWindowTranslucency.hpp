#pragma once
// Whether the desktop may show through our windows, for the display Qt runs on: on X11 the
// compositor's selection on Qt's own connection (its notices come through a native event
// filter); on Wayland a compositor always runs; offscreen never.
#include <QObject>

#include <memory>

#include "platform/WindowTranslucency.hpp"

namespace stackyard {

class XcbCompositorWatch;

class QtWindowTranslucency : public QObject, public WindowTranslucency {
    Q_OBJECT
public:
    explicit QtWindowTranslucency(QObject* parent = nullptr);
    ~QtWindowTranslucency() override;

    bool compositorRunning() const override;

private:
    class EventFilter;

    std::unique_ptr<XcbCompositorWatch> watch_;
    std::unique_ptr<EventFilter> filter_;
    bool wayland_ = false;
};

}  // namespace stackyard
