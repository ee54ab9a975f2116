#pragma once
// The one translation of Qt key events into the app's key terms. The key comes from the X key
// code when the platform reports one (so a stored key means a key position, whatever the
// layout); events without one (offscreen, synthetic) fall back to the Qt key, read as the key
// of the US layout that types it.
#include <QKeyEvent>

#include <optional>

#include "platform/KeyPress.hpp"

namespace stackyard {

KeyPress keyPressFromEvent(const QKeyEvent& event);

// The macOS key code for a Qt key, as typed on a US layout; `keypad` picks the keypad's keys.
std::optional<std::uint32_t> macKeyCodeForQtKey(int qtKey, bool keypad);

}  // namespace stackyard
