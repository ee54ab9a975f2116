#pragma once
// What the header's buttons do and say: the pin switching summon and pinned mode, "New
// project" opening the sheet for the query, the search row's clear button, and the texts of
// the brand and the pin, which follow the panel's mode.
#include <string>

namespace stackyard {

class AppState;

namespace HeaderActions {
// Flips the configuration's pinned flag, writes config.json, then asks the window controller
// for the new mode, even when the write failed.
void togglePinned(AppState& state);
// The New Project sheet, named after the query below the browsed folder, in the location a
// new project goes to (none with the scope All outside a folder).
void newProject(AppState& state);
void clearQuery(AppState& state);

std::string brandTooltip(bool isSpotlight);
std::string pinTooltip(bool pinned);
std::string settingsTooltip();
}  // namespace HeaderActions

}  // namespace stackyard
