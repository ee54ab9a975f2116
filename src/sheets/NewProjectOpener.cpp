/*
 * Decides, without a toolkit, what the opener menu's keys do, which rows it lists, how the create
 * button reads and how a list selection steps. The menu state holds only what lasts between keys,
 * whether it is open and which row is highlighted; the row count, the held row and the focus come
 * with each key. Its answer says whether the key was used and, if a row was chosen, that row's
 * index. The remaining functions work from their arguments alone.
 */
#include "sheets/NewProjectOpener.hpp"

#include <algorithm>
#include <set>

#include "core/DisplayText.hpp"
#include "state/OpenKeys.hpp"
#include "theme/HotkeyText.hpp"

namespace stackyard {

namespace {

std::optional<ConnectiveApp> appWithID(const std::vector<ConnectiveApp>& apps, const std::string& id) {
    const auto found = std::find_if(apps.begin(), apps.end(), [&](const ConnectiveApp& app) { return app.id == id; });
    if (found == apps.end()) return std::nullopt;
    // Returned as a copy, so a caller may move from it without touching the list.
    return *found;
}

std::string joined(const std::vector<std::string>& words, const std::string& separator) {
    std::string out;
    for (const auto& word : words) {
        if (!out.empty()) out += separator;
        out += word;
    }
    return out;
}

}  // namespace

// ----- Menu state -----

OpenerMenuKeyOutcome NewProjectOpenerMenuState::handleKey(Key key, bool isRepeat, const OpenerMenuKeyContext& context) {
    // Arrows repeat like first presses; any other held key only swallows its repeats.
    const bool arrow = key == Key::up || key == Key::down;
    // Repeats of a held Space pass through only while the menu is closed and the focus is
    // elsewhere, for example when spaces are being typed in a field.
    if (isRepeat && !arrow) return {.handled = key != Key::space || context.openerHasFocus || isOpen};
    if (!isOpen) return openingKey(key, context);
    switch (key) {
        case Key::escape: close(); return {.handled = true};
        case Key::up:
        case Key::down:
            if (context.rowCount > 0) highlighted = steppedRow(key == Key::down ? 1 : -1, context);
            return {.handled = true};
        case Key::space:
            if (!context.openerHasFocus) return {};
            [[fallthrough]];
        case Key::enter: {
            // A row highlighted with the arrows wins over the row of the held keys. With neither,
            // Return is swallowed and the menu stays open.
            const std::optional<int> index = highlighted ? highlighted : context.heldRow;
            if (!index) return {.handled = true};
            return {.handled = true, .chosenRow = choose(*index, context)};
        }
    }
    return {};
}

OpenerMenuKeyOutcome NewProjectOpenerMenuState::openingKey(Key key, const OpenerMenuKeyContext& context) {
    const bool opens = key == Key::down || key == Key::space;
    // When the menu cannot open, the key is reported as not handled and remains free for other
    // uses.
    if (!opens || !context.openerHasFocus || !context.canCreate || context.rowCount == 0) return {};
    open();
    return {.handled = true};
}

int NewProjectOpenerMenuState::steppedRow(int step, const OpenerMenuKeyContext& context) const {
    const int count = context.rowCount;
    const std::optional<int> start = highlighted ? highlighted : context.heldRow;
    // With no row to start from, Down enters at the first row and Up at the last. The ends do not
    // wrap: with three rows, Down on row 2 gives 3, which is clamped back to 2. The count must be
    // above 0, which handleKey checks first.
    const int next = start ? *start + step : (step > 0 ? 0 : count - 1);
    return std::clamp(next, 0, count - 1);
}

std::optional<int> NewProjectOpenerMenuState::choose(int index, const OpenerMenuKeyContext& context) {
    // Checked before closing, so an index out of range leaves the menu open and chooses nothing.
    if (index < 0 || index >= context.rowCount || !context.canCreate) return std::nullopt;
    close();
    return index;
}

// ----- Rows -----

std::string NewProjectOpener::MenuItem::id() const {
    // An app bound to two combinations has two rows, so a keyed row is named by its combination
    // and not by its app.
    if (combo) return "slot-" + combo->keymapKey();
    return "app-" + app.id;
}

std::vector<KeyCombo> openerMenuCombos(const std::map<std::string, std::string>& keymap,
                                       const std::optional<std::map<std::string, std::string>>& overrides) {
    // Keys from both maps are gathered, since a location may bind a combination that the general
    // keymap lacks.
    std::set<std::string> keys;
    insertKeys(keymap, keys);
    if (overrides) insertKeys(*overrides, keys);
    // "cmd" and "cmd+return" are one key, and get one slot.
    std::vector<KeyCombo> combos = uniqueKeyCombos({keys.begin(), keys.end()});
    sortKeyCombos(combos);
    return combos;
}

std::vector<NewProjectOpener::MenuItem> openerMenuItems(const std::optional<RootConfig>& location,
                                                        const std::map<std::string, std::string>& keymap,
                                                        const std::vector<ConnectiveApp>& apps) {
    if (!location) return {};
    std::vector<NewProjectOpener::MenuItem> items;
    // Apps that already have a keyed row, which the closing loop leaves out. With apps A and B and
    // two combinations bound to A, the rows are A, A and then B without a key.
    std::set<std::string> keyed;
    for (const KeyCombo combo : openerMenuCombos(keymap, location->openerOverrides)) {
        const std::string* opener = nullptr;
        // An exception of the location decides, even an empty one (the key opens nothing here).
        if (location->openerOverrides) opener = boundOpener(*location->openerOverrides, combo);
        // Null means the location has no entry for this combination, and only then does the keymap
        // count. An empty entry is not null, so it stays and is dropped by the next check.
        if (!opener) opener = boundOpener(keymap, combo);
        if (!opener || opener->empty()) continue;
        // A binding to an app that is not in the list gets no row.
        if (auto app = appWithID(apps, *opener)) {
            keyed.insert(app->id);
            items.push_back({.combo = combo, .app = std::move(*app)});
        }
    }
    for (const auto& app : apps)
        if (!keyed.count(app.id)) items.push_back({.combo = std::nullopt, .app = app});
    return items;
}

std::optional<int> heldMenuRow(const std::vector<NewProjectOpener::MenuItem>& items, KeyCombo held) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].combo && *items[i].combo == held) return static_cast<int>(i);
    return std::nullopt;
}

// ----- Create button -----

bool comboIsAssigned(const std::optional<ConnectiveApp>& opener, KeyCombo combo) {
    // Without modifiers the button simply creates, which needs no opener.
    return combo.isEmpty() || opener.has_value();
}

std::vector<std::string> createButtonTitle(const std::optional<ConnectiveApp>& opener, KeyCombo combo) {
    if (opener) {
        const std::string title = displayText(opener->shownCompactTitle());
        // Alternative wordings for the same button: the first names both the action and the app,
        // the others leave out one part.
        return {"Create & open in " + title, "Create in " + title, "Create & open"};
    }
    if (combo.isEmpty()) return {"Create"};
    return {"Not assigned"};
}

std::string createButtonAccessibilityLabel(const std::optional<ConnectiveApp>& opener, KeyCombo combo) {
    const std::string spoken = spokenComboName(combo);
    // Taking this case first means that the last return is reached only for an empty combination
    // and reads "Create, Return".
    if (!comboIsAssigned(opener, combo)) return "Not assigned, " + spoken;
    if (opener) return "Create and open in " + displayText(opener->shownCompactTitle()) + ", " + spoken;
    return "Create, " + spoken;
}

std::vector<std::string> spokenModifierWords(KeyCombo combo) {
    // As the key caps show them on this platform: Ctrl (⌘), Alt (⌥), Shift, Super (⌃).
    std::vector<std::string> words;
    if (combo.contains(KeyCombo::cmd())) words.emplace_back("Control");
    if (combo.contains(KeyCombo::opt())) words.emplace_back("Alt");
    if (combo.contains(KeyCombo::shift())) words.emplace_back("Shift");
    if (combo.contains(KeyCombo::ctrl())) words.emplace_back("Super");
    return words;
}

std::string spokenComboName(KeyCombo combo) {
    std::vector<std::string> words = spokenModifierWords(combo);
    // Return is part of every combination here, so an empty one is spoken as "Return" and Cmd with
    // Shift as "Control Shift Return".
    words.emplace_back("Return");
    return joined(words, " ");
}

// ----- Lists -----

std::optional<std::string> stepSelection(const std::vector<std::string>& ids, const std::optional<std::string>& current,
                                         int delta) {
    if (ids.empty()) return std::nullopt;
    const auto found = current ? std::find(ids.begin(), ids.end(), *current) : ids.end();
    // A delta of 0 checks the selection: it stays if it is still listed, and otherwise the first
    // id takes its place.
    if (delta == 0) return found != ids.end() ? *found : ids.front();
    if (found == ids.end()) return delta < 0 ? ids.back() : ids.front();
    // Only the sign of delta counts, so 5 moves one place as 1 does. In a list of three, stepping
    // forward from the last gives index 3, clamped to 2, and the selection stays.
    const auto index = static_cast<long>(found - ids.begin()) + (delta > 0 ? 1 : -1);
    return ids[static_cast<std::size_t>(std::clamp(index, 0L, static_cast<long>(ids.size()) - 1))];
}

EditLocationTemplateChoice templateStatus(const std::optional<std::string>& templateID,
                                          const std::vector<std::string>& knownTemplateIDs) {
    if (!templateID || templateID->empty()) return EditLocationTemplateChoice::empty();
    if (std::find(knownTemplateIDs.begin(), knownTemplateIDs.end(), *templateID) != knownTemplateIDs.end())
        return EditLocationTemplateChoice::templateFolder(*templateID);
    // An unknown id is kept in the result, so a template that is gone can be told apart from none
    // being set.
    return EditLocationTemplateChoice::missing(*templateID);
}

}  // namespace stackyard
