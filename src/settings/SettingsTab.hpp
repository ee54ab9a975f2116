#pragma once
// The five tabs of the settings window, in the order of the bar, and which one is chosen.
#include <array>
#include <optional>
#include <string_view>

#include "keys/RoutedKey.hpp"

namespace stackyard {

enum class SettingsTab { general, applications, roots, templates, help };

inline constexpr std::array<SettingsTab, 5> allSettingsTabs{
    SettingsTab::general, SettingsTab::applications, SettingsTab::roots, SettingsTab::templates, SettingsTab::help};

std::string_view rawValue(SettingsTab tab);
// The tab whose raw value is exactly `text` (case matters); none for any other text.
std::optional<SettingsTab> settingsTabFromRawValue(std::string_view text);
std::string_view title(SettingsTab tab);
// The symbol drawn over the title (a name of the symbol table).
std::string_view symbolName(SettingsTab tab);

// The tab `step` places after `tab` on the bar (before it for a negative step), round the bar:
// after Help comes General again.
SettingsTab neighbouringTab(SettingsTab tab, int step);

// What a key of the settings window does before its focused control sees it. Escape alone
// closes the window. Ctrl+Tab and Ctrl+PgDown choose the next tab, Ctrl+Shift+Tab and Ctrl+PgUp
// the one before, wherever the focus is; Left and Right do the same while a tab of the bar has
// the focus. Releases pass. (A sheet over the window has its keys delivered to it before they
// come here, so the window under a sheet is never changed.)
enum class SettingsWindowKey { pass, close, nextTab, previousTab };
SettingsWindowKey settingsWindowKey(const RoutedKey& key, bool tabBarFocused);

// The tile of one tab on the bar: 84 × 48, widened (and made taller) only as much as the
// tab's title in its scaled font needs, with a little room on either side. Five tiles, their
// spacing and the bar's insets fill at most the 720-point window, so a tile is never wider
// than 136; a title that would still not fit is cut short there.
struct SettingsTabTile {
    double width = 0;
    double height = 0;
    bool operator==(const SettingsTabTile&) const = default;
};
inline constexpr double settingsTabTileWidth = 84, settingsTabTileHeight = 48, settingsTabTileMaxWidth = 136;
// `titleWidth` and `titleHeight` are the measured title; the symbol and gap over it are fixed.
SettingsTabTile settingsTabTile(double titleWidth, double titleHeight);

// The chosen tab of one settings view. It starts at General and is never stored; a section is
// made afresh only when another tab is chosen, so choosing the tab on show keeps the
// section's uncommitted state (a capture under way, typed text).
class SettingsTabModel {
public:
    SettingsTab selected() const { return selected_; }
    // Whether the shown section must be replaced.
    bool select(SettingsTab tab);

private:
    SettingsTab selected_ = SettingsTab::general;
};

}  // namespace stackyard
