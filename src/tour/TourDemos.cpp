#include "tour/TourDemos.hpp"

namespace stackyard {

std::vector<TourLadderRow> tourLadderRows(const std::vector<TourKeySlot>& slots, KeyCombo held, bool showUnassigned) {
    std::vector<TourLadderRow> rows;
    for (const auto& slot : slots) {
        if (!slot.app && !showUnassigned) continue;
        rows.push_back({.id = "slot-" + std::to_string(slot.combo.rawValue),
                        .combo = slot.combo,
                        .app = slot.app,
                        .title = slot.app ? "Open in " + slot.app->shownCompactTitle() : "Not assigned",
                        .prominent = slot.app && slot.combo == held,
                        .dimmed = !slot.app});
    }
    return rows;
}

std::vector<TourModifierCap> tourModifierCaps(KeyCombo held) {
    std::vector<TourModifierCap> caps;
    for (KeyCombo modifier : {KeyCombo::cmd(), KeyCombo::opt(), KeyCombo::ctrl(), KeyCombo::shift()})
        caps.push_back({.combo = modifier, .pressed = held.contains(modifier)});
    return caps;
}

}  // namespace stackyard
