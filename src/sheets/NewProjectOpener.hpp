#pragma once
// The rules behind the New Project sheet's create button and its opener menu: which open keys
// get a row, which application each row opens, the button's texts, the menu's state and how it
// answers the sheet keys, and the small list rules the sheets share. Nothing here reads files
// or the launcher state; the sheet hands in the configuration and the location.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ConnectiveApp.hpp"
#include "core/KeyCombo.hpp"
#include "core/RootConfig.hpp"
#include "keys/SheetKey.hpp"

namespace stackyard {

// What the sheet knows when a key reaches the opener menu.
struct OpenerMenuKeyContext {
    int rowCount = 0;
    std::optional<int> heldRow;   // the row of the keys held now, if any
    bool openerHasFocus = false;  // the opener control has the keyboard focus
    bool canCreate = false;       // a location exists and the name gives a destination
};

// How the menu answered a key: whether the key is swallowed, and the row chosen to create with.
struct OpenerMenuKeyOutcome {
    bool handled = false;
    std::optional<int> chosenRow;
    bool operator==(const OpenerMenuKeyOutcome&) const = default;
};

// The open state and arrow-key highlight of every keyboard-driven menu of the sheets.
struct NewProjectOpenerMenuState {
    using Key = SheetKey;

    bool isOpen = false;
    std::optional<int> highlighted;  // nothing: the highlight follows the held keys

    void open() { *this = {.isOpen = true}; }
    void toggle() { *this = {.isOpen = !isOpen}; }
    void close() { *this = {}; }
    void clearHighlight() { highlighted.reset(); }

    // The menu's answer to a sheet key; it may open, close or move the highlight. A chosen
    // row closes the menu.
    OpenerMenuKeyOutcome handleKey(Key key, bool isRepeat, const OpenerMenuKeyContext& context);
    // A click on row `index` of the card: chosen (and the menu closed) when it is in range and
    // the sheet can create.
    std::optional<int> choose(int index, const OpenerMenuKeyContext& context);

    bool operator==(const NewProjectOpenerMenuState&) const = default;

private:
    // A key while the menu is closed: Down or Space on the opener opens it when there is a row
    // to choose and the sheet can create.
    OpenerMenuKeyOutcome openingKey(Key key, const OpenerMenuKeyContext& context);
    // The row an arrow moves the highlight to, `step` rows on from the highlighted or held row,
    // else from the first or last row; never past either end.
    int steppedRow(int step, const OpenerMenuKeyContext& context) const;
};

// A create request is running, or one succeeded and the sheet is closing: submits are ignored.
struct NewProjectSubmitGuard {
    bool hasSubmitted = false;
    bool inFlight = false;
    bool operator==(const NewProjectSubmitGuard&) const = default;
};

struct NewProjectOptions {
    bool gitRepo = true;         // a git repository with a .gitignore
    bool touchedByUser = false;  // the person toggled gitRepo: a location change keeps it
    bool applyTemplate = true;
    bool operator==(const NewProjectOptions&) const = default;
};

namespace NewProjectOpener {

// One row of the opener menu: an open key and its application, or an application without key.
struct MenuItem {
    std::optional<KeyCombo> combo;
    ConnectiveApp app;

    // "slot-" and the combination's key-map text, or "app-" and the application's id.
    std::string id() const;
    bool operator==(const MenuItem&) const = default;
};

}  // namespace NewProjectOpener

// A location's template as the sheets show it, and a row of the template card.
struct EditLocationTemplateChoice {
    enum class Kind { templateFolder, missing, empty, openFolder };
    Kind kind = Kind::empty;
    std::string id;  // the template's id, for templateFolder and missing

    static EditLocationTemplateChoice templateFolder(std::string id) { return {Kind::templateFolder, std::move(id)}; }
    static EditLocationTemplateChoice missing(std::string id) { return {Kind::missing, std::move(id)}; }
    static EditLocationTemplateChoice empty() { return {Kind::empty, {}}; }
    static EditLocationTemplateChoice openFolder() { return {Kind::openFolder, {}}; }
    bool operator==(const EditLocationTemplateChoice&) const = default;
};

// The open keys that get a slot in the menu: every key of the key map and the location's
// exceptions that reads as a combination, each combination once, in open-key order.
std::vector<KeyCombo> openerMenuCombos(const std::map<std::string, std::string>& keymap,
                                       const std::optional<std::map<std::string, std::string>>& overrides);

// The menu's rows: each slot bound to an application (the location's exception first, an
// empty one leaving the key unassigned), then every other application without a key.
std::vector<NewProjectOpener::MenuItem> openerMenuItems(const std::optional<RootConfig>& location,
                                                        const std::map<std::string, std::string>& keymap,
                                                        const std::vector<ConnectiveApp>& apps);

// The first row whose key is the combination held; rows without a key never match.
std::optional<int> heldMenuRow(const std::vector<NewProjectOpener::MenuItem>& items, KeyCombo held);

// Plain Return always creates; any other key only when an opener is bound to it.
bool comboIsAssigned(const std::optional<ConnectiveApp>& opener, KeyCombo combo);
// The create segment's title candidates, longest first.
std::vector<std::string> createButtonTitle(const std::optional<ConnectiveApp>& opener, KeyCombo combo);
std::string createButtonAccessibilityLabel(const std::optional<ConnectiveApp>& opener, KeyCombo combo);

// The words a screen reader says for the modifiers of a combination, in the order of the key
// caps, without "Return".
std::vector<std::string> spokenModifierWords(KeyCombo combo);
// The modifiers' words and "Return", joined by spaces.
std::string spokenComboName(KeyCombo combo);

// One step through `ids` from `current` in the direction of `delta` (0 keeps or starts it).
std::optional<std::string> stepSelection(const std::vector<std::string>& ids, const std::optional<std::string>& current,
                                         int delta);

EditLocationTemplateChoice templateStatus(const std::optional<std::string>& templateID,
                                          const std::vector<std::string>& knownTemplateIDs);

}  // namespace stackyard
