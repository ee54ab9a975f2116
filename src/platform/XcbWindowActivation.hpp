#pragma once
// Bringing one of our windows to the front on X11 so that it also takes the keyboard: window
// managers refuse focus to a window that asks without the time of the person's action (focus
// stealing prevention), and without a window manager nobody hands out the focus but us.
#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>

namespace stackyard::XcbWindowActivation {

// Whether a window manager that follows the desktop conventions (EWMH) runs on the screen.
bool hasWindowManager(xcb_connection_t* connection, xcb_window_t root);

// Asks for the focus for `window` as of `timestamp` (the press or start that asked for it; 0
// for none): with a window manager through _NET_ACTIVE_WINDOW, without one by setting the X
// input focus directly, as of now. The window must have been mapped.
void activate(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, std::uint32_t timestamp);

// Sets the X input focus to `window` directly.
void setInputFocus(xcb_connection_t* connection, xcb_window_t window, std::uint32_t timestamp);

// The window holding the X input focus now, or none.
std::optional<xcb_window_t> inputFocus(xcb_connection_t* connection);

// Shows or hides the window's task bar and pager entries (_NET_WM_STATE_SKIP_TASKBAR and
// _PAGER): on a window not yet mapped, or where no window manager runs, through its property;
// on a mapped one by asking the window manager.
void setSkipTaskbar(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, bool skip, bool mapped);

// The X server time of a startup notification id ("…_TIME1234"), as DESKTOP_STARTUP_ID carries
// it; none when it has none.
std::optional<std::uint32_t> startupIdTime(const std::string& startupId);

}  // namespace stackyard::XcbWindowActivation
