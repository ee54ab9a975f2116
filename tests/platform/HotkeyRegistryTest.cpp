// Which hot key an X key event is, and one action per press however long the key is held.
#include <gtest/gtest.h>

#include "platform/HotkeyRegistry.hpp"
#include "platform/MacKeyCodes.hpp"

namespace stackyard {
namespace {

constexpr HotkeyID summon{fourCharCode("STKY"), 1};
constexpr HotkeyID escape{fourCharCode("STKE"), 1};
constexpr std::uint32_t spaceX = 65, escapeX = 9;

TEST(HotkeyModifiers, CarbonMasksMapToTheServersBits) {
    const XModifierBits usual;
    const XModifierBits moved{.alt = 1u << 5, .super = 1u << 7, .numLock = 1u << 3};
    struct Case {
        std::uint32_t carbon;
        XModifierBits bits;
        std::uint16_t x;
    };
    const Case cases[] = {
        {0, usual, 0},
        {0x800, usual, 1u << 3},       // Option is Alt (Mod1)
        {0x800, moved, 1u << 5},       // wherever the server puts Alt
        {0x100, usual, xControlMask},  // Command is Ctrl
        {0x1000, usual, 1u << 6},      // Control is Super (Mod4)
        {0x1000, moved, 1u << 7},
        {0x200 | 0x100, usual, xShiftMask | xControlMask},
        {0x100 | 0x200 | 0x800 | 0x1000, usual, xShiftMask | xControlMask | (1u << 3) | (1u << 6)},
        {0x4000, usual, 0},  // bits that name no modifier are ignored
    };
    for (const Case& c : cases) EXPECT_EQ(xModifierMask(c.carbon, c.bits), c.x) << c.carbon;
}

TEST(HotkeyRegistry, APressIsItsHotKeyWhateverLockAndNumLockSay) {
    const XModifierBits bits;
    const std::uint16_t alt = bits.alt;
    struct Case {
        std::uint32_t key;
        std::uint16_t state;
        std::optional<HotkeyID> fires;
    };
    const Case cases[] = {
        {spaceX, alt, summon},
        {spaceX, static_cast<std::uint16_t>(alt | xLockMask), summon},
        {spaceX, static_cast<std::uint16_t>(alt | bits.numLock), summon},
        {spaceX, static_cast<std::uint16_t>(alt | xLockMask | bits.numLock | 0x100 /* button 1 */), summon},
        {spaceX, 0, std::nullopt},                                             // Space alone
        {spaceX, static_cast<std::uint16_t>(alt | xShiftMask), std::nullopt},  // an extra modifier
        {escapeX, 0, escape},
        {escapeX, alt, std::nullopt},
        {66, alt, std::nullopt},
    };
    for (const Case& c : cases) {
        HotkeyRegistry registry;
        registry.set(summon, {.xKeyCode = spaceX, .xModifiers = alt});
        registry.set(escape, {.xKeyCode = escapeX, .xModifiers = 0});
        EXPECT_EQ(registry.press(c.key, c.state, 100, bits), c.fires) << c.key << " " << c.state;
    }
}

TEST(HotkeyRegistry, AHeldKeyActsOncePerPress) {
    const XModifierBits bits;
    HotkeyRegistry registry;
    registry.set(summon, {.xKeyCode = spaceX, .xModifiers = bits.alt});
    // Detectable repeat: presses without releases until the key comes up.
    EXPECT_EQ(registry.press(spaceX, bits.alt, 10, bits), summon);
    EXPECT_EQ(registry.press(spaceX, bits.alt, 40, bits), std::nullopt);
    EXPECT_EQ(registry.press(spaceX, bits.alt, 70, bits), std::nullopt);
    registry.release(spaceX, 90);
    // Plain repeat: a release and a press at one time are still the same press.
    EXPECT_EQ(registry.press(spaceX, bits.alt, 200, bits), summon);
    registry.release(spaceX, 230);
    EXPECT_EQ(registry.press(spaceX, bits.alt, 230, bits), std::nullopt);
    registry.release(spaceX, 260);
    // Letting Alt go first does not matter: the key's release ends the press.
    EXPECT_EQ(registry.press(spaceX, bits.alt, 400, bits), summon);
}

TEST(HotkeyRegistry, SettingAnIdAgainReplacesItsKey) {
    const XModifierBits bits;
    HotkeyRegistry registry;
    registry.set(summon, {.xKeyCode = spaceX, .xModifiers = bits.alt});
    registry.set(summon, {.xKeyCode = 38, .xModifiers = xControlMask});
    EXPECT_EQ(registry.ids().size(), 1u);
    EXPECT_EQ(registry.press(spaceX, bits.alt, 1, bits), std::nullopt);
    EXPECT_EQ(registry.press(38, xControlMask, 2, bits), summon);
    registry.remove(summon);
    EXPECT_TRUE(registry.ids().empty());
    EXPECT_EQ(registry.press(38, xControlMask, 3, bits), std::nullopt);
}

}  // namespace
}  // namespace stackyard
