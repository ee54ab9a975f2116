/*
 * Decides what a waiting capture does with one key event and passes the outcome on. Two rules
 * without state, one per kind of capture, turn a key press into a decision; the handler runs the
 * rule it was given, tells the router whether the key was consumed, and calls its report for a
 * cancel or a capture.
 */
#include "settings/KeyCapture.hpp"

#include "platform/MacKeyCodes.hpp"
#include "theme/HotkeyText.hpp"

namespace stackyard {

namespace {

// Right Command, Command, Shift, Caps Lock, Option, Control, right Shift, right Option (the
// AltGr key), right Control, Fn.
constexpr std::uint32_t kFirstModifierKey = 0x36, kLastModifierKey = 0x3F;

// Releases and modifier keys pass; everything else goes to the capture.
bool passes(const KeyPress& press) { return press.isKeyUp || (press.macKeyCode && isModifierKey(*press.macKeyCode)); }

}  // namespace

bool isModifierKey(std::uint32_t macKeyCode) {
    return macKeyCode >= kFirstModifierKey && macKeyCode <= kLastModifierKey;
}

KeyCaptureDecision decideHotkeyCapture(const KeyPress& press) {
    using Kind = KeyCaptureDecision::Kind;
    if (passes(press)) return {};
    // Tested before the modifiers, so Ctrl+Escape cancels and cannot become a shortcut. A press
    // without a key code compares unequal here and is swallowed below.
    if (press.macKeyCode == MacKeyCodes::escape) return {.kind = Kind::cancel};
    const std::uint32_t mask = carbonModifiers(press.qtModifiers);
    if (!press.macKeyCode || mask == 0) return {.kind = Kind::swallow};
    return {.kind = Kind::capture, .keyCode = *press.macKeyCode, .modifiers = mask};
}

KeyCaptureDecision decideOpenKeyCapture(const KeyPress& press) {
    using Kind = KeyCaptureDecision::Kind;
    if (passes(press)) return {};
    if (press.macKeyCode == MacKeyCodes::escape) return {.kind = Kind::cancel};
    // An empty key code differs from both constants, so an unknown key is swallowed too.
    if (press.macKeyCode != MacKeyCodes::returnKey && press.macKeyCode != MacKeyCodes::keypadEnter)
        return {.kind = Kind::swallow};
    return {.kind = Kind::capture, .combo = keyComboFromModifierFlags(press.qtModifiers)};
}

KeyAnswer KeyCaptureHandler::handleKey(const RoutedKey& key) {
    const KeyCaptureDecision decision = decide_(key.press);
    if (!decision.consumes()) return KeyAnswer::pass;
    // A repeat is still answered as handled, so holding the key neither reports twice nor leaks to
    // the handlers beneath.
    if (!key.isRepeat() && decision.kind != KeyCaptureDecision::Kind::swallow && report_) report_(decision);
    return KeyAnswer::handled;
}

}  // namespace stackyard
