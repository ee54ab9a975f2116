#pragma once
// How choosing the application of plain Return rewrites the global keymap during a tour, so
// that each choice replaces the run's previous one rather than piling up on it.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/OpenerCatalog.hpp"

namespace stackyard {

// The keymap changes of one choice, by open-key text.
struct TourKeymapEdit {
    struct Change {
        std::optional<std::string> before;  // nothing: the key was absent
        std::optional<std::string> after;   // nothing: the choice removed the key
        bool operator==(const Change&) const = default;
    };
    std::map<std::string, Change> changes;
    bool operator==(const TourKeymapEdit&) const = default;
};

struct TourKeymapChoice {
    Keymap keymap;
    TourKeymapEdit edit;  // relative to the keymap before the run's previous choice
    bool operator==(const TourKeymapChoice&) const = default;
};

// Undoes `previousEdit` where the keymap still holds what it wrote, takes every other key
// from `appID`, binds Return to it, and, in a first run with Cursor installed but unbound,
// hands Cursor the first freed single-modifier key (Command, Option, Control in that order).
TourKeymapChoice keymapChoosingReturnApp(const std::string& appID, const Keymap& keymap,
                                         const std::optional<TourKeymapEdit>& previousEdit, bool firstRun,
                                         const std::set<std::string>& installedIDs);

}  // namespace stackyard
