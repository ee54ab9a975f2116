// What the summon-shortcut and open-key captures make of each key event.
#include <gtest/gtest.h>

#include "settings/KeyCapture.hpp"

namespace stackyard {
namespace {

using Kind = KeyCaptureDecision::Kind;

constexpr std::uint32_t shift = QtModifier::shift, ctrl = QtModifier::control, alt = QtModifier::alt,
                        super = QtModifier::meta, keypad = QtModifier::keypad;
constexpr std::uint32_t altGr = 0x40000000;  // Qt's group-switch bit, what AltGr may add

// One key event in short form: `{53}` is a press with no modifiers, and a third value of true
// makes it a release.
struct Press {
    // 0 is a real key code, the A of the Shift+A row, so a key without a code is an empty optional
    // and not 0.
    std::optional<std::uint32_t> key;
    std::uint32_t modifiers = 0;
    bool up = false;
    KeyPress event() const { return {.macKeyCode = key, .qtModifiers = modifiers, .isKeyUp = up}; }
};

// The press carries Qt's modifier bits, the stored shortcut another set: Ctrl 256, Shift 512, Alt
// 2048 and Super 4096. Ctrl+Shift is thus 256 + 512 = 768, and Ctrl+Alt+Super 256 + 2048 + 4096 =
// 6400. Escape cancels whatever is held with it, while a release or a modifier key going down
// yields the default decision even with Ctrl held.
TEST(KeyCaptureTest, SummonShortcut) {
    const struct {
        const char* what;
        Press press;
        KeyCaptureDecision expected;
    } cases[] = {
        {"Alt+Space", {49, alt}, {.kind = Kind::capture, .keyCode = 49, .modifiers = 2048}},
        {"Ctrl+Shift+K", {40, ctrl | shift}, {.kind = Kind::capture, .keyCode = 40, .modifiers = 768}},
        {"Ctrl+Alt+Super+Space", {49, ctrl | alt | super}, {.kind = Kind::capture, .keyCode = 49, .modifiers = 6400}},
        {"Shift+A", {0, shift}, {.kind = Kind::capture, .keyCode = 0, .modifiers = 512}},
        {"Ctrl+Q is captured, not run", {12, ctrl}, {.kind = Kind::capture, .keyCode = 12, .modifiers = 256}},
        {"Ctrl+Return", {36, ctrl}, {.kind = Kind::capture, .keyCode = 36, .modifiers = 256}},
        {"Escape", {53}, {.kind = Kind::cancel}},
        {"Ctrl+Shift+Escape", {53, ctrl | shift}, {.kind = Kind::cancel}},
        {"plain K waits", {40}, {.kind = Kind::swallow}},
        {"plain Return waits", {36}, {.kind = Kind::swallow}},
        {"keypad bit alone is no modifier", {0x53, keypad}, {.kind = Kind::swallow}},
        {"AltGr+K is no shortcut", {40, altGr}, {.kind = Kind::swallow}},
        {"a key with no code", {std::nullopt, ctrl}, {.kind = Kind::swallow}},
        {"Shift pressed while Ctrl is held", {56, ctrl | shift}, {}},
        {"Ctrl pressed alone", {0x37, ctrl}, {}},
        {"the AltGr key itself", {0x3D, altGr}, {}},
        {"Super pressed alone", {0x3B, super}, {}},
        {"a release", {40, ctrl, true}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto decision = decideHotkeyCapture(c.press.event());
        // The whole decision is compared, so a swallowed or cancelled press must also leave the
        // key code and modifiers at their defaults.
        EXPECT_EQ(decision, c.expected);
        // Capture, cancel and swallow all keep the event from going further; only pass lets it
        // through.
        EXPECT_EQ(decision.consumes(), c.expected.kind != Kind::pass);
    }
}

// Here the key is fixed and only its modifiers are recorded, so plain Return is a capture where
// the summon shortcut would wait. Keypad Enter (76) counts as Return (36), and its keypad bit is
// dropped: with Alt it gives just opt(). The combo names are not the PC's key names, as Super
// gives ctrl().
TEST(KeyCaptureTest, OpenKey) {
    const struct {
        const char* what;
        Press press;
        KeyCaptureDecision expected;
    } cases[] = {
        {"Ctrl+Shift+Return", {36, ctrl | shift}, {.kind = Kind::capture, .combo = {9}}},
        {"keypad Enter with Alt", {76, alt | keypad}, {.kind = Kind::capture, .combo = KeyCombo::opt()}},
        {"Super+Return", {36, super}, {.kind = Kind::capture, .combo = KeyCombo::ctrl()}},
        {"plain Return", {36}, {.kind = Kind::capture, .combo = KeyCombo::none()}},
        {"Escape", {53, ctrl}, {.kind = Kind::cancel}},
        {"a letter", {0, ctrl}, {.kind = Kind::swallow}},
        {"Tab", {48}, {.kind = Kind::swallow}},
        {"Space", {49, ctrl}, {.kind = Kind::swallow}},
        {"an arrow", {123}, {.kind = Kind::swallow}},
        {"Ctrl+Q is swallowed, not run", {12, ctrl}, {.kind = Kind::swallow}},
        {"Shift pressed alone", {56, shift}, {}},
        {"Return released", {36, ctrl, true}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decideOpenKeyCapture(c.press.event()), c.expected);
    }
}

}  // namespace
}  // namespace stackyard
