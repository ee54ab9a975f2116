/*
 * Asks the X server who owns a screen's compositor selection, then keeps that answer current from
 * XFixes notices. The constructor does the setup with blocking round trips. If the connection,
 * screen or atom cannot be had, it leaves connection_ null, and from then on the answer stays
 * false and events are turned away. Later changes come in only through handleEvent, which needs
 * notices_ set.
 */
#include "platform/XcbCompositorWatch.hpp"

#include <xcb/xfixes.h>

#include <cstdlib>
#include <string>

namespace stackyard {

XcbCompositorWatch::XcbCompositorWatch(xcb_connection_t* connection, int screenNumber) : connection_(connection) {
    if (!connection_ || xcb_connection_has_error(connection_)) {
        connection_ = nullptr;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // A screen number past the last one runs the iterator down to rem 0, which the next check
    // catches before data is read.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) {
        connection_ = nullptr;
        return;
    }
    const xcb_window_t root = screens.data->root;

    const std::string name = selectionNamePrefix() + std::to_string(screenNumber);
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, name.size(), name.c_str()), nullptr);
    if (!atom) {
        connection_ = nullptr;
        return;
    }
    selection_ = atom->atom;
    std::free(atom);

    // A server without XFixes still answers who owns the selection now; it cannot tell us when
    // that changes.
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection_, &xcb_xfixes_id);
    if (xfixes && xfixes->present) {
        // XFixes wants a client to state its version before it makes other requests of the
        // extension.
        xcb_xfixes_query_version_reply_t* version = xcb_xfixes_query_version_reply(
            connection_, xcb_xfixes_query_version(connection_, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
            nullptr);
        if (version) {
            std::free(version);
            xfixesFirstEvent_ = xfixes->first_event;
            const std::uint32_t mask = XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                       XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                       XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE;
            xcb_xfixes_select_selection_input(connection_, root, selection_, mask);
            xcb_flush(connection_);
            notices_ = true;
        }
    }
    // Asked after the notices are selected: a change before this query shows in its answer, and a
    // later one arrives as an event. The other order could miss a change between the two.
    running_ = ownerPresent();
}

bool XcbCompositorWatch::ownerPresent() const {
    if (!connection_) return false;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection_), nullptr);
    if (!reply) return false;
    const bool present = reply->owner != XCB_NONE;
    std::free(reply);
    return present;
}

bool XcbCompositorWatch::handleEvent(const xcb_generic_event_t* event) {
    if (!connection_ || !notices_ || !event) return false;
    // The top bit only marks an event sent by a client. Extension event numbers are given out by
    // the server, so the base read at setup is added.
    if ((event->response_type & 0x7f) != xfixesFirstEvent_ + XCB_XFIXES_SELECTION_NOTIFY) return false;
    const auto* notice = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notice->selection != selection_) return false;
    // The owner in a notice about a closed client or a destroyed window is the old one: ask.
    running_ =
        notice->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER ? notice->owner != XCB_NONE : ownerPresent();
    return true;
}

}  // namespace stackyard
