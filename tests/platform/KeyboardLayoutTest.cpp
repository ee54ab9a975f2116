/*
 * Checks the translation between macOS and X key codes, the text a keyboard layout gives for a
 * macOS key code, and the rules that turn desktop settings into dark mode and reduced
 * transparency. The layout tests build real xkb keymaps, so they need the keymap data installed,
 * and one of them changes the process environment for a moment. The appearance tests need no
 * desktop: they call plain functions and a fake that reports to an observer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/FakeSystemAppearance.hpp"
#include "platform/MacKeyCodes.hpp"
#include "platform/XkbKeyboardLayout.hpp"

using namespace stackyard;

TEST(MacKeyCodes, TableRoundTripsAndKnowsTheNamedKeys) {
    struct Case {
        std::uint32_t mac, x;
    } cases[] = {{49, 65},   {36, 36},   {76, 104},  {53, 9},    {48, 23},  {0, 38},  {40, 45}, {6, 52},
                 {126, 111}, {125, 116}, {123, 113}, {124, 114}, {122, 67}, {55, 37}, {58, 64}, {59, 133}};
    for (const auto& c : cases) {
        EXPECT_EQ(MacKeyCodes::xKeyCode(c.mac), c.x) << c.mac;
        EXPECT_EQ(MacKeyCodes::macKeyCode(c.x), c.mac) << c.x;
    }
    std::set<std::uint32_t> xCodes;
    int known = 0;
    // The second lookup must lead back to the same code, and a failed insert means two macOS codes
    // claim one X code, which could not be reversed.
    for (std::uint32_t mac = 0; mac < 128; ++mac) {
        const auto x = MacKeyCodes::xKeyCode(mac);
        if (!x) continue;
        ++known;
        EXPECT_TRUE(xCodes.insert(*x).second) << "two macOS codes share X key code " << *x;
        EXPECT_EQ(MacKeyCodes::macKeyCode(*x), mac);
    }
    // The loop skips codes without a mapping, so only this floor notices entries lost from the
    // table.
    EXPECT_GE(known, 110);
    EXPECT_EQ(MacKeyCodes::xKeyCode(0x34), std::nullopt);  // no key has this code
    EXPECT_EQ(MacKeyCodes::macKeyCode(0), std::nullopt);
    // X key codes start at 8, so neither 0 nor 7 can be a key.
    EXPECT_EQ(MacKeyCodes::macKeyCode(7), std::nullopt);
}

TEST(XkbKeyboardLayout, NamesKeysAsTheLayoutTypesThem) {
    const auto us = XkbKeyboardLayout::fromNames("us");
    ASSERT_TRUE(us) << "xkbcommon found no keymap data (xkb-data)";
    EXPECT_EQ(us->characters(40), "k");
    EXPECT_EQ(us->characters(6), "z");
    EXPECT_EQ(us->characters(0x12), "1");
    EXPECT_EQ(us->characters(36), "");    // Return types a control character
    EXPECT_EQ(us->characters(122), "");   // F1 types nothing
    EXPECT_EQ(us->characters(0x34), "");  // no such key

    const auto german = XkbKeyboardLayout::fromNames("de");
    ASSERT_TRUE(german);
    // Codes name positions, not letters: position 6 gives z under us and y here.
    EXPECT_EQ(german->characters(6), "y");  // Z and Y swap places
    EXPECT_EQ(german->characters(0x1B), "ß");
    const auto french = XkbKeyboardLayout::fromNames("fr");
    ASSERT_TRUE(french);
    EXPECT_EQ(french->characters(0), "q");  // AZERTY

    EXPECT_EQ(XkbKeyboardLayout::fromNames("no-such-layout"), nullptr);
}

TEST(XkbKeyboardLayout, WithoutADisplayTheDefaultsApply) {
    const char* display = std::getenv("DISPLAY");
    // Copied because unsetenv may invalidate the pointer getenv returned.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    setenv("XKB_DEFAULT_LAYOUT", "de", 1);
    const auto layout = XkbKeyboardLayout::current();
    unsetenv("XKB_DEFAULT_LAYOUT");
    // Restored before the assertion, since a failing ASSERT leaves the test at once and later
    // tests would run without a display.
    if (display) setenv("DISPLAY", saved.c_str(), 1);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->characters(6), "y");
}

TEST(SystemAppearance, PortalPreferenceWinsElseWindowLightness) {
    struct Case {
        std::optional<std::uint32_t> scheme;
        double lightness;
        bool dark;
    } cases[] = {{PortalColorScheme::preferDark, 0.9, true},
                 {PortalColorScheme::preferLight, 0.1, false},
                 {PortalColorScheme::noPreference, 0.1, true},
                 {PortalColorScheme::noPreference, 0.9, false},
                 {std::nullopt, 0.2, true},
                 {std::nullopt, 0.5, false},
                 {7u, 0.1, true}};
    // An unknown scheme such as 7 falls back to lightness like no preference does, and a lightness
    // of exactly 0.5 counts as light.
    for (const auto& c : cases) EXPECT_EQ(appearanceIsDark(c.scheme, c.lightness), c.dark);
}

TEST(SystemAppearance, HighContrastAloneAsksForLessTransparency) {
    EXPECT_FALSE(reducesTransparency(std::nullopt));
    EXPECT_FALSE(reducesTransparency(PortalContrast::noPreference));
    EXPECT_TRUE(reducesTransparency(PortalContrast::high));
    EXPECT_FALSE(reducesTransparency(7u));
}

TEST(SystemAppearance, FakeTellsItsObserverOfChangesOnly) {
    FakeSystemAppearance appearance;
    std::vector<bool> seen;
    appearance.setObserver([&] { seen.push_back(appearance.isDark()); });
    appearance.setDark(false);
    appearance.setDark(true);
    appearance.setDark(true);
    appearance.setContrast(PortalContrast::high);
    appearance.setDark(false);
    // The first setDark(false) and the second setDark(true) change nothing and add no entry. The
    // middle true comes from the contrast change, when the appearance is still dark.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(appearance.isDark());
}
