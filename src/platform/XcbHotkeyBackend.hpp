#pragma once
// Hot keys on X11: each combination is grabbed on the root window, with `owner_events` false
// so that a press goes to the grab even while one of our own windows has the focus, once for
// every state of Lock and NumLock. Alt and Super are read from the server's modifier map and
// grabbed anew when the map changes. Each grab is checked at once, so a combination another
// client holds is refused there and then. The events arrive on the caller's connection: it
// hands each one to `handleEvent` (the app does so from its one native event filter).
#include <xcb/xcb.h>

#include <map>

#include "platform/HotkeyBackend.hpp"
#include "platform/HotkeyRegistry.hpp"

namespace stackyard {

class XcbHotkeyBackend : public HotkeyBackend {
public:
    // `connection` may be null (no X11 display): every registration then reports
    // `HotkeyStatus::noConnection`. The connection must outlive the backend.
    explicit XcbHotkeyBackend(xcb_connection_t* connection);
    ~XcbHotkeyBackend() override;
    XcbHotkeyBackend(const XcbHotkeyBackend&) = delete;
    XcbHotkeyBackend& operator=(const XcbHotkeyBackend&) = delete;

    std::int32_t registerHotKey(const HotkeyID& id, std::uint32_t macKeyCode, std::uint32_t carbonModifiers) override;
    void unregisterHotKey(const HotkeyID& id) override;

    // True when the event was a press or release of a grabbed combination (it is then used up).
    // A change of the keyboard mapping is noticed here too, and the grabs renewed. A key that
    // reached the root window through a grab let go while it was on its way (the key no hot key
    // holds any more) was typed into the window that has the focus now: the event is readdressed
    // to that window, for the toolkit to deliver, and false returned.
    bool handleEvent(xcb_generic_event_t* event);

    const XModifierBits& modifierBits() const { return bits_; }

private:
    struct Wanted {
        std::uint32_t macKeyCode = 0;
        std::uint32_t carbonModifiers = 0;
    };
    std::int32_t grab(const HotkeyRegistry::Grab& grab);
    void ungrab(const HotkeyRegistry::Grab& grab);
    void readModifierMap();
    void regrabAll();
    bool readdressToFocus(xcb_key_press_event_t* key);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    XModifierBits bits_;
    HotkeyRegistry registry_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, Wanted> wanted_;  // by (signature, id)
};

}  // namespace stackyard
