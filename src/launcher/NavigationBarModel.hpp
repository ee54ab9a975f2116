#pragma once
// The navigation bar at the top of the list pane: the scope's title, its menu of scopes,
// additions and each location's own menu, the focus marks, and the scope choice itself.
#include <optional>
#include <string>
#include <vector>

#include "state/Scope.hpp"
#include "theme/MenuEntry.hpp"

namespace stackyard {

class AppState;

struct ScopeMenuItem {
    enum class Kind { scope, divider, addFolder, addLocation, manageLocation };
    Kind kind;
    std::string title;
    std::optional<Scope> scope;         // scope items
    std::optional<std::string> rootID;  // manageLocation: its entries are the location's menu
    bool operator==(const ScopeMenuItem&) const = default;
};

namespace NavigationBarModel {
// "All locations", or the scope's location by its short name ("All locations" again when no
// location has the scope's id).
std::string scopeTitle(const AppState& state);
std::vector<ScopeMenuItem> scopeMenu(const AppState& state);
// The scope menu as the panel's designed menu draws it: each "Manage" item a row that opens the
// location's menu beside it (`manageEntries`), titles and actions only.
std::vector<MenuEntry> scopeMenuEntries(AppState& state);
// The location's menu a "Manage" row of `scopeMenuEntries` opens; none for a location that is
// no longer configured.
std::vector<MenuEntry> manageEntries(AppState& state, const MenuEntry& manageRow);
// Runs a menu item: a scope choice, "Add folder…" or "Add location…" (manage items are
// submenus and do nothing here).
void activate(AppState& state, const ScopeMenuItem& item);
// A scope chosen with the mouse: the browse stack emptied, the scope set, the Locations panel
// focused and its first selectable item selected, scrolled into view.
void selectScope(AppState& state, const Scope& scope);

bool showsFocusDot(const AppState& state);   // the Projects panel has the focus
bool showsUnderline(const AppState& state);  // the Locations panel has the focus
std::string scopeAccessibilityLabel(const AppState& state);
inline constexpr std::string_view scopeAccessibilityHint =
    "Tab navigates Locations, Projects and opening targets. In Locations, use Up and Down to change scope.";
inline constexpr std::string_view favoritesTitle = "Favorites";
inline constexpr std::string_view favoritesAccessibilityLabel = "Filter Favorites";
inline constexpr std::string_view favoritesAccessibilityHint =
    "Shows only projects with their own icon in the current location and search.";
std::string favoritesAccessibilityValue(const AppState& state);
}  // namespace NavigationBarModel

}  // namespace stackyard
