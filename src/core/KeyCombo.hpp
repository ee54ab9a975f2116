#pragma once
// The modifier keys held with Return to choose an opener (an "open key"). Stored only as
// open-key text: the words "cmd", "opt", "ctrl", "shift" present, then "return", joined by "+".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stackyard {

struct KeyCombo {
    std::uint8_t rawValue = 0;

    static constexpr std::uint8_t cmdBit = 1, optBit = 2, ctrlBit = 4, shiftBit = 8;
    static KeyCombo none() { return {}; }
    static KeyCombo cmd() { return {cmdBit}; }
    static KeyCombo opt() { return {optBit}; }
    static KeyCombo ctrl() { return {ctrlBit}; }
    static KeyCombo shift() { return {shiftBit}; }

    bool contains(KeyCombo other) const { return (rawValue & other.rawValue) == other.rawValue; }
    bool isEmpty() const { return rawValue == 0; }
    int modifierCount() const;
    KeyCombo operator|(KeyCombo other) const { return {static_cast<std::uint8_t>(rawValue | other.rawValue)}; }
    KeyCombo operator&(KeyCombo other) const { return {static_cast<std::uint8_t>(rawValue & other.rawValue)}; }
    auto operator<=>(const KeyCombo&) const = default;

    // "cmd+shift+return"; plain Return is "return".
    std::string keymapKey() const;
    // Reads open-key text: words in any order, repeated or without "return"; nothing when a
    // word is not one of the five (compared exactly, no trimming or case folding).
    static std::optional<KeyCombo> fromOpenKey(std::string_view text);
    // The combination as shown: "Ctrl+Shift+↵", or "↵" alone for plain Return.
    std::string symbols() const;
    // Return, Command, Option, Control, Shift first; then pairs, triples, all four.
    int sortOrder() const;

    // Every combo from plain Return to all four modifiers, by raw value.
    static std::vector<KeyCombo> all();
};

// The modifiers held with a key press, as Qt reports them (Qt::KeyboardModifiers bits), to
// the open key they choose: Ctrl is Command, Alt is Option, Super (Meta) is Control, Shift
// is Shift; the keypad bit and everything else is ignored.
namespace QtModifier {
inline constexpr std::uint32_t shift = 0x02000000, control = 0x04000000, alt = 0x08000000, meta = 0x10000000,
                               keypad = 0x20000000;
}
KeyCombo keyComboFromModifierFlags(std::uint32_t qtModifiers);

// The opener id bound to `combo` in a dictionary of open-key texts (a keymap or a set of
// open-key exceptions): the entry under the combo's own text, else the first entry whose text
// reads as the same keys ("cmd" and "cmd+return" are one key); nothing when none is.
const std::string* boundOpener(const std::map<std::string, std::string>& bindings, KeyCombo combo);

// Stable sort by sortOrder.
void sortKeyCombos(std::vector<KeyCombo>& combos);

}  // namespace stackyard
