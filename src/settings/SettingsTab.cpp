/*
 * Holds the rules of the tab bar as plain functions that touch no widget. The window hands a key
 * to settingsWindowKey, turns the answer into a step for neighbouringTab, and passes the resulting
 * tab to SettingsTabModel::select. The texts of a tab come from one constant table; the model's
 * chosen tab is the only state that changes.
 */
#include "settings/SettingsTab.hpp"

#include <algorithm>
#include <cmath>

namespace stackyard {

namespace {

struct TabText {
    SettingsTab tab;
    std::string_view raw, title, symbol;
};

// Indexed by the enum's value in textOf, so the rows must stand in the order of SettingsTab.
constexpr TabText kTabs[] = {
    {SettingsTab::general, "general", "General", "gearshape"},
    {SettingsTab::applications, "applications", "Applications", "square.grid.2x2"},
    {SettingsTab::roots, "roots", "Locations", "folder"},
    {SettingsTab::templates, "templates", "Templates", "doc.on.doc"},
    {SettingsTab::help, "help", "Help", "questionmark.circle"},
};

const TabText& textOf(SettingsTab tab) { return kTabs[static_cast<int>(tab)]; }

}  // namespace

std::string_view rawValue(SettingsTab tab) { return textOf(tab).raw; }
std::string_view title(SettingsTab tab) { return textOf(tab).title; }
std::string_view symbolName(SettingsTab tab) { return textOf(tab).symbol; }

std::optional<SettingsTab> settingsTabFromRawValue(std::string_view text) {
    for (const auto& entry : kTabs)
        if (entry.raw == text) return entry.tab;
    return std::nullopt;
}

// A title 80 wide and 14 high gives 92 × 48; one 130 × 30 gives 136 × 52, as only the width has an
// upper limit.
SettingsTabTile settingsTabTile(double titleWidth, double titleHeight) {
    constexpr double sideRoom = 6, symbolAndGap = 15 + 3, verticalRoom = 2;
    const double width =
        std::clamp(std::ceil(titleWidth + 2 * sideRoom), settingsTabTileWidth, settingsTabTileMaxWidth);
    const double height = std::max(settingsTabTileHeight, std::ceil(symbolAndGap + titleHeight + 2 * verticalRoom));
    return {width, height};
}

SettingsTab neighbouringTab(SettingsTab tab, int step) {
    const int count = static_cast<int>(allSettingsTabs.size());
    // The remainder of a negative number is negative or zero in C++, hence the added count: from
    // General (0) a step of -1 gives -1, then 4, Help.
    const int index = ((static_cast<int>(tab) + step) % count + count) % count;
    return allSettingsTabs[static_cast<std::size_t>(index)];
}

SettingsWindowKey settingsWindowKey(const RoutedKey& key, bool tabBarFocused) {
    if (key.isRelease() || !key.press.macKeyCode) return SettingsWindowKey::pass;
    // Without the keypad flag, an arrow key that carries it still counts as unmodified.
    const std::uint32_t modifiers = key.press.qtModifiers & ~QtModifier::keypad;
    const bool shift = modifiers & QtModifier::shift;
    // Shift is left out here because Tab uses it for direction; the page keys refuse it
    // themselves.
    const bool ctrlOnly = (modifiers & ~QtModifier::shift) == QtModifier::control;
    switch (*key.press.macKeyCode) {
        case MacKeyCodes::escape: return modifiers == 0 ? SettingsWindowKey::close : SettingsWindowKey::pass;
        case MacKeyCodes::tab:
            if (!ctrlOnly) return SettingsWindowKey::pass;
            return shift ? SettingsWindowKey::previousTab : SettingsWindowKey::nextTab;
        case MacKeyCodes::pageDown:
        case MacKeyCodes::pageUp:
            if (!ctrlOnly || shift) return SettingsWindowKey::pass;
            return key.is(MacKeyCodes::pageDown) ? SettingsWindowKey::nextTab : SettingsWindowKey::previousTab;
        case MacKeyCodes::leftArrow:
        case MacKeyCodes::rightArrow:
            if (!tabBarFocused || modifiers != 0) return SettingsWindowKey::pass;
            return key.is(MacKeyCodes::rightArrow) ? SettingsWindowKey::nextTab : SettingsWindowKey::previousTab;
        default: return SettingsWindowKey::pass;
    }
}

bool SettingsTabModel::select(SettingsTab tab) {
    if (tab == selected_) return false;
    // Set before the caller hears true, since SettingsWindow::makeSection reads the new choice
    // from selected().
    selected_ = tab;
    return true;
}

}  // namespace stackyard
