/*
 * Turns a key press into an action on the launcher in separate steps: a snapshot is filled from
 * the state, a decision is made from key and snapshot alone, and the decision is then carried out
 * on the state or through the window's effects. Deciding follows a fixed order: navigation
 * shortcuts, the open overlay, Return, Tab, Escape and the arrows, Ctrl shortcuts, and typing
 * last. A key settled by one stage is not seen by the later ones, so moving a stage changes which
 * keys it gets.
 */
#include "launcher/LauncherKeyRouting.hpp"

#include <algorithm>

#include "core/UIScale.hpp"
#include "core/Unicode.hpp"
#include "launcher/HeaderActions.hpp"
#include "launcher/PaletteActions.hpp"
#include "launcher/RowActivation.hpp"
#include "platform/MacKeyCodes.hpp"
#include "state/AppState.hpp"

namespace stackyard {

namespace {

using Action = LauncherKeyAction;
constexpr std::uint32_t deleteKey = 51;

LauncherKeyDecision act(Action action, int delta = 0) { return {.action = action, .delta = delta}; }

bool is(const LauncherKey& key, std::uint32_t code) { return key.macKeyCode == code; }
bool isReturn(const LauncherKey& key) { return is(key, MacKeyCodes::returnKey) || is(key, MacKeyCodes::keypadEnter); }
// Equality, not containment: with Shift held as well, a Ctrl shortcut no longer matches.
bool commandAlone(const LauncherKey& key) { return key.modifiers == KeyCombo::cmd(); }

// Bytes are compared as unsigned, because with a signed char every byte of a multi-byte UTF-8
// character would count as below 0x20. U+0085 (C2 85) is caught, while U+00A3 (C2 A3) is not.
bool hasControlCharacter(const std::string& text) {
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    // C1 controls (U+0080 to U+009F) are encoded as C2 80 to C2 9F.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) == 0xC2 && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    return false;
}

enum class Navigation { forward, back, backOrCaret, none };

// The arrow is told by its key code, the brackets by the text they type, so the brackets follow
// the keyboard layout.
Navigation navigationShortcut(const LauncherKey& key) {
    if (!commandAlone(key)) return Navigation::none;
    if (is(key, MacKeyCodes::leftArrow)) return Navigation::backOrCaret;
    if (key.unmodifiedText == "]") return Navigation::forward;
    if (key.unmodifiedText == "[") return Navigation::back;
    return Navigation::none;
}

// Going back needs a browsed folder and no overlay, while going forward can also start from a
// project menu or the palette. Once a shortcut applies, its repeats are consumed, so a held key
// moves one level only.
LauncherKeyDecision navigation(Navigation kind, const LauncherKey& key, const LauncherKeyContext& context) {
    if (context.composing) return act(Action::pass);
    if (kind != Navigation::forward) {
        if (context.overlay != LauncherOverlay::none || !context.browsing) return act(Action::pass);
        // Ctrl+[ goes back only from the projects panel; Ctrl+Left is not tied to a panel but
        // gives way to the caret.
        if (kind == Navigation::back && context.focusedPanel != FocusPanel::projects) return act(Action::pass);
        // Ctrl+Left in a field with text moves the caret to the start.
        if (kind == Navigation::backOrCaret && context.searchFieldFocused && !context.searchFieldEmpty)
            return act(Action::pass);
        return act(key.isRepeat ? Action::consume : Action::browseBack);
    }
    bool hasProject = false;
    switch (context.overlay) {
        case LauncherOverlay::none:
            if (context.focusedPanel != FocusPanel::projects) return act(Action::pass);
            if (context.selected == SelectedRow::pathFolder)
                return act(key.isRepeat ? Action::consume : Action::enterPathFolder);
            hasProject = context.selected == SelectedRow::project;
            break;
        // The selected row does not matter here, since browseForward() takes the menu's own
        // project first.
        case LauncherOverlay::projectMenu: hasProject = true; break;
        case LauncherOverlay::locationMenu: hasProject = false; break;
        case LauncherOverlay::commandPalette: hasProject = context.selected == SelectedRow::project; break;
        default: return act(Action::pass);
    }
    if (!hasProject) return act(Action::pass);
    return act(key.isRepeat ? Action::consume : Action::browseForward);
}

// The palette acts on the selected project, so when no project is selected, the next key that gets
// here closes it, whatever the key is.
LauncherKeyDecision paletteKey(const LauncherKey& key, const LauncherKeyContext& context) {
    if (context.selected != SelectedRow::project) return act(Action::closeOverlay);
    // Signed: with no actions the index stays below 0 and Return does nothing.
    const int last = context.paletteCount - 1;
    if (isReturn(key)) {
        if (key.isRepeat || context.paletteIndex < 0 || context.paletteIndex > last) return act(Action::consume);
        return {.action = Action::runPaletteAction, .index = context.paletteIndex};
    }
    // The ends do not wrap: with 3 actions last is 2, so Down on 2 stays at 2 and Up on 0 stays at
    // 0. With no actions Up gives 0, which is still above last (-1), so Return is consumed without
    // running anything.
    if (is(key, MacKeyCodes::downArrow))
        return {.action = Action::setPaletteIndex, .index = std::min(context.paletteIndex + 1, last)};
    if (is(key, MacKeyCodes::upArrow))
        return {.action = Action::setPaletteIndex, .index = std::max(context.paletteIndex - 1, 0)};
    if (is(key, MacKeyCodes::escape)) return act(Action::closeOverlay);
    if (commandAlone(key) && key.unmodifiedText == "k") return act(Action::closeOverlay);
    return act(Action::pass);
}

// What Return does on the row (held keys included) is the row's own activation. While an input
// method composes in the search field, Return is the field's: it commits the composition there
// and opens nothing.
LauncherKeyDecision returnKey(const LauncherKey& key, const LauncherKeyContext& context) {
    if (context.composing) return act(Action::pass);
    // A held Return opens once; its repeats are swallowed here so that the focused widget does not
    // get them either.
    if (key.isRepeat) return act(Action::consume);
    const bool plain = key.modifiers.isEmpty();
    // Only a plain Return serves the roots and open panels. With a modifier held it opens the
    // selected row from there too, and the modifiers travel on in `combo`.
    if (plain && context.focusedPanel == FocusPanel::roots) return act(Action::focusProjects);
    if (plain && context.focusedPanel == FocusPanel::open) return act(Action::activateOpenCursor);
    return {.action = Action::openSelected, .combo = key.modifiers};
}

// A shortcut that lacks its project is mostly consumed, so the focused widget does not react to
// it. Copying is the exception: with no project selected, Ctrl+C goes on to the widget.
LauncherKeyDecision commandKey(const LauncherKeyContext& context, const std::string& character) {
    const bool project = context.selected == SelectedRow::project;
    if (character == "+" || character == "=") return act(Action::adjustUIScale, +1);
    if (character == "-") return act(Action::adjustUIScale, -1);
    if (character == "0") return act(context.uiScale == defaultUIScale ? Action::consume : Action::resetUIScale);
    if (character == "k") return act(project ? Action::openPalette : Action::consume);
    if (character == "n") return act(Action::newProject);
    if (character == "o") return act(project ? Action::openWith : Action::consume);
    if (character == "c") {
        // The field copies its own selection.
        if (context.fieldHasSelection) return act(Action::pass);
        return act(project ? Action::copyPath : Action::pass);
    }
    if (character == "w") return act(context.pinned ? Action::closeWindow : Action::hidePanel);
    if (character == ",") return act(Action::showSettings);
    return act(Action::pass);
}

// Lets typing start a search from anywhere in the launcher. Shift alone is allowed, so capitals
// get through. Deleting is told by its key code before the text is examined, because the text test
// passes on keys that type nothing or a control character.
LauncherKeyDecision typeToSearch(const LauncherKey& key, const LauncherKeyContext& context) {
    if (context.overlay != LauncherOverlay::none || context.searchFieldFocused) return act(Action::pass);
    if (key.modifiers.contains(KeyCombo::cmd()) || key.modifiers.contains(KeyCombo::opt()) ||
        key.modifiers.contains(KeyCombo::ctrl()))
        return act(Action::pass);
    if (is(key, deleteKey)) return act(Action::deleteLastCharacter);
    if (key.text.empty() || hasControlCharacter(key.text)) return act(Action::pass);
    return act(Action::typeToSearch);
}

LauncherOverlay launcherOverlay(const AppState& state) {
    const auto& overlay = state.overlay();
    if (!overlay) return LauncherOverlay::none;
    if (overlay->as<Overlay::CommandPalette>()) return LauncherOverlay::commandPalette;
    if (overlay->as<Overlay::IconPicker>()) return LauncherOverlay::iconPicker;
    // A context menu for anything but a project counts as a location menu, which offers nothing to
    // browse into.
    if (const auto* menu = overlay->as<Overlay::ContextMenu>())
        return std::holds_alternative<MenuTarget::Project>(menu->target.value) ? LauncherOverlay::projectMenu
                                                                               : LauncherOverlay::locationMenu;
    return LauncherOverlay::other;
}

SelectedRow selectedRow(const AppState& state) {
    const auto item = state.selectedItem();
    if (!item) return SelectedRow::none;
    // A row type without a branch here ends as none, so the keys treat it as if nothing were
    // selected.
    return std::visit(
        [](const auto& row) {
            using Row = std::decay_t<decltype(row)>;
            if constexpr (std::is_same_v<Row, ListItem::Header>) return SelectedRow::header;
            if constexpr (std::is_same_v<Row, ListItem::Create>) return SelectedRow::create;
            if constexpr (std::is_same_v<Row, ListItem::PathCreate>) return SelectedRow::pathCreate;
            if constexpr (std::is_same_v<Row, ListItem::PathFolder>) return SelectedRow::pathFolder;
            if constexpr (std::is_same_v<Row, ListItem::AddFolder>) return SelectedRow::addFolder;
            if constexpr (std::is_same_v<Row, ListItem::Project>) return SelectedRow::project;
            return SelectedRow::none;
        },
        item->value);
}

// Cuts the part typed below the browsed folder off the end of the query: if 3 of 10 bytes are
// below it, the first 7 stay. The min keeps the subtraction from wrapping around should that part
// be longer than the query.
void trimQueryToBrowsePath(AppState& state) {
    std::string query = state.query();
    const std::size_t typed = std::min(state.queryBelowBrowsePath().size(), query.size());
    query.resize(query.size() - typed);
    state.setQuery(std::move(query));
}

// Into the project a project menu is open for, else the selected one.
void browseForward(AppState& state) {
    // Held by value, so the project outlives the menu it may come from, which is closed before
    // browseInto() runs.
    std::optional<ProjectFolder> project;
    if (const auto& overlay = state.overlay())
        if (const auto* menu = overlay->as<Overlay::ContextMenu>())
            if (const auto* target = std::get_if<MenuTarget::Project>(&menu->target.value)) project = target->folder;
    if (!project) project = state.selectedProject();
    if (!project) return;
    if (state.overlay()) state.setOverlay(std::nullopt);
    state.browseInto(*project, project->absolutePath);
}

void enterSelectedPathFolder(AppState& state) {
    if (const auto item = state.selectedItem())
        if (const auto* pathFolder = std::get_if<ListItem::PathFolder>(&item->value))
            state.enterPathFolder(pathFolder->folder, pathFolder->completion);
}

// The last character typed, a whole grapheme cluster.
void deleteLastCharacter(AppState& state) {
    const std::string& query = state.query();
    if (query.empty()) return;
    // Sizes are in bytes, as substr() counts them: for an "a" followed by an "e" with a combining
    // acute (4 bytes), the last cluster takes 3 and the "a" stays.
    const auto clusters = unicode::characters(query);
    state.setQuery(query.substr(0, query.size() - clusters.back().size()));
}

}  // namespace

LauncherKeyDecision decideLauncherKey(const LauncherKey& key, const LauncherKeyContext& context) {
    if (!context.inLauncherPanel) return act(Action::pass);
    // Asked before the overlays so that Ctrl+] works from an open menu or palette. The answer is
    // final even when it is a pass: such a key is not tried as another shortcut.
    if (const Navigation kind = navigationShortcut(key); kind != Navigation::none)
        return navigation(kind, key, context);
    switch (context.overlay) {
        case LauncherOverlay::commandPalette: return paletteKey(key, context);
        case LauncherOverlay::iconPicker:
        case LauncherOverlay::projectMenu:
        case LauncherOverlay::locationMenu:
            // Apart from Escape, keys are left to the widget that shows the menu or picker.
            return act(is(key, MacKeyCodes::escape) ? Action::closeOverlay : Action::pass);
        // Reached with no overlay and with one of another kind. Under the latter, Return, Tab, the
        // arrows and the Ctrl shortcuts still act on the launcher, while Escape closes the overlay
        // and typing is passed on.
        default: break;
    }
    if (isReturn(key)) return returnKey(key, context);
    if (is(key, MacKeyCodes::tab)) return act(Action::cycleFocus, key.modifiers.contains(KeyCombo::shift()) ? -1 : +1);
    // Each press undoes one layer, the innermost first. One folder deep with text typed below it,
    // the first Escape trims the text, the second leaves the folder and the third hides the panel,
    // unless it is pinned.
    if (is(key, MacKeyCodes::escape)) {
        if (context.overlay != LauncherOverlay::none) return act(Action::closeOverlay);
        if (context.focusedPanel != FocusPanel::projects) return act(Action::focusProjects);
        if (context.typedBelowBrowsePath > 0) return act(Action::trimQueryToBrowsePath);
        if (context.browsing) return act(Action::browseBack);
        return act(context.pinned ? Action::consume : Action::hidePanel);
    }
    if (is(key, MacKeyCodes::leftArrow)) return act(Action::pass);
    // Up and Down look at neither modifiers nor repeats, so a held arrow keeps moving through the
    // rows.
    if (is(key, MacKeyCodes::downArrow)) return act(Action::moveSelection, +1);
    if (is(key, MacKeyCodes::upArrow)) return act(Action::moveSelection, -1);
    if (commandAlone(key)) return commandKey(context, key.unmodifiedText);
    return typeToSearch(key, context);
}

// Starts from the window's copy, which keeps what the state cannot tell, such as the search
// field's focus, composition and selection. The overlay is filled in first because the palette
// count depends on it.
LauncherKeyContext launcherKeyContext(AppState& state, LauncherKeyContext window) {
    LauncherKeyContext context = window;
    context.overlay = launcherOverlay(state);
    context.focusedPanel = state.focusedPanel();
    context.browsing = !state.browseStack().empty();
    context.typedBelowBrowsePath = state.queryBelowBrowsePath().size();
    context.queryEmpty = state.query().empty();
    context.pinned = state.config().pinned;
    context.uiScale = state.config().uiScale;
    context.paletteIndex = state.paletteIndex();
    // The palette's actions are worked out only while it is open.
    context.paletteCount = context.overlay == LauncherOverlay::commandPalette ? paletteActionCount(state) : 0;
    context.selected = selectedRow(state);
    return context;
}

// A decision names no project, so the actions that need one look it up again here and do nothing
// if there is none.
void performLauncherKey(const LauncherKeyDecision& decision, AppState& state, LauncherKeyEffects& effects) {
    switch (decision.action) {
        case Action::pass:
        case Action::consume: return;
        case Action::focusProjects: state.setFocusedPanel(FocusPanel::projects); return;
        case Action::activateOpenCursor: state.activateOpenCursor(); return;
        case Action::openSelected: activateSelectedRow(state, decision.combo); return;
        case Action::cycleFocus: state.cycleFocusedPanel(decision.delta); return;
        case Action::closeOverlay: state.setOverlay(std::nullopt); return;
        case Action::trimQueryToBrowsePath: trimQueryToBrowsePath(state); return;
        case Action::browseBack: state.browseBack(); return;
        case Action::browseForward: browseForward(state); return;
        case Action::enterPathFolder: enterSelectedPathFolder(state); return;
        case Action::hidePanel: effects.hidePanel(); return;
        case Action::closeWindow: effects.closeWindow(); return;
        case Action::moveSelection: state.moveSelection(decision.delta); return;
        case Action::adjustUIScale: state.adjustUIScale(0.1 * decision.delta); return;
        case Action::resetUIScale: state.adjustUIScale(std::nullopt); return;
        case Action::openPalette:
            // Reset before the overlay opens, so the palette starts at its first action and not
            // where it was last left.
            state.setPaletteIndex(0);
            state.setOverlay(Overlay{Overlay::CommandPalette{}});
            return;
        case Action::newProject: HeaderActions::newProject(state); return;
        case Action::openWith:
            if (const auto project = state.selectedProject()) state.openProjectWith(*project);
            return;
        case Action::copyPath:
            if (const auto project = state.selectedProject()) copyProjectPath(state, *project);
            return;
        case Action::showSettings: effects.showSettings(); return;
        case Action::deleteLastCharacter:
            // The field has no focus at this point, so the query is edited through the state; once
            // focused, the field handles further deletions itself.
            deleteLastCharacter(state);
            effects.focusSearchField();
            return;
        // The query is not changed here: the field inserts the character when it gets the event
        // again. With the field focused the same key is decided as a pass, so it is not sent round
        // a second time.
        case Action::typeToSearch: effects.resendToSearchField(); return;
        case Action::setPaletteIndex: state.setPaletteIndex(decision.index); return;
        case Action::runPaletteAction: runSelectedPaletteAction(state, decision.index); return;
    }
}

}  // namespace stackyard
