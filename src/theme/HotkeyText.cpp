#include "theme/HotkeyText.hpp"

#include <algorithm>

#include "core/LinuxWords.hpp"
#include "core/Unicode.hpp"
#include "platform/KeyboardLayout.hpp"
#include "platform/MacKeyCodes.hpp"

namespace stackyard {

std::uint32_t carbonModifiers(std::uint32_t qtModifiers) {
    std::uint32_t mask = 0;
    if (qtModifiers & QtModifier::control) mask |= CarbonModifier::command;
    if (qtModifiers & QtModifier::alt) mask |= CarbonModifier::option;
    if (qtModifiers & QtModifier::meta) mask |= CarbonModifier::control;
    if (qtModifiers & QtModifier::shift) mask |= CarbonModifier::shift;
    return mask;
}

std::string keyName(std::uint32_t macKeyCode, const KeyboardLayout& layout) {
    switch (macKeyCode) {
        case MacKeyCodes::returnKey: return std::string(LinuxWords::returnKey);
        case MacKeyCodes::tab: return std::string(LinuxWords::tab);
        case MacKeyCodes::space: return std::string(LinuxWords::space);
        case MacKeyCodes::escape: return std::string(LinuxWords::escape);
        default: break;
    }
    const std::string typed = layout.characters(macKeyCode);
    if (!typed.empty()) return unicode::uppercased(typed);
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
        if (combo && std::find(combos.begin(), combos.end(), *combo) == combos.end()) combos.push_back(*combo);
    }
    return combos;
}

}  // namespace stackyard
