#pragma once
// One handler on the key router's stack: the topmost sheet of a window, the tour, a key
// capture, the launcher. Each is offered every key event of the app, topmost first, and
// answers whether it took the key; a handler looks at the key's window itself and passes the
// keys of windows that are not its own. A key every handler passes goes on to the window's
// shortcuts and its focused control; so does a key a handler delivers, which the handlers
// below it never see (the sheet host hands the keys of a covered window to its sheet's
// controls, and the launcher under it has no say).
#include "core/KeyCombo.hpp"
#include "keys/RoutedKey.hpp"

namespace stackyard {

enum class KeyAnswer { pass, handled, deliver };

class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    virtual KeyAnswer handleKey(const RoutedKey& key) = 0;
    // The modifiers held changed, whichever window's key or reading of the keyboard told; every
    // handler on the stack hears it, the covered ones too.
    virtual void heldModifiersChanged(KeyCombo held) { (void)held; }
    // True while the handler shows the held modifiers live: the router then also reads them
    // from the window system several times a second, so that a key let go where the app never
    // heard of it (over the desktop's overview, say) is not left held.
    virtual bool followsHeldModifiers() const { return false; }
};

}  // namespace stackyard
