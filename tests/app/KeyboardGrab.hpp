#pragma once
// Whether any X client holds the keyboard grabbed on a display: another client's grab then fails.
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace stackyard::test {

inline bool keyboardIsGrabbed(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    auto* reply = xcb_grab_keyboard_reply(
        connection, xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    const bool grabbed = !reply || reply->status != XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    xcb_disconnect(connection);
    return grabbed;
}

}  // namespace stackyard::test
