/*
 * Covers the modifier combinations that can accompany Return: their stored text, the labels shown
 * to the user, their sorting and their reading from Qt's modifier flags. Stored text uses the
 * words cmd, opt, ctrl and shift, while labels and flags follow a PC keyboard, so "cmd"
 * corresponds to the Ctrl key and "ctrl" to Super.
 */
#include <gtest/gtest.h>

#include "core/KeyCombo.hpp"

using namespace stackyard;

TEST(KeyCombo, EveryComboRoundTripsThroughItsOpenKeyText) {
    // Runs over all combinations, so a modifier that the writer or the reader forgets is caught.
    for (const auto combo : KeyCombo::all())
        EXPECT_EQ(KeyCombo::fromOpenKey(combo.keymapKey()), combo) << combo.keymapKey();
}

TEST(KeyCombo, WritingUsesTheFixedWordOrder) {
    EXPECT_EQ(KeyCombo::none().keymapKey(), "return");
    EXPECT_EQ((KeyCombo::ctrl() | KeyCombo::opt()).keymapKey(), "opt+ctrl+return");
    EXPECT_EQ((KeyCombo::shift() | KeyCombo::cmd()).keymapKey(), "cmd+shift+return");
    // Each modifier is one bit, so 15 is all four together.
    EXPECT_EQ(KeyCombo{15}.keymapKey(), "cmd+opt+ctrl+shift+return");
}

// Words may come in any order and repeat, empty parts between plus signs are skipped, and "return"
// may be left out. Case and spaces count, and one unknown word makes the whole text unreadable.
TEST(KeyCombo, ReadingTable) {
    struct Case {
        const char* text;
        std::optional<KeyCombo> combo;
    } cases[] = {
        {"cmd", KeyCombo::cmd()},
        {"cmd+return", KeyCombo::cmd()},
        {"return+cmd", KeyCombo::cmd()},
        {"cmd+cmd", KeyCombo::cmd()},
        {"return+shift+cmd", KeyCombo::cmd() | KeyCombo::shift()},
        {"cmd++return", KeyCombo::cmd()},
        {"", KeyCombo::none()},
        {"+++", KeyCombo::none()},
        {"Cmd+return", std::nullopt},
        {"cmd + return", std::nullopt},
        {"enter", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyCombo::fromOpenKey(c.text), c.combo) << c.text;
}

// Stored open keys keep the Mac's words; a person reads them as a PC keyboard labels them.
TEST(KeyCombo, StoredKeysAreShownAsPcKeyCombinations) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"return", "↵"},
        {"cmd+return", "Ctrl+↵"},
        {"opt+return", "Alt+↵"},
        {"ctrl+return", "Super+↵"},
        {"shift+return", "Shift+↵"},
        {"cmd+shift+return", "Ctrl+Shift+↵"},
        {"opt+ctrl+return", "Alt+Super+↵"},
        {"shift+ctrl+opt+cmd+return", "Ctrl+Alt+Shift+Super+↵"},  // always in this order
    };
    for (const auto& c : cases) EXPECT_EQ(KeyCombo::fromOpenKey(c.stored)->symbols(), c.shown) << c.stored;
}

TEST(KeyCombo, SortingTheSixteenCombos) {
    auto combos = KeyCombo::all();
    // Reversed first, so that a sort that does nothing cannot pass.
    std::reverse(combos.begin(), combos.end());
    sortKeyCombos(combos);
    std::vector<int> orders;
    orders.reserve(combos.size());
    for (const auto c : combos) orders.push_back(c.sortOrder());
    // The sort keys are all different, so there is exactly one right order, whatever order the
    // input had.
    EXPECT_EQ(orders, (std::vector<int>{0, 1, 2, 3, 4, 23, 25, 26, 29, 30, 32, 37, 41, 43, 44, 55}));
}

TEST(KeyCombo, ModifierFlagsMapCtrlToCommandAndSuperToControl) {
    using namespace QtModifier;
    EXPECT_EQ(keyComboFromModifierFlags(0), KeyCombo::none());
    EXPECT_EQ(keyComboFromModifierFlags(control), KeyCombo::cmd());
    EXPECT_EQ(keyComboFromModifierFlags(alt | shift), KeyCombo::opt() | KeyCombo::shift());
    // Qt sets the keypad flag for keys on the numeric pad; it is ignored, so Enter there gives the
    // same combination as Return.
    EXPECT_EQ(keyComboFromModifierFlags(meta | keypad), KeyCombo::ctrl());
    EXPECT_EQ(keyComboFromModifierFlags(shift | control | alt | meta), KeyCombo{15});
}
