#pragma once
// The launcher's keyboard model, without a toolkit: every key press of the app is offered
// here before the focused widget sees it, and either passed on unchanged or consumed after an
// action on the launcher state. `decideLauncherKey` only decides, from the key and a snapshot
// of what the launcher shows; `performLauncherKey` carries the decision out, through the same
// functions the launcher's views use: Return on a row is the row's activation
// (RowActivation.hpp), Ctrl+N the header's New project, the palette's keys its own actions.
#include <cstdint>
#include <optional>
#include <string>

#include "core/KeyCombo.hpp"
#include "state/Scope.hpp"

namespace stackyard {

class AppState;

// One key press: the key as a macOS virtual key code (the stored form) and the modifiers held,
// reduced to the four that choose an opener (Ctrl is command, Alt option, Super control).
struct LauncherKey {
    std::optional<std::uint32_t> macKeyCode;
    KeyCombo modifiers;
    bool isRepeat = false;
    std::string text;            // what the key types, with its modifiers
    std::string unmodifiedText;  // what it types without them, lower-cased
};

enum class LauncherOverlay { none, commandPalette, iconPicker, projectMenu, locationMenu, other };
enum class SelectedRow { none, header, create, pathCreate, pathFolder, addFolder, project };

// What the launcher shows when the key arrives.
struct LauncherKeyContext {
    bool inLauncherPanel = true;  // the key is for the launcher panel, not another window
    LauncherOverlay overlay = LauncherOverlay::none;
    FocusPanel focusedPanel = FocusPanel::projects;
    bool searchFieldFocused = false;  // a text field holds the keyboard focus
    bool searchFieldEmpty = true;
    bool composing = false;          // an input method is composing in that field
    bool fieldHasSelection = false;  // text is selected in that field
    bool browsing = false;           // a folder is being browsed
    std::size_t typedBelowBrowsePath = 0;
    bool queryEmpty = true;
    bool pinned = false;
    SelectedRow selected = SelectedRow::none;
    int paletteIndex = 0;
    int paletteCount = 0;
    double uiScale = 1.15;
};

enum class LauncherKeyAction {
    pass,     // the event goes on to the focused widget
    consume,  // taken without any action (a repeat, a key with nothing to do)
    focusProjects,
    activateOpenCursor,
    openSelected,  // Return on the selected row, with `combo` held
    cycleFocus,    // by `delta`
    closeOverlay,
    trimQueryToBrowsePath,
    browseBack,
    browseForward,  // into the selected project (or the menu's project)
    enterPathFolder,
    hidePanel,
    closeWindow,
    moveSelection,  // by `delta`
    adjustUIScale,  // by `delta` tenths
    resetUIScale,
    openPalette,
    newProject,
    openWith,
    copyPath,
    showSettings,
    deleteLastCharacter,  // and move the focus into the search field
    typeToSearch,         // focus the search field and hand it this very key event
    setPaletteIndex,      // to `index`
    runPaletteAction,     // at `index`
};

struct LauncherKeyDecision {
    LauncherKeyAction action = LauncherKeyAction::pass;
    int delta = 0;
    int index = 0;
    KeyCombo combo;

    bool consumed() const { return action != LauncherKeyAction::pass; }
    bool operator==(const LauncherKeyDecision&) const = default;
};

LauncherKeyDecision decideLauncherKey(const LauncherKey& key, const LauncherKeyContext& context);

// What the routing needs from the window around the launcher.
class LauncherKeyEffects {
public:
    virtual ~LauncherKeyEffects() = default;
    virtual void hidePanel() = 0;
    virtual void closeWindow() = 0;
    virtual void showSettings() = 0;
    virtual void focusSearchField() = 0;
    // Focuses the search field and delivers the key event being routed to it again.
    virtual void resendToSearchField() = 0;
};

// The snapshot of `state` for a key; the window supplies what only it knows.
LauncherKeyContext launcherKeyContext(AppState& state, LauncherKeyContext window);

void performLauncherKey(const LauncherKeyDecision& decision, AppState& state, LauncherKeyEffects& effects);

}  // namespace stackyard
