// The tab bar's tabs and the chosen tab.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace stackyard
