/*
 * Turns launcher state into plain lists of menu entries, and a point and card sizes into
 * rectangles, without touching a widget. Each entry carries its effect as a closure that holds a
 * pointer to the state and copies of the folder, application or id it needs, so it outlives the
 * builder's arguments but must not outlive the state. `designedMenuEntries` picks the builder for
 * a target, and `chooseMenuEntry` later runs the chosen closure. Placement goes through
 * `placeControlMenu` for both menu styles, which leaves the final limits to `keptInsidePanel`.
 */
#include "launcher/ContextMenuEntries.hpp"

#include <algorithm>

#include "core/DisplayText.hpp"
#include "core/LinuxWords.hpp"
#include "core/Paths.hpp"
#include "platform/MacKeyCodes.hpp"
#include "state/AppState.hpp"

namespace stackyard {

namespace {

MenuEntry separator(std::string id) { return {.id = std::move(id), .kind = MenuEntry::Kind::separator}; }

MenuEntry action(std::string id, std::string title, std::function<void()> run) {
    return {.id = std::move(id), .title = std::move(title), .run = std::move(run)};
}

void showOverlay(AppState* state, Overlay overlay) { state->setOverlay(std::move(overlay)); }

}  // namespace

// Three rows depend on the state when the menu is built: the opening row needs an application for
// the empty key combination, the git row a folder that isn't a repository yet, and the removal row
// a folder with an individual entry. The closures copy `project`, because they run after this call
// has returned.
std::vector<MenuEntry> projectMenuEntries(AppState& state, const ProjectFolder& project) {
    AppState* s = &state;
    std::vector<MenuEntry> entries;
    if (const auto primary = state.ladderEntry(KeyCombo::none(), project)) {
        MenuEntry open = action("open-primary", "Open in " + displayText(primary->shownCompactTitle()), [s, project] {
            // Looked up again: the key may have been bound elsewhere while the menu was open.
            if (const auto opener = s->ladderEntry(KeyCombo::none(), project)) s->openProject(project, *opener);
        });
        open.badge = *primary;
        open.chip = std::string(LinuxWords::returnKey);
        open.prominent = true;
        entries.push_back(std::move(open));
    }
    // Has no `run` of its own: the menu view recognises the kind and opens a flyout instead,
    // filled from `openWithEntries`.
    entries.push_back({.id = "openwith",
                       .kind = MenuEntry::Kind::openWithFlyout,
                       .symbol = "folder",
                       .title = "Open with",
                       .chevron = true});
    entries.push_back(separator("sep-1"));
    entries.push_back(
        action("details", "Details\u2026", [s, project] { showOverlay(s, {Overlay::ProjectDetails{project}}); }));
    MenuEntry browse = action("browse", "Browse into folder", [s, project] { s->browseInto(project, std::nullopt); });
    browse.chip = LinuxWords::commandCombination("]");
    entries.push_back(std::move(browse));
    MenuEntry copy = action("copy", "Copy path", [s, path = project.path] {
        s->services().clipboard.setText(path);
        s->showFeedback(Feedback::Kind::success, "Path copied");
    });
    copy.chip = LinuxWords::commandCombination("C");
    entries.push_back(std::move(copy));
    entries.push_back(action("reveal", "Show in File Manager", [s, project] { s->revealInFinder(project); }));
    entries.push_back(separator("sep-2"));
    MenuEntry icon = action("icon", "Set icon & color\u2026",
                            [s, project] { showOverlay(s, {Overlay::IconPicker{IconTarget::project(project)}}); });
    // The dot appears only when the project has an override with a colour; an override without one
    // leaves the row plain. A location's row sets its dot unconditionally.
    if (const auto override = state.projectOverride(project.absolutePath); override && override->colorID)
        icon.trailingDotColorID = override->colorID;
    entries.push_back(std::move(icon));
    entries.push_back(action("rename", "Rename\u2026", [s, project] { showOverlay(s, {Overlay::Rename{project}}); }));
    if (!state.isGitRepository(project))
        entries.push_back(action("git", "Initialize git", [s, project] { s->initGit(project); }));
    entries.push_back(separator("sep-3"));
    if (const auto folder = state.individualFolderEntry(project)) {
        MenuEntry remove = action("remove-individual", "Remove from Stackyard\u2026", [s, id = folder->id] {
            showOverlay(s, {Overlay::ConfirmRemoveIndividualFolder{id}});
        });
        remove.destructive = true;
        entries.push_back(std::move(remove));
    }
    MenuEntry trash =
        action("trash", "Move to Trash\u2026", [s, project] { showOverlay(s, {Overlay::ConfirmTrash{project}}); });
    trash.destructive = true;
    entries.push_back(std::move(trash));
    return entries;
}

std::vector<MenuEntry> locationMenuEntries(AppState& state, const RootConfig& location) {
    AppState* s = &state;
    // Closures keep the id and not the `RootConfig`: `location` refers into the configuration's
    // list, which may change while the menu is open.
    const std::string id = location.id;
    std::vector<MenuEntry> entries;
    MenuEntry add = action("new", "New project here\u2026", [s, id] {
        // The query is read when the row is chosen, not when the menu is built.
        showOverlay(s, {Overlay::NewProject{.prefillName = s->queryBelowBrowsePath(), .rootID = id}});
    });
    add.chip = LinuxWords::commandCombination("N");
    entries.push_back(std::move(add));
    entries.push_back(action("finder", "Open location in the file manager", [s, folder = location.rootDir] {
        s->services().workspace.reveal(expandingTilde(folder), [](const std::optional<std::string>&) {});
    }));
    entries.push_back(action("browse", "Browse location", [s, id] {
        // The stack and scope change before the first item is asked for, so the selection comes
        // from this location's list and not from the one shown before.
        s->setBrowseStack({});
        s->setScope(Scope::root(id));
        s->setScrollSelectionIntoView(true);
        s->setSelectionID(s->firstSelectableItemID());
    }));
    entries.push_back(separator("sep-1"));
    MenuEntry icon = action("icon", "Set icon & color\u2026",
                            [s, id] { showOverlay(s, {Overlay::IconPicker{IconTarget::root(id)}}); });
    icon.trailingDotColorID = location.colorID;
    entries.push_back(std::move(icon));
    entries.push_back(
        action("keys", "Edit open keys\u2026", [s, id] { showOverlay(s, {Overlay::EditRootOpenKeys{id}}); }));
    entries.push_back(
        action("edit", "Edit location & path\u2026", [s, id] { showOverlay(s, {Overlay::EditRoot{id}}); }));
    entries.push_back(separator("sep-2"));
    MenuEntry remove =
        action("remove", "Remove location\u2026", [s, id] { showOverlay(s, {Overlay::ConfirmRemoveRoot{id}}); });
    remove.destructive = true;
    entries.push_back(std::move(remove));
    return entries;
}

std::vector<MenuEntry> openWithEntries(AppState& state, const ProjectFolder& project) {
    AppState* s = &state;
    std::vector<MenuEntry> entries;
    auto appEntry = [&](const ConnectiveApp& app, std::optional<std::string> chip) {
        // The current entry count goes into the id, so an application bound to two keys gets
        // distinct ones, such as `ow-0-editor` and `ow-1-editor`. Reordering the loops below
        // changes these ids.
        MenuEntry entry = action("ow-" + std::to_string(entries.size()) + "-" + app.id, displayText(app.shownTitle()),
                                 [s, project, app] { s->openProject(project, app); });
        entry.badge = app;
        entry.chip = std::move(chip);
        entries.push_back(std::move(entry));
    };
    // The empty combination is skipped, as the project menu's first row already opens with that
    // application. Two modified keys and one unbound application give three rows, then the
    // separator and the last row.
    for (const auto& [combo, app] : state.openLadder(project))
        if (!combo.isEmpty()) appEntry(app, combo.symbols());
    for (const auto& app : state.unboundApps(project)) appEntry(app, std::nullopt);
    entries.push_back(separator("sep-other"));
    entries.push_back(action("ow-other", "Other application\u2026", [s, project] { s->openProjectWith(project); }));
    return entries;
}

std::vector<MenuEntry> designedMenuEntries(AppState& state, const MenuTarget& target) {
    if (const auto* project = std::get_if<MenuTarget::Project>(&target.value))
        return projectMenuEntries(state, project->folder);
    // A target that isn't a project must hold a root, since `std::get` throws on any other
    // alternative.
    const auto& rootID = std::get<MenuTarget::Root>(target.value).rootID;
    const auto& roots = state.config().roots;
    const auto found = std::find_if(roots.begin(), roots.end(), [&](const RootConfig& r) { return r.id == rootID; });
    if (found == roots.end()) return {};
    return locationMenuEntries(state, *found);
}

void chooseMenuEntry(AppState& state, const MenuEntry& entry) {
    // A copy: clearing the overlay may drop the view that holds `entry`.
    const auto run = entry.run;
    state.setOverlay(std::nullopt);
    // Entries without a `run`, such as separators, only close the menu.
    if (run) run();
}

// Keeps no state: the caller decides what each command means at that moment. `ContextMenuHost`
// counts even `none` as handled, so unlisted keys don't reach the panel below.
MenuKeyCommand menuKeyCommand(std::uint32_t macKeyCode) {
    switch (macKeyCode) {
        case MacKeyCodes::upArrow: return MenuKeyCommand::up;
        case MacKeyCodes::downArrow: return MenuKeyCommand::down;
        case MacKeyCodes::rightArrow: return MenuKeyCommand::open;
        case MacKeyCodes::leftArrow: return MenuKeyCommand::back;
        case MacKeyCodes::returnKey:
        case MacKeyCodes::keypadEnter:
        case MacKeyCodes::space: return MenuKeyCommand::choose;
        case MacKeyCodes::escape: return MenuKeyCommand::close;
        default: return MenuKeyCommand::none;
    }
}

RectF keptInsidePanel(RectF rect, double width, double height) {
    const double m = ContextMenuPlacement::margin;
    // The lower bound is applied last, so it wins when the bounds cross. For a rectangle 290 high
    // in a panel of 300, `high` is -2 and `low` is 12, giving 12. `std::clamp` would be undefined
    // there. Only the position changes, so callers limit the height beforehand.
    const auto within = [](double value, double low, double high) { return std::max(std::min(value, high), low); };
    rect.x = within(rect.x, m, width - m - rect.width);
    rect.y = within(rect.y, m, height - m - rect.height);
    return rect;
}

ContextMenuLayout placeContextMenu(MenuPoint point, double width, double height, double scale, SizeF card,
                                   std::optional<SizeF> flyout) {
    using P = ContextMenuPlacement;
    const double m = P::margin;
    const double cardHeight = std::min(card.height, std::max(height - 2 * m, 0.0));
    // Room is kept for the flyout before it is open, so opening it doesn't normally shift the
    // card.
    const double extent = std::max(P::menuHeight * scale, cardHeight);
    double x = point.x, y = point.y;
    // In a panel of 800 × 600 at scale 1, a click at (700, 500) with a card 232 × 300 gives x =
    // 800 - 456 - 12 = 332 and y = 600 - 360 - 12 = 228. A flyout 210 wide then starts at 332 +
    // 232 + 6 = 570 and ends at 780, inside the margin.
    if (width < x + P::menuWidth * scale) x = std::max(width - P::menuWidth * scale - m, m);
    if (height < y + extent) y = std::max(height - extent - m, m);
    // A card wider or taller than the room kept for it still ends inside the panel.
    return placeControlMenu({x, y}, width, height, card, flyout);
}

ContextMenuLayout placeControlMenu(MenuPoint point, double width, double height, SizeF card,
                                   std::optional<SizeF> flyout) {
    using P = ContextMenuPlacement;
    // Never negative, even when the panel is smaller than its two margins.
    const double room = std::max(height - 2 * P::margin, 0.0);
    ContextMenuLayout layout{
        .card = keptInsidePanel({point.x, point.y, card.width, std::min(card.height, room)}, width, height)};
    // Starts from the card's final rectangle, not from `point`, so it follows a card that was
    // pushed left or up. In a panel 400 wide with a card 232 wide at x = 12, the flyout would
    // start at 250; at 210 wide it is moved back to 178 and covers the card's end, which
    // `DesignedMenuView::layoutCards` then masks.
    if (flyout)
        layout.flyout = keptInsidePanel(
            {layout.card.maxX() + P::flyoutGap, layout.card.y, flyout->width, std::min(flyout->height, room)}, width,
            height);
    return layout;
}

}  // namespace stackyard
