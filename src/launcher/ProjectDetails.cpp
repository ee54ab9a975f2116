/*
 * Gathers the sheet's strings from the state in one pass and turns its buttons into changes of the
 * state's overlay. Nothing is stored between calls, so a new call is how a renamed location or a
 * further opening reaches the sheet.
 */
#include "launcher/ProjectDetails.hpp"

#include "core/DisplayText.hpp"
#include "launcher/RelativeTimeFormatter.hpp"
#include "state/AppState.hpp"

namespace stackyard {

ProjectDetailsTexts projectDetailsTexts(AppState& state, const ProjectFolder& project,
                                        const RelativeTimeFormatter& formatter, Timestamp now) {
    ProjectDetailsTexts texts;
    texts.title = displayText(project.visibleName());
    auto location = state.root(project.rootID);
    if (!location) location = state.rootForPath(project.absolutePath);
    texts.location = location ? displayText(location->name) : "Individual folder";
    if (const auto entry = state.recentEntry(project)) {
        // The count and the date are tested apart, so an entry counted 0 shows no count yet can
        // still show its last opening. A count of 1 reads "1 open" and 3 reads "3 opens".
        if (entry->interactionCount >= 1)
            texts.openCount =
                std::to_string(entry->interactionCount) + (entry->interactionCount == 1 ? " open" : " opens");
        if (entry->lastOpenedAt) texts.lastOpened = formatter.format(*entry->lastOpenedAt, now);
    }
    texts.path = displayText(project.path);
    texts.pathAccessibilityLabel = "Folder path, " + displayText(project.path);
    texts.openingRows = state.openPanelRows(project);
    return texts;
}

void dismissProjectDetails(AppState& state) { state.setOverlay(std::nullopt); }

void chooseProjectDetailsIcon(AppState& state, const ProjectFolder& project) {
    state.setOverlay(Overlay{Overlay::IconPicker{IconTarget::project(project)}});
}

}  // namespace stackyard
