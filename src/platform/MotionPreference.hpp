#pragma once
// Whether the person asked the desktop for less motion: animations are then cut to their end
// state. On Linux the desktop's own switch is org.gnome.desktop.interface enable-animations,
// read through GSettings where that schema is installed; elsewhere motion stays on.
#include <functional>
#include <optional>

namespace stackyard {

class MotionPreference {
public:
    using Observer = std::function<void(bool reduced)>;

    virtual ~MotionPreference() = default;
    virtual bool reducesMotion() const = 0;
    // Told after every change of the preference; one observer, the latest one set.
    virtual void setObserver(Observer observer) = 0;
};

// The decision: animations are reduced exactly when the desktop states they are off; an
// absent setting (no schema, no key) leaves motion on.
inline bool motionIsReduced(std::optional<bool> enableAnimations) { return enableAnimations == false; }

}  // namespace stackyard
