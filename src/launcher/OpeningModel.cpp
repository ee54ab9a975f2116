/*
 * Decides what the opening controls and open rows say and how they look, without drawing anything.
 * OpeningControlsModel starts from the modifiers held at the moment of the call and asks the
 * AppState which application they open for the project, so it must be made again when either
 * changes. OpenRowModel works from its arguments alone, which lets the ladder card and other row
 * views share its rules. Both return plain values that can be compared.
 */
#include "launcher/OpeningModel.hpp"

#include "core/DisplayText.hpp"
#include "core/LinuxWords.hpp"
#include "state/AppState.hpp"

namespace stackyard {

std::string openKeyDisplayText(KeyCombo combo) {
    // Command is Ctrl here, Option Alt and Control Super; written in the keyboard's order.
    static const std::pair<KeyCombo, const char*> words[] = {{KeyCombo::cmd(), "Control"},
                                                             {KeyCombo::opt(), "Alt"},
                                                             {KeyCombo::shift(), "Shift"},
                                                             {KeyCombo::ctrl(), "Super"}};
    // Each held modifier adds its word and a " + ", so Return can always follow directly: Alt with
    // Super gives "Alt + Super + Return", and no modifier gives just "Return".
    std::string text;
    for (const auto& [modifier, word] : words)
        if (combo.contains(modifier)) text += std::string(word) + " + ";
    return text + "Return";
}

OpeningControlsModel OpeningControlsModel::make(AppState& state, const ProjectFolder& project) {
    OpeningControlsModel model;
    const KeyCombo held = state.heldModifiers();
    model.targetApp = state.ladderEntry(held, project);
    // The button gets the compact title because it is drawn small, while the spoken label and
    // tooltip use the full one. Without a target every text still gets a value, and targetApp
    // stays empty to show that there is nothing to open.
    if (model.targetApp) {
        model.title = "Open in " + displayText(model.targetApp->shownCompactTitle());
        model.accessibilityLabel =
            "Open " + displayText(project.visibleName()) + " in " + displayText(model.targetApp->shownTitle());
        model.tooltip = "Open in " + displayText(model.targetApp->shownTitle()) + " (" + held.symbols() + ")";
    } else {
        model.title = "Not assigned";
        model.accessibilityLabel = "Opening combination not assigned";
        model.tooltip = "This key combination is not assigned";
    }
    // The key texts are set in both cases, so an unassigned combination still shows and speaks
    // which keys are held.
    model.accessibilityValue = openKeyDisplayText(held);
    model.keyField = held.symbols();
    model.menuAccessibilityLabel = "Choose an opening application for " + displayText(project.visibleName());
    // The menu lists applications with a key first, then those without one. The divider and the
    // last item are added regardless, so even a project with no applications gets a menu of two
    // items.
    for (const auto& [combo, app] : state.openLadder(project))
        model.menu.push_back({.kind = MenuItem::Kind::ladder,
                              .title = displayText(app.shownTitle()) + "  " + combo.symbols(),
                              .app = app});
    for (const auto& app : state.unboundApps(project))
        model.menu.push_back({.kind = MenuItem::Kind::unbound, .title = displayText(app.shownTitle()), .app = app});
    model.menu.push_back({.kind = MenuItem::Kind::divider});
    model.menu.push_back(
        {.kind = MenuItem::Kind::otherApplication, .title = std::string(OpenRowModel::otherApplicationTitle)});
    return model;
}

OpenRowModel OpenRowModel::make(const OpenPanelRow& row, bool isFirst, bool isCursor, bool chipsVisible,
                                bool hovering) {
    OpenRowModel model;
    model.emphasized = isCursor;
    if (const auto* ladder = row.asLadder()) {
        // Only the first row spells out the action; the rows under it read as its continuation and
        // give the application's full title alone.
        model.title =
            isFirst ? "Open in " + displayText(ladder->app.shownCompactTitle()) : displayText(ladder->app.shownTitle());
    } else {
        model.title = std::string(otherApplicationTitle);
        model.muted = !isCursor;
    }
    // A row's own key takes precedence over the cursor's Return chip. With chips hidden, only the
    // cursor row has a chip, since Return acts on that row.
    if (chipsVisible) {
        model.chip =
            row.asLadder() ? row.asLadder()->combo.symbols() : LinuxWords::keyCombination({.command = true}, "O");
    } else if (isCursor) {
        model.chip = std::string(LinuxWords::returnKey);
    }
    // The cursor outranks the hover, so a cursor row under the mouse keeps its cursor look.
    model.treatment = isCursor ? RowTreatment::cursor : hovering ? RowTreatment::hover : RowTreatment::none;
    return model;
}

std::string FocusedOpenLadder::accessibilityLabel(const ProjectFolder& project) {
    return "Opening targets for " + displayText(project.visibleName());
}

std::vector<OpenRowModel> FocusedOpenLadder::rows(AppState& state, const ProjectFolder& project,
                                                  const std::vector<bool>& hovering) {
    std::vector<OpenRowModel> models;
    const auto panelRows = state.openPanelRows(project);
    // A hovering list that is shorter than the rows, or left empty, counts as not hovered for the
    // rest. A cursor outside the list matches no index and leaves every row unmarked.
    for (std::size_t i = 0; i < panelRows.size(); ++i)
        models.push_back(OpenRowModel::make(panelRows[i], i == 0, state.openCursor() == static_cast<int>(i), false,
                                            i < hovering.size() && hovering[i]));
    return models;
}

}  // namespace stackyard
