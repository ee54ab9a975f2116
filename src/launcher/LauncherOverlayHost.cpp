/*
 * Keeps two card layers in step with the overlay held in the state, and builds sheets on request
 * for a caller that presents them. Changes arrive through the bridge in stateChanged(), which has
 * the palette and picker layers show, replace or clear their cards. Closing runs the same way
 * round: a backdrop click changes the state, and the layer clears when that change is reported
 * back.
 */
#include "launcher/LauncherOverlayHost.hpp"

#include <QLineEdit>
#include <QWidget>

#include "launcher/CommandPaletteView.hpp"
#include "launcher/ProjectDetailsSheetView.hpp"
#include "launcher/RelativeTimeFormatter.hpp"
#include "sheets/ClassifyFolderSheetView.hpp"
#include "sheets/IconPickerHost.hpp"
#include "sheets/IconPickerHostView.hpp"
#include "sheets/IconPickerView.hpp"
#include "sheets/OverlayCardLayer.hpp"
#include "sheets/RenameSheetView.hpp"
#include "state/AppState.hpp"
#include "viewsupport/StateBridge.hpp"

namespace stackyard {

LauncherOverlayHost::LauncherOverlayHost(AppState& state, StateBridge& bridge, QWidget* content)
    : QObject(content), state_(state), times_(std::make_unique<RelativeTimeFormatter>()) {
    // Created before the picker's layer and with the same parent, so it starts out below it in the
    // stacking order.
    paletteLayer_ = new OverlayCardLayer(content);
    paletteLayer_->setObjectName("commandPaletteLayer");
    paletteLayer_->onBackdropClick = [this] { state_.setOverlay(std::nullopt); };
    pickerLayer_ = new OverlayCardLayer(content);
    pickerLayer_->setObjectName("iconPickerLayer");
    pickerLayer_->onBackdropClick = [this] { dismissIconPicker(state_); };
    connect(&bridge, &StateBridge::changed, this, &LauncherOverlayHost::stateChanged);
    // An overlay may already be set before the connection exists, so one pass is run by hand. The
    // overlay field is enough, as syncPalette() reads the state on every call.
    StateFieldSet all;
    all.insert(StateField::overlay);
    stateChanged(all);
}

// Defined here because the header only declares RelativeTimeFormatter, and unique_ptr needs the
// full type to delete it.
LauncherOverlayHost::~LauncherOverlayHost() = default;

CommandPaletteView* LauncherOverlayHost::palette() const {
    return qobject_cast<CommandPaletteView*>(paletteLayer_->card());
}

IconPickerView* LauncherOverlayHost::iconPicker() const { return qobject_cast<IconPickerView*>(pickerLayer_->card()); }

QWidget* LauncherOverlayHost::makeSheet(const Overlay& overlay) {
    if (const auto* details = overlay.as<Overlay::ProjectDetails>()) {
        auto* sheet = new ProjectDetailsSheetView(state_, details->folder, *times_);
        // Kept so that stateChanged() can refresh the open sheet; the pointer turns null once its
        // owner deletes it.
        details_ = sheet;
        return sheet;
    }
    if (const auto* classify = overlay.as<Overlay::ClassifyFolder>())
        return new ClassifyFolderSheetView(state_, classify->candidate);
    if (const auto* rename = overlay.as<Overlay::Rename>()) return new RenameSheetView(state_, rename->folder);
    return nullptr;
}

void LauncherOverlayHost::stateChanged(const StateFieldSet& fields) {
    // Runs for every change, not just the overlay's, because the card also depends on the selected
    // project.
    syncPalette(fields);
    if (fields.contains(StateField::overlay)) syncPicker();
    // The details follow what they show: the recents entry, the location, the open keys.
    if (details_ && (fields.contains(StateField::recentsFile) || fields.contains(StateField::config)))
        details_->refresh();
}

void LauncherOverlayHost::syncPalette(const StateFieldSet& fields) {
    const auto& overlay = state_.overlay();
    // Without a selected project the palette is treated as closed, even while the overlay asks for
    // it.
    const auto project = overlay && overlay->as<Overlay::CommandPalette>() ? state_.selectedProject() : std::nullopt;
    if (!project) {
        if (paletteLayer_->card()) paletteLayer_->clear(animated());
        return;
    }
    CommandPaletteView* card = palette();
    // A card belongs to one project, so another selection gets a new card instead of a refresh.
    if (!card || card->project() != *project) {
        paletteLayer_->showCard(new CommandPaletteView(state_, *project, paletteLayer_), animated());
        return;
    }
    if (fields.contains(StateField::config) || fields.contains(StateField::recentsFile) ||
        fields.contains(StateField::cachedItems))
        card->refresh();
    else if (fields.contains(StateField::paletteIndex))
        card->followIndex();
}

void LauncherOverlayHost::syncPicker() {
    const auto& overlay = state_.overlay();
    const auto* picker = overlay ? overlay->as<Overlay::IconPicker>() : nullptr;
    if (!picker) {
        // Forgetting the target makes a later request for the same one build a new view.
        pickerTarget_.reset();
        if (pickerLayer_->card()) pickerLayer_->clear(animated());
        return;
    }
    // The card and its selection stay while the state publishes each pick.
    if (pickerTarget_ == picker->target && pickerLayer_->card()) return;
    pickerTarget_ = picker->target;
    auto* view = makeIconPickerHostView(state_, picker->target, pickerLayer_);
    pickerLayer_->showCard(view, animated());
    // Reached only for a newly built view, so a pick published by the state does not pull the
    // focus back to the search field.
    view->searchField()->setFocus(Qt::OtherFocusReason);
}

}  // namespace stackyard
