#pragma once
// What the desktop says about how it looks: the desktop portal's color-scheme and contrast
// settings (absent without a portal or without the setting) and the lightness of the desktop
// palette's window colour. Any of them can change while the app runs; the theme resolver turns
// them, with the theme setting, into the app's one appearance.
#include <cstdint>
#include <functional>
#include <optional>

namespace stackyard {

// The portal's org.freedesktop.appearance color-scheme values.
namespace PortalColorScheme {
inline constexpr std::uint32_t noPreference = 0, preferDark = 1, preferLight = 2;
}

// The portal's org.freedesktop.appearance contrast values.
namespace PortalContrast {
inline constexpr std::uint32_t noPreference = 0, high = 1;
}

struct DesktopAppearance {
    std::optional<std::uint32_t> portalColorScheme;
    std::optional<std::uint32_t> portalContrast;
    double windowLightness = 1;  // from 0 (black) to 1 (white)
    bool operator==(const DesktopAppearance&) const = default;
};

class SystemAppearance {
public:
    using Observer = std::function<void()>;

    virtual ~SystemAppearance() = default;
    virtual DesktopAppearance current() const = 0;
    // Told after every change of any value; one observer, the latest one set.
    virtual void setObserver(Observer observer) = 0;
};

// The one rule for "the desktop is dark": a stated portal preference wins; otherwise (no
// portal, no preference, an unknown value) a window colour darker than middle grey means dark.
bool appearanceIsDark(std::optional<std::uint32_t> portalColorScheme, double windowLightness);
inline bool appearanceIsDark(const DesktopAppearance& desktop) {
    return appearanceIsDark(desktop.portalColorScheme, desktop.windowLightness);
}

// High contrast asks for less transparency; a desktop that does not offer the setting asks
// for none.
inline bool reducesTransparency(std::optional<std::uint32_t> portalContrast) {
    return portalContrast == PortalContrast::high;
}

}  // namespace stackyard
