// The key captures of the settings window and the texts they make: the input's first bytes are
// a key press (key code, held modifiers, flags), the rest is what the keyboard layout says the
// key types and, on its own, open-key text as stored. Decisions follow their rules whatever
// the press; open-key text reads back to the same keys; the shown combination is UTF-8 whenever
// the layout's text is, and shown as display text it stays bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/DisplayText.hpp"
#include "core/KeyCombo.hpp"
#include "core/Unicode.hpp"
#include "platform/FakeKeyboardLayout.hpp"
#include "platform/MacKeyCodes.hpp"
#include "settings/KeyCapture.hpp"
#include "theme/HotkeyText.hpp"

using namespace stackyard;

namespace {

void checkHotkeyDecision(const KeyPress& press) {
    using Kind = KeyCaptureDecision::Kind;
    const auto decision = decideHotkeyCapture(press);
    const bool passes = press.isKeyUp || (press.macKeyCode && isModifierKey(*press.macKeyCode));
    if ((decision.kind == Kind::pass) != passes) std::abort();
    if (!passes && (decision.kind == Kind::cancel) != (press.macKeyCode == MacKeyCodes::escape)) std::abort();
    if (decision.kind == Kind::capture &&
        (decision.modifiers == 0 || decision.modifiers != carbonModifiers(press.qtModifiers) ||
         decision.keyCode != press.macKeyCode))
        std::abort();
}

void checkOpenKeyDecision(const KeyPress& press) {
    using Kind = KeyCaptureDecision::Kind;
    const auto decision = decideOpenKeyCapture(press);
    if (decision.kind != Kind::capture) return;
    if (press.macKeyCode != MacKeyCodes::returnKey && press.macKeyCode != MacKeyCodes::keypadEnter) std::abort();
    if (decision.combo != keyComboFromModifierFlags(press.qtModifiers)) std::abort();
}

void checkOpenKeyText(std::string_view text) {
    const auto combo = KeyCombo::fromOpenKey(text);
    if (!combo) return;
    const std::string stored = combo->keymapKey();
    if (!stored.ends_with("return") || KeyCombo::fromOpenKey(stored) != combo) std::abort();
    if (combo->symbols().empty()) std::abort();
    if (uniqueKeyCombos({std::string(text), stored}).size() != 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkOpenKeyText(input);
    if (size < 7) return 0;
    std::uint16_t code = 0;
    std::uint32_t modifiers = 0;
    std::memcpy(&code, data, sizeof code);
    std::memcpy(&modifiers, data + 2, sizeof modifiers);
    const std::uint8_t flags = data[6];
    const KeyPress press{.macKeyCode = (flags & 1) ? std::nullopt : std::optional<std::uint32_t>(code % 256),
                         .qtModifiers = modifiers,
                         .isKeyUp = (flags & 2) != 0,
                         .isAutoRepeat = (flags & 4) != 0};
    checkHotkeyDecision(press);
    checkOpenKeyDecision(press);

    FakeKeyboardLayout layout;
    const std::string typed(input.substr(7));
    layout.keys[code % 256] = typed;
    const std::string shown = hotkeyDisplayString(code % 256, carbonModifiers(modifiers), layout);
    if (shown.empty()) std::abort();
    if (unicode::isValidUtf8(typed) && !unicode::isValidUtf8(shown)) std::abort();
    const std::string bounded = displayText(shown);
    if (unicode::characterCount(bounded) > 123 || !unicode::isValidUtf8(bounded)) std::abort();
    return 0;
}
