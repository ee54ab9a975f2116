#pragma once
// The command palette without its widgets: every action for the selected project, one per row,
// which the card draws and the window's keys move through and run. The list is built afresh
// from the launcher state at every call and keeps nothing, so the card and the keys always
// agree on what row N is.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ProjectFolder.hpp"

namespace stackyard {

class AppState;

struct PaletteAction {
    // Unique within one list. An application bound to several keys gives several rows, so the
    // application rows carry their position as well as the application's id.
    std::string id;
    std::string title;
    std::string symbol;
    std::optional<std::string> chip;  // a key hint at the row's end
    bool destructive = false;
    std::function<void()> run;
};

// Open in each application of the ladder, then in each unbound application, details, browse,
// copy path, show in the file manager, icon, rename, git (only outside a repository) and the
// Trash.
std::vector<PaletteAction> paletteActions(AppState& state, const ProjectFolder& project);

// The project's path on the clipboard, with its toast; the details sheet copies the same way.
void copyProjectPath(AppState& state, const ProjectFolder& project);

// Runs row `index` (a click, or Return from the window's keys) without moving the highlight;
// false when there is no such row.
bool runPaletteAction(AppState& state, const ProjectFolder& project, int index);

// For the window's keys, which count and run the rows of the selected project: the number of
// rows (0 without a selected project), and running row `index` of them.
int paletteActionCount(AppState& state);
bool runSelectedPaletteAction(AppState& state, int index);

}  // namespace stackyard
