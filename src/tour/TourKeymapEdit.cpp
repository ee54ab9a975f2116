/*
 * Binds plain Return to a chosen application and records the difference, so that the next choice
 * can undo this one first. It works on copies and returns the new keymap and the edit together;
 * the caller passes that edit back in as previousEdit.
 */
#include "tour/TourKeymapEdit.hpp"

#include <algorithm>
#include <vector>

#include "core/KeyCombo.hpp"

namespace stackyard {

namespace {

constexpr const char* cursorID = "cursor";

// An empty optional means the key is unbound, which put() turns back into an erase.
std::optional<std::string> valueAt(const Keymap& keymap, const std::string& key) {
    const auto found = keymap.find(key);
    if (found == keymap.end()) return std::nullopt;
    return found->second;
}

void put(Keymap& keymap, const std::string& key, const std::optional<std::string>& value) {
    if (value)
        keymap[key] = *value;
    else
        keymap.erase(key);
}

// Of the freed keys, the one Cursor takes: Command, Option or Control alone, lowest sort order.
std::optional<std::string> keyForCursor(const std::vector<std::string>& freed) {
    std::optional<KeyCombo> best;
    for (KeyCombo combo : {KeyCombo::cmd(), KeyCombo::opt(), KeyCombo::ctrl()}) {
        if (std::find(freed.begin(), freed.end(), combo.keymapKey()) == freed.end()) continue;
        // On equal sort orders the earlier candidate stays.
        if (!best || combo.sortOrder() < best->sortOrder()) best = combo;
    }
    if (!best) return std::nullopt;
    return best->keymapKey();
}

}  // namespace

TourKeymapChoice keymapChoosingReturnApp(const std::string& appID, const Keymap& keymap,
                                         const std::optional<TourKeymapEdit>& previousEdit, bool firstRun,
                                         const std::set<std::string>& installedIDs) {
    // Takes back the previous choice, but just where a key still holds the value that choice gave
    // it; bindings changed since then are kept.
    Keymap base = keymap;
    if (previousEdit)
        for (const auto& [key, change] : previousEdit->changes)
            if (valueAt(base, key) == change.after) put(base, key, change.before);

    const std::string returnKey = KeyCombo::none().keymapKey();
    Keymap result = base;
    std::vector<std::string> freed;
    // Loops over base while erasing from result, so the iterators stay valid. Other keys of the
    // chosen application are released, since it moves to Return.
    for (const auto& [key, value] : base)
        if (key != returnKey && value == appID) {
            result.erase(key);
            freed.push_back(key);
        }
    result[returnKey] = appID;

    const bool cursorUnbound =
        std::none_of(result.begin(), result.end(), [](const auto& binding) { return binding.second == cursorID; });
    // On a first run, if Command opened the chosen application, that key is now free and goes to
    // Cursor, provided it is installed and has no key yet.
    if (firstRun && appID != cursorID && installedIDs.count(cursorID) && cursorUnbound)
        if (const auto key = keyForCursor(freed)) result[*key] = cursorID;

    TourKeymapEdit edit;
    std::set<std::string> keys;
    // Keys of both maps are needed: an erased key is missing from result and a new one from base.
    for (const auto& binding : base) keys.insert(binding.first);
    for (const auto& binding : result) keys.insert(binding.first);
    for (const auto& key : keys) {
        // Compared with base, not with the keymap passed in: after Return went from A to B,
        // choosing C records A to C, so a later undo leads back to A.
        const auto before = valueAt(base, key), after = valueAt(result, key);
        if (before != after) edit.changes[key] = {.before = before, .after = after};
    }
    return {.keymap = std::move(result), .edit = std::move(edit)};
}

}  // namespace stackyard
