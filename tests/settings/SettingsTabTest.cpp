// The tab bar's tabs and the chosen tab.
#include <gtest/gtest.h>

#include "core/KeyCombo.hpp"
#include "platform/MacKeyCodes.hpp"
#include "settings/SettingsTab.hpp"

namespace stackyard {
namespace {

TEST(SettingsTabTest, TabsInOrderAndByRawValue) {
    std::vector<std::string> titles;
    for (const auto tab : allSettingsTabs) {
        titles.emplace_back(title(tab));
        EXPECT_EQ(settingsTabFromRawValue(rawValue(tab)), tab);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"General", "Applications", "Locations", "Templates", "Help"}));
    EXPECT_EQ(settingsTabFromRawValue("roots"), SettingsTab::roots);
    for (const char* text : {"Roots", "locations", "", "general "})
        EXPECT_EQ(settingsTabFromRawValue(text), std::nullopt) << text;
}

TEST(SettingsTabTest, OnlyAnotherTabReplacesTheSection) {
    SettingsTabModel model;
    EXPECT_EQ(model.selected(), SettingsTab::general);
    EXPECT_FALSE(model.select(SettingsTab::general));
    EXPECT_TRUE(model.select(SettingsTab::help));
    EXPECT_FALSE(model.select(SettingsTab::help));
    EXPECT_EQ(model.selected(), SettingsTab::help);
}

TEST(SettingsTabTest, TileGrowsOnlyForATitleThatNeedsIt) {
    struct Case {
        double titleWidth, titleHeight;
        SettingsTabTile tile;
    } const cases[] = {
        {40, 14, {84, 48}},    // a short title keeps the designed tile
        {72, 14, {84, 48}},    // exactly filling the tile with its side room
        {72.5, 14, {85, 48}},  // half a point more widens it to the next whole point
        {110, 22, {122, 48}},  // a long title at a large scale
        {200, 14, {136, 48}},  // never wider than five tiles in the window allow
        {60, 26, {84, 48}},    // symbol, gap and title just fill the tile's height
        {60, 34, {84, 56}},    // a taller title pushes the tile down, not the symbol off it
    };
    for (const auto& c : cases)
        EXPECT_EQ(settingsTabTile(c.titleWidth, c.titleHeight), c.tile) << c.titleWidth << " x " << c.titleHeight;
    // Five of the widest tiles, four gaps of 4 and insets of 12 fit the 720-point window.
    EXPECT_LE(5 * settingsTabTileMaxWidth + 4 * 4 + 2 * 12, 720);
}

TEST(SettingsTabTest, NeighbouringTabsGoRoundTheBar) {
    EXPECT_EQ(neighbouringTab(SettingsTab::general, +1), SettingsTab::applications);
    EXPECT_EQ(neighbouringTab(SettingsTab::help, +1), SettingsTab::general);
    EXPECT_EQ(neighbouringTab(SettingsTab::general, -1), SettingsTab::help);
    EXPECT_EQ(neighbouringTab(SettingsTab::roots, -1), SettingsTab::applications);
}

TEST(SettingsTabTest, WindowKeysCloseAndGoRoundTheTabs) {
    using enum SettingsWindowKey;
    using namespace MacKeyCodes;
    constexpr std::uint32_t ctrlHeld = QtModifier::control, shiftHeld = QtModifier::shift, altHeld = QtModifier::alt;
    struct Case {
        std::uint32_t key, modifiers;
        bool tabBarFocused;
        SettingsWindowKey expected;
    } const cases[] = {
        {escape, 0, false, close},
        {escape, QtModifier::keypad, false, close},
        {escape, shiftHeld, false, pass},
        {tab, ctrlHeld, false, nextTab},
        {tab, ctrlHeld | shiftHeld, false, previousTab},
        {tab, ctrlHeld, true, nextTab},
        {tab, 0, false, pass},  // Tab moves the focus
        {tab, shiftHeld, false, pass},
        {tab, ctrlHeld | altHeld, false, pass},
        {pageDown, ctrlHeld, false, nextTab},
        {pageUp, ctrlHeld, false, previousTab},
        {pageDown, 0, false, pass},  // scrolls
        {pageDown, ctrlHeld | shiftHeld, false, pass},
        {rightArrow, 0, true, nextTab},
        {leftArrow, 0, true, previousTab},
        {rightArrow, 0, false, pass},  // the theme reel's and the pickers' arrows
        {leftArrow, shiftHeld, true, pass},
        {space, 0, true, pass},  // presses the focused tab
    };
    for (const Case& c : cases) {
        RoutedKey key{.press = {.macKeyCode = c.key, .qtModifiers = c.modifiers}};
        EXPECT_EQ(settingsWindowKey(key, c.tabBarFocused), c.expected)
            << c.key << " " << std::hex << c.modifiers << " bar " << c.tabBarFocused;
    }
    RoutedKey release{.press = {.macKeyCode = escape, .isKeyUp = true}};
    EXPECT_EQ(settingsWindowKey(release, false), pass);
}

}  // namespace
}  // namespace stackyard
