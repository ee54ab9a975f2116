#pragma once
// The icon and colour picker over the launcher, without its widgets: the card's title and
// starting icon and colour for a target, and the calls that write each pick to the launcher
// state at once. The host keeps nothing; it opens a new IconPickerModel for each overlay.
#include <memory>
#include <optional>
#include <string>

#include "sheets/IconPickerModel.hpp"
#include "state/Overlay.hpp"

namespace stackyard {

class AppState;

// A location's name without " Projects" (the full name when nothing else is left), or
// "location" when it is gone; a project's visible name; an application's short title, or "app".
std::string iconPickerTitle(const AppState& state, const IconTarget& target);

// The colour the card opens in when the target has none of its own: a location's colour, a
// project's location's (by id, else by path), none for an application.
std::optional<std::string> iconPickerFallbackColor(const AppState& state, const IconTarget& target);

// What the host hands the card for a target.
struct IconPickerHostSetup {
    std::string title;
    std::optional<std::string> initialIcon;
    std::optional<std::string> initialColor;
    IconColorPickerContext context = IconColorPickerContext::standard;
};
IconPickerHostSetup iconPickerHostSetup(AppState& state, const IconTarget& target);

// The card's callbacks. A pick is stored at once and the card stays; "Clear icon & color"
// takes a project's icon and colour away and gives a location the new-location defaults
// ("folder", "orange"), since a location always keeps an icon and colour; "Done" closes.
IconPickerModel::Callbacks iconPickerHostCallbacks(AppState& state, const IconTarget& target);

// The card's model for the overlay's target, set from the starting values.
std::unique_ptr<IconPickerModel> makeHostedIconPicker(AppState& state, const IconTarget& target);

// A click beside the card: it closes; nothing is undone.
void dismissIconPicker(AppState& state);

}  // namespace stackyard
