/*
 * Lets a stated portal preference decide before the window's lightness, where exactly 0.5 still
 * counts as light.
 */
#include "platform/SystemAppearance.hpp"

namespace stackyard {

bool appearanceIsDark(std::optional<std::uint32_t> portalColorScheme, double windowLightness) {
    if (portalColorScheme == PortalColorScheme::preferDark) return true;
    if (portalColorScheme == PortalColorScheme::preferLight) return false;
    return windowLightness < 0.5;
}

}  // namespace stackyard
