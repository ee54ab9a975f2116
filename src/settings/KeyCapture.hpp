#pragma once
// What the two key captures of the settings window make of one key event: the summon
// shortcut capture (any key with at least one modifier) and the open-key capture (Return or
// the keypad's Enter with the modifiers held). A capture on screen is the topmost handler on
// the app's key router, so it sees every key of every window before their shortcuts do: the
// app's own shortcuts (Ctrl+Q, Ctrl+W) are captured instead of run.
#include <cstdint>
#include <optional>

#include <functional>

#include "core/KeyCombo.hpp"
#include "keys/KeyHandler.hpp"
#include "platform/KeyPress.hpp"

namespace stackyard {

struct KeyCaptureDecision {
    enum class Kind {
        pass,     // not a key press for the capture: a release, or a modifier key on its own
        swallow,  // consumed, and the capture keeps waiting
        cancel,   // Escape: consumed, the capture ends without a change
        capture,  // consumed, the capture reports the key
    };
    Kind kind = Kind::pass;
    std::uint32_t keyCode = 0;    // summon capture: the macOS virtual key code
    std::uint32_t modifiers = 0;  // summon capture: the Carbon modifier mask
    KeyCombo combo;               // open-key capture

    bool consumes() const { return kind != Kind::pass; }
    bool operator==(const KeyCaptureDecision&) const = default;
};

// Whether a macOS key code is a modifier key (Ctrl, Shift, Caps Lock, Alt, AltGr, Super, Fn):
// pressing one alone is part of a combination still being held, never a key of its own.
bool isModifierKey(std::uint32_t macKeyCode);

// Escape (whatever is held) cancels; a key with Ctrl, Alt, Super or Shift is captured with
// their Carbon mask; a key without them, or one the key-code table has no code for, is
// swallowed. AltGr adds no modifier, so AltGr+K alone is no shortcut.
KeyCaptureDecision decideHotkeyCapture(const KeyPress& press);

// Escape cancels; Return and the keypad's Enter are captured with the open key of the
// modifiers held (plain Return when none); every other key is swallowed.
KeyCaptureDecision decideOpenKeyCapture(const KeyPress& press);

// A capture's handler: every key it decides to take is consumed, in any window; a key pressed
// once (not its repeats) that cancels or is captured is reported.
class KeyCaptureHandler : public KeyHandler {
public:
    using Decide = KeyCaptureDecision (*)(const KeyPress&);
    using Report = std::function<void(const KeyCaptureDecision&)>;

    KeyCaptureHandler(Decide decide, Report report) : decide_(decide), report_(std::move(report)) {}
    KeyAnswer handleKey(const RoutedKey& key) override;

private:
    Decide decide_;
    Report report_;
};

}  // namespace stackyard
