#pragma once
// What the tour's pages show that depends on the run and the configuration: the open-key
// slots, the location named in the demonstrations, the usual-app page's detail line and the
// note under its key card.
#include <optional>
#include <string>
#include <vector>

#include "core/ConnectiveApp.hpp"
#include "core/OpenerCatalog.hpp"
#include "core/RootConfig.hpp"
#include "theme/TourLine.hpp"
#include "tour/TourDemos.hpp"
#include "tour/TourPage.hpp"

namespace stackyard {

// The five single keys in the order plain Return, Ctrl, Alt, Super, Shift, each with the
// configured application the keymap binds to it; none when the keymap names no application
// among `apps`.
std::vector<TourKeySlot> tourKeySlots(const Keymap& keymap, const std::vector<ConnectiveApp>& apps);

// The location the demonstrations name: the one chosen in the run, else the first
// configured, without " Projects" (kept whole when nothing else is left); "Stackyard" when
// there is none.
std::string tourDemoLocationName(const std::optional<RootConfig>& createdRoot, const std::vector<RootConfig>& roots);

// The usual-app page's detail line: today's application for a tour after the first, the
// file manager's note when no code editor was found, else the invitation to pick.
TourLine tourReturnAppDetail(TourMode mode, const std::optional<ConnectiveApp>& baselineApp, bool onlySystemApps);

// The note under the key card of the usual-app page, by how many keys have an application.
std::string tourKeyCardNote(TourMode mode, int assignedSlots);

}  // namespace stackyard
