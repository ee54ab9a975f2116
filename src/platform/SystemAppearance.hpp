#pragma once
// Whether the desktop is in its dark appearance, for the "system" theme: the desktop portal's
// color-scheme setting when it states a preference, else the lightness of the palette's
// window colour.
#include <cstdint>
#include <functional>
#include <optional>

namespace stackyard {

class SystemAppearance {
public:
    using Observer = std::function<void(bool isDark)>;

    virtual ~SystemAppearance() = default;
    virtual bool isDark() const = 0;
    // Told after every change between light and dark; one observer, the latest one set.
    virtual void setObserver(Observer observer) = 0;
};

// The portal's org.freedesktop.appearance color-scheme values.
namespace PortalColorScheme {
inline constexpr std::uint32_t noPreference = 0, preferDark = 1, preferLight = 2;
}

// The decision both layers share: a stated portal preference wins; otherwise (no portal,
// no preference, an unknown value) a window colour darker than middle grey means dark.
// `windowLightness` is from 0 (black) to 1 (white).
bool appearanceIsDark(std::optional<std::uint32_t> portalColorScheme, double windowLightness);

}  // namespace stackyard
