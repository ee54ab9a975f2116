/*
 * Builds the card widget for a target from the host's setup and callbacks.
 */
#include "sheets/IconPickerHostView.hpp"

#include <QString>

#include "sheets/IconPickerHost.hpp"
#include "sheets/IconPickerView.hpp"

namespace stackyard {

IconPickerView* makeIconPickerHostView(AppState& state, const IconTarget& target, QWidget* parent) {
    IconPickerHostSetup setup = iconPickerHostSetup(state, target);
    auto* view = new IconPickerView(QString::fromStdString(setup.title), std::move(setup.initialIcon),
                                    std::move(setup.initialColor), setup.context,
                                    iconPickerHostCallbacks(state, target), parent);
    // Called before the card is returned, so that showEvent, which builds a grid only when there
    // is none, finds it ready.
    view->ensureGrid();
    return view;
}

}  // namespace stackyard
