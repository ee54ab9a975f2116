/*
 * Maps modifier flags from one bit layout to another, and puts a key with its modifiers into
 * words. hotkeyDisplayString unpacks a mask of the kind carbonModifiers builds and passes it, with
 * the name keyName finds, to LinuxWords for joining. uniqueKeyCombos stands apart: it parses
 * combination texts and drops the repeats. Nothing here keeps state, so a name can change with the
 * layout passed in.
 */
#include "theme/HotkeyText.hpp"

#include <algorithm>

#include "core/LinuxWords.hpp"
#include "core/Unicode.hpp"
#include "platform/KeyboardLayout.hpp"
#include "platform/MacKeyCodes.hpp"

namespace stackyard {

namespace {

// The keys that type nothing, by the label a PC keyboard prints on them (macOS virtual key
// codes, as the hot key is stored).
struct KeyLabel {
    std::uint32_t macKeyCode;
    std::string_view label;
};
// clang-format off
constexpr KeyLabel kKeyLabels[] = {
    {0x7A, "F1"},  {0x78, "F2"},  {0x63, "F3"},  {0x76, "F4"},  {0x60, "F5"},  {0x61, "F6"},  {0x62, "F7"},
    {0x64, "F8"},  {0x65, "F9"},  {0x6D, "F10"}, {0x67, "F11"}, {0x6F, "F12"}, {0x69, "F13"}, {0x6B, "F14"},
    {0x71, "F15"}, {0x6A, "F16"}, {0x40, "F17"}, {0x4F, "F18"}, {0x50, "F19"}, {0x5A, "F20"},
    {0x73, "Home"}, {0x77, "End"}, {0x74, "Page Up"}, {0x79, "Page Down"}, {0x72, "Insert"}, {0x75, "Delete"},
    {0x33, "Backspace"}, {0x7B, "\u2190"}, {0x7C, "\u2192"}, {0x7E, "\u2191"}, {0x7D, "\u2193"},
    {0x4C, "Enter"}, {0x47, "Num Lock"}, {0x6E, "Menu"}, {0x48, "Volume Up"}, {0x49, "Volume Down"}, {0x4A, "Mute"},
};
// clang-format on

}  // namespace

// Starts from an empty mask and adds one bit per recognised flag: Ctrl with Alt gives 0x100 |
// 0x800 = 0x900, and no recognised flag gives 0.
std::uint32_t carbonModifiers(std::uint32_t qtModifiers) {
    std::uint32_t mask = 0;
    if (qtModifiers & QtModifier::control) mask |= CarbonModifier::command;
    if (qtModifiers & QtModifier::alt) mask |= CarbonModifier::option;
    if (qtModifiers & QtModifier::meta) mask |= CarbonModifier::control;
    if (qtModifiers & QtModifier::shift) mask |= CarbonModifier::shift;
    return mask;
}

std::string keyName(std::uint32_t macKeyCode, const KeyboardLayout& layout) {
    // These four are answered before the layout is asked, so a blank or control character from it
    // can't end up as their name.
    switch (macKeyCode) {
        case MacKeyCodes::returnKey: return std::string(LinuxWords::returnKey);
        case MacKeyCodes::tab: return std::string(LinuxWords::tab);
        case MacKeyCodes::space: return std::string(LinuxWords::space);
        case MacKeyCodes::escape: return std::string(LinuxWords::escape);
        default: break;
    }
    const std::string typed = layout.characters(macKeyCode);
    if (!typed.empty()) return unicode::uppercased(typed);
    // Reached when the layout gave no text, so a label here never overrides a typed character.
    // Code 0x60 then ends as "F5".
    for (const KeyLabel& key : kKeyLabels)
        if (key.macKeyCode == macKeyCode) return std::string(key.label);
    return "Key" + std::to_string(macKeyCode);
}

std::string hotkeyDisplayString(std::uint32_t macKeyCode, std::uint32_t carbonMask, const KeyboardLayout& layout) {
    return LinuxWords::keyCombination({.command = (carbonMask & CarbonModifier::command) != 0,
                                       .option = (carbonMask & CarbonModifier::option) != 0,
                                       .control = (carbonMask & CarbonModifier::control) != 0,
                                       .shift = (carbonMask & CarbonModifier::shift) != 0},
                                      keyName(macKeyCode, layout));
}

std::vector<KeyCombo> uniqueKeyCombos(const std::vector<std::string>& openKeyTexts) {
    std::vector<KeyCombo> combos;
    for (const std::string& text : openKeyTexts) {
        const auto combo = KeyCombo::fromOpenKey(text);
        // Compares the parsed combinations, not the texts, so two spellings of one key meet here.
        // The linear search keeps first-seen order without a second container; its cost grows with
        // the square of the list's length.
        if (combo && std::find(combos.begin(), combos.end(), *combo) == combos.end()) combos.push_back(*combo);
    }
    return combos;
}

}  // namespace stackyard
