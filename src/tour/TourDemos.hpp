#pragma once
// What the tour's inert demonstrations show, apart from drawing them: the rows of the open-key
// card and which modifier keycaps are lit.
#include <optional>
#include <string>
#include <vector>

#include "core/ConnectiveApp.hpp"
#include "core/KeyCombo.hpp"

namespace stackyard {

struct TourKeySlot {
    KeyCombo combo;
    std::optional<ConnectiveApp> app;
    bool operator==(const TourKeySlot&) const = default;
};

// One row of the open-key card: "Open in <app>" with the key, or "Not assigned" drawn dimmed.
struct TourLadderRow {
    std::string id;  // "slot-" and the combination's raw value
    KeyCombo combo;
    std::optional<ConnectiveApp> app;
    std::string title;
    bool prominent = false;  // the slot of exactly the keys held
    bool dimmed = false;     // a slot without an application
    bool operator==(const TourLadderRow&) const = default;
};

// The card's rows, in slot order; slots without an application only when `showUnassigned`.
std::vector<TourLadderRow> tourLadderRows(const std::vector<TourKeySlot>& slots, KeyCombo held, bool showUnassigned);

struct TourModifierCap {
    KeyCombo combo;     // one modifier
    std::string glyph;  // the key's label ("Ctrl")
    std::string label;  // its full name under the label ("control")
    bool pressed = false;
    bool operator==(const TourModifierCap&) const = default;
};

// The four modifier keycaps, Ctrl, Alt, Super and Shift (the system's Command, Option, Control
// and Shift), each pressed while its modifier is held.
std::vector<TourModifierCap> tourModifierCaps(KeyCombo held);

}  // namespace stackyard
