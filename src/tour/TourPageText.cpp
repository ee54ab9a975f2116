/*
 * Turns the keymap, the applications and the kind of run into what the tour's pages display. The
 * functions work from their arguments alone and keep no state between calls, so a changed keymap
 * or choice shows in the next result. Location names and application titles placed in a text go
 * through displayText first.
 */
#include "tour/TourPageText.hpp"

#include <algorithm>

#include "core/DisplayText.hpp"
#include "core/LinuxWords.hpp"
#include "tour/TourContent.hpp"

namespace stackyard {

std::vector<TourKeySlot> tourKeySlots(const Keymap& keymap, const std::vector<ConnectiveApp>& apps) {
    std::vector<TourKeySlot> slots;
    for (const KeyCombo combo :
         {KeyCombo::none(), KeyCombo::cmd(), KeyCombo::opt(), KeyCombo::ctrl(), KeyCombo::shift()}) {
        TourKeySlot slot{.combo = combo, .app = std::nullopt};
        // The slot is added even when the key is unbound or its id matches none of the
        // applications, so the result has five entries in this order.
        if (const auto bound = keymap.find(combo.keymapKey()); bound != keymap.end()) {
            const auto app =
                std::find_if(apps.begin(), apps.end(), [&](const ConnectiveApp& a) { return a.id == bound->second; });
            if (app != apps.end()) slot.app = *app;
        }
        slots.push_back(std::move(slot));
    }
    return slots;
}

std::string tourDemoLocationName(const std::optional<RootConfig>& createdRoot, const std::vector<RootConfig>& roots) {
    std::string name;
    if (createdRoot)
        name = createdRoot->name;
    else if (!roots.empty())
        name = roots.front().name;
    else
        return "Stackyard";
    std::string stripped = name;
    constexpr std::string_view suffix = " Projects";
    // Removes the words wherever they stand, not just at the end: "Old Projects 2" becomes "Old
    // 2". A name made of nothing but " Projects" would end up empty and is then shown whole.
    for (auto at = stripped.find(suffix); at != std::string::npos; at = stripped.find(suffix))
        stripped.erase(at, suffix.size());
    return displayText(stripped.empty() ? name : stripped);
}

TourLine tourReturnAppDetail(TourMode mode, const std::optional<ConnectiveApp>& baselineApp, bool onlySystemApps) {
    // A first run skips this line even with a baseline application; a replay or an update without
    // one falls through to the texts below.
    if (!mode.isFirstRun() && baselineApp)
        return parseTourLine("{return} opens " +
                             displayText(LinuxWords::openerCompactTitle(baselineApp->id, baselineApp->compactTitle)) +
                             " today. Keep it, or pick another app on this computer.");
    if (onlySystemApps)
        return parseTourLine(
            "No code editors found on this computer, so {return} opens projects in the file manager. Add any app now "
            "or later.");
    return parseTourLine("Pick the app you use most. These are the ones on this computer.");
}

std::string tourKeyCardNote(TourMode mode, int assignedSlots) {
    if (!mode.isFirstRun())
        return "The other keys stay as they are. Change any of this in Settings \u2192 Applications.";
    if (assignedSlots < 2)
        return "Ctrl Alt Super Shift stay free until you add apps. Change any of this in Settings \u2192 Applications.";
    return "The other keys keep their usual apps when they're installed. Change any of this in Settings \u2192 "
           "Applications.";
}

}  // namespace stackyard
