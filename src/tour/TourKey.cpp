/*
 * Maps macOS key codes to tour keys in a single switch that keeps no state.
 */
#include "tour/TourKey.hpp"

#include "platform/MacKeyCodes.hpp"

namespace stackyard {

std::optional<TourKey> tourKeyForKeyCode(std::uint32_t macKeyCode) {
    switch (macKeyCode) {
        case MacKeyCodes::returnKey:
        case MacKeyCodes::keypadEnter: return TourKey::enter;
        case MacKeyCodes::escape: return TourKey::escape;
        case MacKeyCodes::space: return TourKey::space;
        case MacKeyCodes::leftArrow: return TourKey::left;
        case MacKeyCodes::rightArrow: return TourKey::right;
        case MacKeyCodes::downArrow: return TourKey::down;
        case MacKeyCodes::upArrow: return TourKey::up;
        // The empty result is what makes TourKeyRouter::handleKey pass the key on instead of
        // offering it to the tour.
        default: return std::nullopt;
    }
}

}  // namespace stackyard
