/*
 * Turns header clicks into changes of AppState and supplies the tooltips; no state is kept here.
 */
#include "launcher/HeaderActions.hpp"

#include "core/LinuxWords.hpp"
#include "state/AppState.hpp"

namespace stackyard {

void HeaderActions::togglePinned(AppState& state) {
    // Read once before the edit, so the configuration and the requested mode get the same new
    // value.
    const bool pinned = state.config().pinned;
    state.editConfig([&](auto& config) { config.pinned = !pinned; });
    state.saveConfig();
    state.requestPinnedChange(!pinned);
}

void HeaderActions::newProject(AppState& state) {
    Overlay::NewProject sheet{.prefillName = state.queryBelowBrowsePath()};
    // Without a target location rootID keeps its default, and the sheet opens all the same.
    if (const auto location = state.newProjectTarget()) sheet.rootID = location->id;
    state.setOverlay(Overlay{std::move(sheet)});
}

void HeaderActions::clearQuery(AppState& state) { state.setQuery(""); }

std::string HeaderActions::brandTooltip(bool isSpotlight) { return isSpotlight ? "Drag to move window" : "Stackyard"; }

std::string HeaderActions::pinTooltip(bool pinned) {
    return pinned ? "Unpin \u2014 return to spotlight summon" : "Pin \u2014 keep on the desktop";
}

std::string HeaderActions::settingsTooltip() {
    return "Settings\u2026 (" + LinuxWords::keyCombination({.command = true}, ",") + ")";
}

}  // namespace stackyard
