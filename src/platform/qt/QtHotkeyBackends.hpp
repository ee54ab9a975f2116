#pragma once
// The hot-key backend for the display the app runs on: X11 grabs when Qt runs on xcb (the
// case whenever DISPLAY is set, XWayland included), the desktop portal's global shortcuts on
// native Wayland where the portal offers them, and otherwise one that refuses every
// registration with `HotkeyStatus::noConnection`.
#include <xcb/xcb.h>

#include <memory>

#include "platform/HotkeyBackend.hpp"

namespace stackyard {

std::unique_ptr<HotkeyBackend> makeHotkeyBackend();

// Qt's own X11 connection and root window; null and none when Qt does not run on xcb.
xcb_connection_t* qtX11Connection();
xcb_window_t qtX11Root();

}  // namespace stackyard
