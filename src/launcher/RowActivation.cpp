#include "launcher/RowActivation.hpp"

#include "core/UIScale.hpp"
#include "state/AppState.hpp"

namespace stackyard {

namespace {

void select(AppState& state, const ListItem& item) {
    state.setSelectionID(item.id());
    state.setFocusedPanel(FocusPanel::projects);
}

void openWith(AppState& state, const ProjectFolder& project, KeyCombo keys) {
    if (const auto app = state.ladderEntry(keys, project)) state.openProject(project, *app);
}

void showProjectMenu(AppState& state, const ListItem& item, const ProjectFolder& project, PointF point) {
    select(state, item);
    state.setOverlay(
        Overlay{Overlay::ContextMenu{.target = MenuTarget::project(project), .location = MenuPoint{point.x, point.y}}});
}

RowFollowUp clickProjectControl(AppState& state, const ListItem& item, const ProjectFolder& project,
                                const RowTrigger& trigger) {
    switch (trigger.control) {
        case RowControl::row: select(state, item); return RowFollowUp::none;
        case RowControl::folderChip:
            select(state, item);
            state.setOverlay(Overlay{Overlay::IconPicker{.target = IconTarget::project(project)}});
            return RowFollowUp::none;
        case RowControl::openButton: openWith(state, project, state.heldModifiers()); return RowFollowUp::none;
        case RowControl::openMenu: return RowFollowUp::showOpeningMenu;
        case RowControl::heldKeys: return RowFollowUp::none;
        case RowControl::actions: {
            // The menu's right edge stands 240 × UI scale left of the button's, 4 below it.
            const RectF& button = trigger.controlFrame;
            showProjectMenu(state, item, project, PointF{button.maxX() - 240 * currentUIScale(), button.maxY() + 4});
            return RowFollowUp::none;
        }
    }
    return RowFollowUp::none;
}

// Return with `keys` held on a row that is not a project: only plain Return acts.
void returnOnRow(AppState& state, const ListItem& item, KeyCombo keys) {
    const bool plain = keys.isEmpty();
    std::visit(
        [&](const auto& row) {
            using Row = std::decay_t<decltype(row)>;
            if constexpr (std::is_same_v<Row, ListItem::Header>) {
                state.offerAddLocationIfEmpty(keys);
            } else if constexpr (std::is_same_v<Row, ListItem::Create>) {
                if (plain && !row.name.empty()) state.beginNewProject(row.name);
            } else if constexpr (std::is_same_v<Row, ListItem::PathCreate>) {
                // The sheet plans the typed path against the choice's location and base folder.
                if (plain)
                    state.setOverlay(Overlay{Overlay::NewProject{
                        .prefillName = row.choice->name, .rootID = row.choice->rootID, .pathChoice = row.choice}});
            } else if constexpr (std::is_same_v<Row, ListItem::PathFolder>) {
                if (plain) state.enterPathFolder(row.folder, row.completion);
            } else if constexpr (std::is_same_v<Row, ListItem::AddFolder>) {
                // The person confirms the folder in a chooser before it is classified.
                if (plain) state.confirmFolderAccess(row.path);
            } else {
                openWith(state, *row.folder, keys);
            }
        },
        item.value);
}

}  // namespace

// By value on purpose: the row may be rebuilt away while it acts.
RowFollowUp activateRow(AppState& state, ListItem item,  // NOLINT(performance-unnecessary-value-param)
                        const RowTrigger& trigger) {
    const ProjectFolder* project = item.project();
    switch (trigger.kind) {
        case RowTrigger::Kind::returnKey: returnOnRow(state, item, trigger.modifiers); return RowFollowUp::none;
        case RowTrigger::Kind::rightClick:
            if (project) showProjectMenu(state, item, *project, trigger.point);
            return RowFollowUp::none;
        case RowTrigger::Kind::secondClick:
            // The first press has acted already; only a project row's own part opens it.
            if (project && trigger.control == RowControl::row) openWith(state, *project, KeyCombo::none());
            return RowFollowUp::none;
        case RowTrigger::Kind::click:
            if (project) return clickProjectControl(state, item, *project, trigger);
            if (item.isHeader()) return RowFollowUp::none;
            select(state, item);
            returnOnRow(state, item, KeyCombo::none());
            return RowFollowUp::none;
    }
    return RowFollowUp::none;
}

void activateSelectedRow(AppState& state, KeyCombo modifiers) {
    if (auto item = state.selectedItem())
        activateRow(state, std::move(*item), RowTrigger::returnKey(modifiers));
    else
        state.offerAddLocationIfEmpty(modifiers);
}

}  // namespace stackyard
