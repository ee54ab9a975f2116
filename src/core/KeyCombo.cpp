/*
 * Turns a set of four modifier bits into open-key text, display labels and a sort rank, and builds
 * such sets from text or Qt flags. Writing gives one fixed spelling per set, while reading accepts
 * several. The lookup of a bound opener relies on both: it tries the fixed spelling first, then
 * reads each stored key.
 */
#include "core/KeyCombo.hpp"

#include <algorithm>
#include <bit>

#include "core/LinuxWords.hpp"

namespace stackyard {

int KeyCombo::modifierCount() const { return std::popcount(static_cast<unsigned>(rawValue)); }

// The words come in a fixed order, so equal combos give equal text and the result can serve as a
// map key. Raw value 9 (1 + 8) gives "cmd+shift+return".
std::string KeyCombo::keymapKey() const {
    std::string out;
    if (contains(cmd())) out += "cmd+";
    if (contains(opt())) out += "opt+";
    if (contains(ctrl())) out += "ctrl+";
    if (contains(shift())) out += "shift+";
    return out + "return";
}

std::optional<KeyCombo> KeyCombo::fromOpenKey(std::string_view text) {
    KeyCombo combo;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('+', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        if (word == "cmd")
            combo = combo | cmd();
        else if (word == "opt")
            combo = combo | opt();
        else if (word == "ctrl")
            combo = combo | ctrl();
        else if (word == "shift")
            combo = combo | shift();
        else if (!word.empty() && word != "return")
            return std::nullopt;
        // After the last word this is one past the text's size, which ends the loop. Empty words
        // are passed over, so "" reads as plain Return and "cmd++shift" as two modifiers.
        start = end + 1;
    }
    return combo;
}

std::string KeyCombo::symbols() const {
    return LinuxWords::keyCombination({.command = contains(cmd()),
                                       .option = contains(opt()),
                                       .control = contains(ctrl()),
                                       .shift = contains(shift())},
                                      LinuxWords::returnKey);
}

int KeyCombo::sortOrder() const {
    switch (rawValue) {
        case 0: return 0;
        case cmdBit: return 1;
        case optBit: return 2;
        case ctrlBit: return 3;
        case shiftBit: return 4;
        // The count leads, so the groups cannot overlap: pairs rank 23 to 32, triples 37 to 44 and
        // all four 55. Command with Shift is 10 * 2 + 9 = 29.
        default: return 10 * modifierCount() + rawValue;
    }
}

std::vector<KeyCombo> KeyCombo::all() {
    std::vector<KeyCombo> out;
    for (std::uint8_t raw = 0; raw < 16; ++raw) out.push_back(KeyCombo{raw});
    return out;
}

KeyCombo keyComboFromModifierFlags(std::uint32_t qtModifiers) {
    KeyCombo combo;
    if (qtModifiers & QtModifier::control) combo = combo | KeyCombo::cmd();
    if (qtModifiers & QtModifier::alt) combo = combo | KeyCombo::opt();
    if (qtModifiers & QtModifier::meta) combo = combo | KeyCombo::ctrl();
    if (qtModifiers & QtModifier::shift) combo = combo | KeyCombo::shift();
    return combo;
}

void sortKeyCombos(std::vector<KeyCombo>& combos) {
    std::stable_sort(combos.begin(), combos.end(),
                     [](KeyCombo a, KeyCombo b) { return a.sortOrder() < b.sortOrder(); });
}

const std::string* boundOpener(const std::map<std::string, std::string>& bindings, KeyCombo combo) {
    if (const auto it = bindings.find(combo.keymapKey()); it != bindings.end()) return &it->second;
    // Runs in the map's ascending text order, so "cmd+shift" wins over "shift+cmd". A key that
    // cannot be read gives no value and equals no combo. The returned pointer refers into
    // `bindings`.
    for (const auto& [key, opener] : bindings)
        if (KeyCombo::fromOpenKey(key) == combo) return &opener;
    return nullptr;
}

}  // namespace stackyard
