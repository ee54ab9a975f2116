/*
 * Derives the navigation bar's texts and menus from the AppState and writes the chosen scope back
 * to it. The scope menu is built in two stages: scopeMenu lists plain items from the configured
 * locations, and scopeMenuEntries turns them into drawable entries whose actions call activate. A
 * "Manage" entry has no action; its id carries the location's id, which manageEntries reads back
 * to build the submenu. Nothing is cached, so a list reflects the configuration at the time of its
 * call.
 */
#include "launcher/NavigationBarModel.hpp"

#include "core/DisplayText.hpp"
#include "launcher/ContextMenuEntries.hpp"
#include "state/AppState.hpp"

namespace stackyard {

namespace {
constexpr std::string_view allLocations = "All locations";
constexpr std::string_view managePrefix = "manage-";

// The platform menu showed none of the entries' marks: the scope menu keeps to titles.
MenuEntry titleOnly(MenuEntry entry) {
    // Only these marks are cleared; the id, title and action pass through unchanged, so the entry
    // still works as it did.
    entry.badge.reset();
    entry.symbol.reset();
    entry.chip.reset();
    entry.trailingDotColorID.reset();
    entry.chevron = false;
    entry.prominent = false;
    return entry;
}
}  // namespace

std::string NavigationBarModel::scopeTitle(const AppState& state) {
    // A scope without a location and a scope whose location has gone both end at the fallback
    // below, so the title is never empty for want of a match.
    if (const auto location = state.root(state.scope().rootID)) return displayText(location->displayName());
    return std::string(allLocations);
}

std::vector<ScopeMenuItem> NavigationBarModel::scopeMenu(const AppState& state) {
    using Kind = ScopeMenuItem::Kind;
    const auto& roots = state.config().roots;
    std::vector<ScopeMenuItem> items;
    // Each name is made display text once, for its entry and its "Manage" entry alike.
    std::vector<std::string> names;
    // names runs parallel to roots: index i means the same location in both loops below, so
    // neither list may be filtered or reordered alone.
    names.reserve(roots.size());
    for (const auto& location : roots) names.push_back(displayText(location.displayName()));
    // With two locations the result has eight items: "All locations", the two scopes, the divider,
    // the two additions and the two "Manage" items. With none, four remain.
    items.push_back({.kind = Kind::scope, .title = std::string(allLocations), .scope = Scope::all()});
    for (std::size_t i = 0; i < roots.size(); ++i)
        items.push_back({.kind = Kind::scope, .title = names[i], .scope = Scope::root(roots[i].id)});
    items.push_back({.kind = Kind::divider});
    items.push_back({.kind = Kind::addFolder, .title = "Add folder…"});
    items.push_back({.kind = Kind::addLocation, .title = "Add location…"});
    for (std::size_t i = 0; i < roots.size(); ++i)
        items.push_back({.kind = Kind::manageLocation, .title = "Manage " + names[i], .rootID = roots[i].id});
    return items;
}

std::vector<MenuEntry> NavigationBarModel::scopeMenuEntries(AppState& state) {
    using Kind = ScopeMenuItem::Kind;
    // The actions outlive this call, so they hold the state by pointer and a copy of their item;
    // the list they come from is a temporary that ends with the loop. The state itself must
    // outlive the entries.
    AppState* s = &state;
    std::vector<MenuEntry> entries;
    for (const ScopeMenuItem& item : scopeMenu(state)) {
        switch (item.kind) {
            case Kind::divider:
                // The number is the count of entries so far, which keeps separator ids distinct:
                // with two locations the divider follows three entries and becomes "sep-3".
                entries.push_back({.id = "sep-" + std::to_string(entries.size()), .kind = MenuEntry::Kind::separator});
                break;
            case Kind::manageLocation:
                // This id format is a contract with manageEntries, which strips the same prefix to
                // find the location again.
                entries.push_back({.id = std::string(managePrefix) + item.rootID.value_or(""),
                                   .kind = MenuEntry::Kind::openWithFlyout,
                                   .title = displayText(item.title, TextUse::menuRow),
                                   .chevron = true});
                break;
            case Kind::scope:
                // "All locations" has no location id, so its entry id is the bare "scope-".
                entries.push_back({.id = "scope-" + (item.scope && item.scope->rootID ? *item.scope->rootID : ""),
                                   .title = displayText(item.title, TextUse::menuRow),
                                   .run = [s, item] { activate(*s, item); }});
                break;
            case Kind::addFolder:
            case Kind::addLocation:
                entries.push_back({.id = item.kind == Kind::addFolder ? "add-folder" : "add-location",
                                   .title = item.title,
                                   .run = [s, item] { activate(*s, item); }});
                break;
        }
    }
    return entries;
}

std::vector<MenuEntry> NavigationBarModel::manageEntries(AppState& state, const MenuEntry& manageRow) {
    // Entries of other kinds are turned away here, before the rest of their id could be taken for
    // a location's.
    if (!manageRow.id.starts_with(managePrefix)) return {};
    // The location is looked up afresh, because it may have been removed since the menu was built.
    const auto location = state.root(manageRow.id.substr(managePrefix.size()));
    if (!location) return {};
    std::vector<MenuEntry> entries;
    for (MenuEntry& entry : locationMenuEntries(state, *location)) entries.push_back(titleOnly(std::move(entry)));
    return entries;
}

void NavigationBarModel::activate(AppState& state, const ScopeMenuItem& item) {
    switch (item.kind) {
        case ScopeMenuItem::Kind::scope:
            if (item.scope) selectScope(state, *item.scope);
            break;
        case ScopeMenuItem::Kind::addFolder: state.chooseIndividualFolder(); break;
        case ScopeMenuItem::Kind::addLocation: state.setOverlay(Overlay{Overlay::EditRoot{}}); break;
        case ScopeMenuItem::Kind::divider:
        case ScopeMenuItem::Kind::manageLocation: break;
    }
}

// The order matters: the first selectable item is asked for last, when the emptied browse stack
// and the new scope are already in place. Asked earlier, it could name an item of the old list.
void NavigationBarModel::selectScope(AppState& state, const Scope& scope) {
    state.setBrowseStack({});
    state.setScope(scope);
    state.setFocusedPanel(FocusPanel::roots);
    state.setScrollSelectionIntoView(true);
    state.setSelectionID(state.firstSelectableItemID());
}

bool NavigationBarModel::showsFocusDot(const AppState& state) { return state.focusedPanel() == FocusPanel::projects; }
bool NavigationBarModel::showsUnderline(const AppState& state) { return state.focusedPanel() == FocusPanel::roots; }

std::string NavigationBarModel::scopeAccessibilityLabel(const AppState& state) {
    return "Locations, " + scopeTitle(state);
}

std::string NavigationBarModel::favoritesAccessibilityValue(const AppState& state) {
    return state.favoritesOnly() ? "On" : "Off";
}

}  // namespace stackyard
