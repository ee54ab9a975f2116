/*
 * Answers whether a compositor runs: on Wayland from the platform name alone, on X11 from a watch
 * on Qt's own connection. There a native event filter hands each xcb event to the watch and
 * notifies the observers when the watch returns true. With neither, the answer stays false.
 */
#include "platform/qt/QtWindowTranslucency.hpp"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#include "platform/XcbCompositorWatch.hpp"
#include "platform/qt/QtHotkeyBackends.hpp"

namespace stackyard {

class QtWindowTranslucency::EventFilter : public QAbstractNativeEventFilter {
public:
    explicit EventFilter(QtWindowTranslucency& owner) : owner_(owner) {}
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType == "xcb_generic_event_t" &&
            owner_.watch_->handleEvent(static_cast<const xcb_generic_event_t*>(message)))
            owner_.notifyObservers();
        return false;  // Qt follows the same selection for its own purposes
    }

private:
    QtWindowTranslucency& owner_;
};

QtWindowTranslucency::QtWindowTranslucency(QObject* parent) : QObject(parent) {
    wayland_ = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (xcb_connection_t* connection = qtX11Connection()) {
        // Qt's windows live on the first screen of its connection (qtX11Root).
        watch_ = std::make_unique<XcbCompositorWatch>(connection, 0);
        // The filter uses `watch_` without a null check, so the watch is made first.
        filter_ = std::make_unique<EventFilter>(*this);
        QCoreApplication::instance()->installNativeEventFilter(filter_.get());
    }
}

QtWindowTranslucency::~QtWindowTranslucency() {
    // Runs before the members are destroyed, so Qt drops the filter while it still exists; the
    // application object may already be gone.
    if (filter_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(filter_.get());
}

bool QtWindowTranslucency::compositorRunning() const { return wayland_ || (watch_ && watch_->running()); }

}  // namespace stackyard
