/*
 * Builds the list of actions for a project and runs one of them by its position. Each action owns
 * copies of the project and application it needs and reaches the AppState through a pointer, so it
 * stays usable after the list is gone, as long as the state lives. Counting and running both
 * rebuild the list through paletteActions, which makes its order the single source for what an
 * index means. The functions for the selected project add only the lookup of that project.
 */
#include "launcher/PaletteActions.hpp"

#include "core/DisplayText.hpp"
#include "core/LinuxWords.hpp"
#include "state/AppState.hpp"

namespace stackyard {

void copyProjectPath(AppState& state, const ProjectFolder& project) {
    // The path goes out as stored, not as display text, so what is pasted still names the folder.
    state.services().clipboard.setText(project.path);
    state.showFeedback(Feedback::Kind::success, "Path copied");
}

std::vector<PaletteAction> paletteActions(AppState& state, const ProjectFolder& project) {
    AppState* s = &state;
    std::vector<PaletteAction> actions;
    // Actions that leave the palette first clear the overlay, so it is gone before their own
    // effect (and its toast) shows; the others replace it by their sheet.
    auto closing = [s](std::function<void()> effect) {
        return [s, effect = std::move(effect)] {
            s->setOverlay(std::nullopt);
            effect();
        };
    };
    // Setting the new overlay is enough to replace the current one; clearing it first would leave
    // a moment with none.
    auto replacing = [s](Overlay overlay) { return [s, overlay = std::move(overlay)] { s->setOverlay(overlay); }; };
    // The helper captures by reference because it is used only within this call. The closure it
    // stores outlives the call, and therefore copies the project and the application.
    auto openRow = [&](const std::string& prefix, const ConnectiveApp& app, std::optional<std::string> chip) {
        // The position in the id keeps it unique even if one application occurs twice: after two
        // keyed rows, the first unkeyed one is "openwith-2-" followed by the application's id.
        actions.push_back({.id = prefix + std::to_string(actions.size()) + "-" + app.id,
                           .title = "Open in " + displayText(LinuxWords::openerTitle(app.id, app.title)),
                           .symbol = "arrow.up.forward.app",
                           .chip = std::move(chip),
                           .run = closing([s, project, app] { s->openProject(project, app); })});
    };
    // Applications with a key come first and show it as their chip, so the first indexes follow
    // the open ladder.
    for (const auto& [combo, app] : state.openLadder(project)) openRow("open-", app, combo.symbols());
    for (const auto& app : state.unboundApps(project)) openRow("openwith-", app, std::nullopt);

    actions.push_back({.id = "details",
                       .title = "Details\u2026",
                       .symbol = "info.circle",
                       .run = replacing({Overlay::ProjectDetails{project}})});
    actions.push_back({.id = "browse",
                       .title = "Browse into folder",
                       .symbol = "chevron.right.circle",
                       .chip = LinuxWords::commandCombination("]"),
                       .run = closing([s, project] { s->browseInto(project, std::nullopt); })});
    actions.push_back({.id = "copy",
                       .title = "Copy path",
                       .symbol = "doc.on.doc",
                       .chip = LinuxWords::commandCombination("C"),
                       .run = closing([s, project] { copyProjectPath(*s, project); })});
    actions.push_back({.id = "reveal",
                       .title = "Show in " + std::string(LinuxWords::fileManagerTitle),
                       .symbol = "magnifyingglass",
                       .run = closing([s, project] { s->revealInFinder(project); })});
    actions.push_back({.id = "icon",
                       .title = "Set icon & color\u2026",
                       .symbol = "paintpalette",
                       .run = replacing({Overlay::IconPicker{IconTarget::project(project)}})});
    actions.push_back(
        {.id = "rename", .title = "Rename\u2026", .symbol = "pencil", .run = replacing({Overlay::Rename{project}})});
    // This row exists only while the project is no repository, so the position of the trash row
    // depends on it: with three applications, trash is at index 10 with this row and at 9 without
    // it.
    if (!state.isGitRepository(project))
        actions.push_back(
            {.id = "git", .title = "Initialize git", .symbol = "arrow.triangle.branch", .run = closing([s, project] {
                                                                                            s->initGit(project);
                                                                                        })});
    // Running this only puts up the confirmation; nothing is moved by the action itself.
    actions.push_back({.id = "trash",
                       .title = "Move to Trash\u2026",
                       .symbol = "trash",
                       .destructive = true,
                       .run = replacing({Overlay::ConfirmTrash{project}})});
    return actions;
}

bool runPaletteAction(AppState& state, const ProjectFolder& project, int index) {
    // The list is built anew, so the index is read against the state of this moment. If the ladder
    // or the repository status changed since the rows were shown, the same index can mean another
    // action.
    const auto actions = paletteActions(state, project);
    // The negative test has to come before the conversion to an unsigned index below, where -1
    // would become a huge number.
    if (index < 0 || index >= static_cast<int>(actions.size())) return false;
    // A copy: the action may clear the overlay and with it the card that asked.
    const auto run = actions[static_cast<std::size_t>(index)].run;
    run();
    // True means that an action was found and called, not that its effect succeeded.
    return true;
}

int paletteActionCount(AppState& state) {
    const auto project = state.selectedProject();
    // No selection counts as zero actions, in line with runSelectedPaletteAction, which then
    // returns false for any index.
    return project ? static_cast<int>(paletteActions(state, *project).size()) : 0;
}

bool runSelectedPaletteAction(AppState& state, int index) {
    // The project is held in a local value for the whole call, so the reference passed on stays
    // valid even if the action changes the selection.
    const auto project = state.selectedProject();
    return project && runPaletteAction(state, *project, index);
}

}  // namespace stackyard
