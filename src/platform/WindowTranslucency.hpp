#pragma once
// Whether the desktop may show through the launcher's window: a compositor must blend windows
// (on X11 it owns the `_NET_WM_CM_Sn` selection; a Wayland session always has one), and the
// person must not have asked for less transparency (the desktop portal's high-contrast
// setting, where the portal offers it). Both can change while the app runs.
#include <functional>

namespace stackyard {

class WindowTranslucency {
public:
    using Observer = std::function<void()>;

    virtual ~WindowTranslucency() = default;
    virtual bool compositorRunning() const = 0;
    virtual bool reducesTransparency() const = 0;
    // Told after every change of either; one observer, the latest one set.
    virtual void setObserver(Observer observer) = 0;
};

}  // namespace stackyard
