#pragma once
// The icon and colour picker as the launcher shows it for an `iconPicker` overlay: the card
// named after the target, opened at its icon and colour, writing every pick to the launcher
// state at once; "Done" and Escape close the overlay.
#include "state/Overlay.hpp"

class QWidget;

namespace stackyard {

class AppState;
class IconPickerView;

// A new card for `target`, its grid built (it is shown at once); `parent` gives it its theme.
IconPickerView* makeIconPickerHostView(AppState& state, const IconTarget& target, QWidget* parent);

}  // namespace stackyard
