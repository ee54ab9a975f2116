#pragma once
// Whether a compositing manager runs on an X11 screen: it owns the `_NET_WM_CM_Sn` selection
// for the screen it composites. The watch asks for the XFixes notices of that selection's
// owner changing, so a compositor that starts or stops later is noticed; the events arrive on
// the caller's connection, which hands each one to `handleEvent`.
#include <xcb/xcb.h>

#include <cstdint>

namespace stackyard {

class XcbCompositorWatch {
public:
    // `connection` may be null (no X11 display): no compositor is ever seen. The connection
    // must outlive the watch.
    XcbCompositorWatch(xcb_connection_t* connection, int screenNumber);

    bool running() const { return running_; }
    // True when the event was a notice about the selection (whether or not the answer changed).
    bool handleEvent(const xcb_generic_event_t* event);

    // "_NET_WM_CM_S0" for screen 0.
    static const char* selectionNamePrefix() { return "_NET_WM_CM_S"; }

private:
    bool ownerPresent() const;

    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t selection_ = XCB_NONE;
    std::uint8_t xfixesFirstEvent_ = 0;
    bool notices_ = false;  // the server sends the owner's changes
    bool running_ = false;
};

}  // namespace stackyard
