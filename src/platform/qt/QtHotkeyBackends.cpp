#include "platform/qt/QtHotkeyBackends.hpp"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTimer>

#include "platform/XcbHotkeyBackend.hpp"
#include "platform/qt/PortalHotkeyBackend.hpp"

namespace stackyard {

namespace {

// The X11 backend on Qt's connection: the one native event filter of the app hands it every
// event.
class QtXcbHotkeyBackend final : public XcbHotkeyBackend, private QAbstractNativeEventFilter {
public:
    explicit QtXcbHotkeyBackend(xcb_connection_t* connection) : XcbHotkeyBackend(connection) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~QtXcbHotkeyBackend() override {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    }

protected:
    void holdBegan(std::uint64_t hold) override {
        QTimer::singleShot(holdLimitMs, &context_, [this, hold] { endHold(hold); });
    }

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        // A held key is kept here until its window takes the focus; every other event Qt sees as
        // well: it takes the press's time as the app's own, which the window summoned by it
        // needs to be allowed the focus; it finds no window of its own for a press on the root
        // window and does nothing more with it. A key readdressed to the focused window reaches
        // that window as typed.
        const auto* event = static_cast<xcb_generic_event_t*>(message);
        const int type = event->response_type & ~0x80;
        const bool taken = handleEvent(static_cast<xcb_generic_event_t*>(message));
        return taken && (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) && !pressesRoot(event);
    }
    // A key event on the root window, which Qt finds no window for.
    bool pressesRoot(const xcb_generic_event_t* event) const {
        return reinterpret_cast<const xcb_key_press_event_t*>(event)->root ==
               reinterpret_cast<const xcb_key_press_event_t*>(event)->event;
    }

    QObject context_;
};

}  // namespace

xcb_connection_t* qtX11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t qtX11Root() {
    xcb_connection_t* connection = qtX11Connection();
    if (!connection) return XCB_NONE;
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

std::unique_ptr<HotkeyBackend> makeHotkeyBackend() {
    if (xcb_connection_t* connection = qtX11Connection()) return std::make_unique<QtXcbHotkeyBackend>(connection);
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        if (auto portal = PortalHotkeyBackend::create()) return portal;
    return std::make_unique<XcbHotkeyBackend>(nullptr);
}

}  // namespace stackyard
