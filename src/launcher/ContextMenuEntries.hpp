#pragma once
// The launcher's designed context menus without a toolkit: the entries of the project menu,
// the location menu and the open-with flyout, what each entry does to the launcher state, and
// where the menu is placed inside the panel. The menu host only draws these.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/ProjectFolder.hpp"
#include "core/RootConfig.hpp"
#include "state/Overlay.hpp"
#include "theme/Geometry.hpp"
#include "theme/MenuEntry.hpp"

namespace stackyard {

class AppState;

// The project menu: open with the Return application, the open-with flyout, details, browse,
// copy path, show in the file manager, icon, rename, git, removal and the Trash.
std::vector<MenuEntry> projectMenuEntries(AppState& state, const ProjectFolder& project);
// The location menu: new project, open, browse, icon, open keys, edit and removal.
std::vector<MenuEntry> locationMenuEntries(AppState& state, const RootConfig& location);
// The flyout: the applications of the modified open keys, the unbound applications, then
// "Other application…". Entries are told apart by their position, since one application bound
// to two keys has two of them.
std::vector<MenuEntry> openWithEntries(AppState& state, const ProjectFolder& project);
// The main card's entries for a menu target; none for a location that is no longer configured.
std::vector<MenuEntry> designedMenuEntries(AppState& state, const MenuTarget& target);

// Choosing an entry: the menu closes first, so an entry that opens a sheet replaces it.
void chooseMenuEntry(AppState& state, const MenuEntry& entry);

// What a key does in a menu that takes the keys (the navigation bar's scope menu).
enum class MenuKeyCommand { none, up, down, open, back, choose, close };
// Up and Down move, Right opens a flyout, Left goes back from it, Return (or Enter) and Space
// choose, Escape goes back or closes; any other key does nothing in the menu.
MenuKeyCommand menuKeyCommand(std::uint32_t macKeyCode);

// The card and flyout together, before the UI scale, and the margin kept to the panel's edges.
struct ContextMenuPlacement {
    static constexpr double menuWidth = 456;  // 240 for the card, 216 for the flyout
    static constexpr double menuHeight = 360;
    static constexpr double margin = 12;
    static constexpr double flyoutGap = 6;
};

// A menu's rectangle moved left and up just enough to lie inside a panel of `width` × `height`
// with the margin kept, but never past the margin at the top-left: a menu taller than the
// panel's room starts at the top margin. Every menu and submenu of the panel keeps to it.
RectF keptInsidePanel(RectF rect, double width, double height);

// Where the card and the flyout lie in the panel, and how high each is shown.
struct ContextMenuLayout {
    RectF card;
    std::optional<RectF> flyout;
    bool operator==(const ContextMenuLayout&) const = default;
};

// The menu for a click at `point` in a panel of `width` × `height`, given the cards' own sizes.
// The card's corner goes to the point, moved left and up so that the card and a flyout beside
// it fit (the room kept is `menuWidth` × `menuHeight`, or the card's own height when it is
// taller), but never closer than the margin to the top-left. A card taller than the panel
// less its margins is shown that high, and its rows scroll. The flyout lies beside the card,
// its top with the card's; where the panel has no room for it there (a large interface
// scale), it is moved left over the card's end, and up, so that it stays inside the panel
// whole. Every entry of both stays where the pointer reaches it.
ContextMenuLayout placeContextMenu(MenuPoint point, double width, double height, double scale, SizeF card,
                                   std::optional<SizeF> flyout = std::nullopt);
// A control's menu (the scope menu): it hangs from the control at `point` and moves left and up
// only as far as its own card needs to lie inside the panel; the flyout lies beside it, moved
// the same way. Unlike a context menu it keeps no room for a larger menu, so a short one stays
// under its control.
ContextMenuLayout placeControlMenu(MenuPoint point, double width, double height, SizeF card,
                                   std::optional<SizeF> flyout = std::nullopt);

}  // namespace stackyard
