/*
 * Turns key slots and the held combination into plain row and keycap values, computed afresh on
 * each call with no state kept.
 */
#include "tour/TourDemos.hpp"

#include "core/DisplayText.hpp"
#include "core/LinuxWords.hpp"

namespace stackyard {

std::vector<TourLadderRow> tourLadderRows(const std::vector<TourKeySlot>& slots, KeyCombo held, bool showUnassigned) {
    std::vector<TourLadderRow> rows;
    for (const auto& slot : slots) {
        if (!slot.app && !showUnassigned) continue;
        // A row is prominent on an exact match: holding Ctrl and Shift marks the slot for both
        // together, not the one for Ctrl alone. A slot without an application is dimmed and never
        // prominent.
        rows.push_back({.id = "slot-" + std::to_string(slot.combo.rawValue),
                        .combo = slot.combo,
                        .app = slot.app,
                        .title = slot.app ? "Open in " + displayText(slot.app->shownCompactTitle()) : "Not assigned",
                        .prominent = slot.app && slot.combo == held,
                        .dimmed = !slot.app});
    }
    return rows;
}

std::vector<TourModifierCap> tourModifierCaps(KeyCombo held) {
    struct Key {
        KeyCombo combo;
        std::string_view glyph, label;
    };
    // The order here is the order of the returned caps. Stored Command pairs with the Ctrl label
    // and stored Control with Super.
    const Key keys[] = {{KeyCombo::cmd(), LinuxWords::ctrl, LinuxWords::ctrlName},
                        {KeyCombo::opt(), LinuxWords::alt, LinuxWords::altName},
                        {KeyCombo::ctrl(), LinuxWords::super, LinuxWords::superName},
                        {KeyCombo::shift(), LinuxWords::shift, LinuxWords::shiftName}};
    std::vector<TourModifierCap> caps;
    // Tests containment, not equality, so holding Ctrl and Shift presses two caps.
    for (const Key& key : keys)
        caps.push_back({.combo = key.combo,
                        .glyph = std::string(key.glyph),
                        .label = std::string(key.label),
                        .pressed = held.contains(key.combo)});
    return caps;
}

}  // namespace stackyard
