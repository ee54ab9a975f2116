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
    for (const char* text : {"Roots", "locations", "", "general "}) EXPECT_EQ(settingsTabFromRawValue(text), std::nullopt) << text;
}

TEST(SettingsTabTest, OnlyAnotherTabReplacesTheSection) {
    SettingsTabModel model;
    EXPECT_EQ(model.selected(), SettingsTab::general);
    EXPECT_FALSE(model.select(SettingsTab::general));
    EXPECT_TRUE(model.select(SettingsTab::help));
    EXPECT_FALSE(model.select(SettingsTab::help));
    EXPECT_EQ(model.selected(), SettingsTab::help);
}

}  // namespace
}  // namespace stackyard
