#pragma once
// The project details sheet without its widgets: the texts it shows for one project, read
// afresh from the launcher state each time it is drawn, and its three actions.
#include <optional>
#include <string>
#include <vector>

#include "core/Json.hpp"
#include "core/ProjectFolder.hpp"
#include "state/OpenPanelRow.hpp"

namespace stackyard {

class AppState;
class RelativeTimeFormatter;

struct ProjectDetailsTexts {
    std::string title;                      // the visible name
    std::string location;                   // the location's name, or "Individual folder"
    std::optional<std::string> openCount;   // "1 open", "2 opens"; none below 1 or without recents
    std::optional<std::string> lastOpened;  // the relative date after "Last opened"
    std::string path;                       // the project's path as stored
    std::string pathAccessibilityLabel;     // "Folder path, " + path
    std::vector<OpenPanelRow> openingRows;  // the open ladder, then the open-with row

    static constexpr const char* lastOpenedLabel = "Last opened";
    static constexpr const char* folderPathLabel = "Folder path";
    static constexpr const char* openingTargetsHeading = "Opening targets";
    static constexpr const char* copyPathTitle = "Copy path";
    static constexpr const char* chooseIconTitle = "Set icon & color\u2026";
    static constexpr const char* doneTitle = "Done";
};

// The location is found by the project's location id and, when that location is gone, by the
// location whose folder holds the project's path.
ProjectDetailsTexts projectDetailsTexts(AppState& state, const ProjectFolder& project,
                                        const RelativeTimeFormatter& formatter, Timestamp now);

// "Done" and Escape: the sheet closes.
void dismissProjectDetails(AppState& state);
// "Set icon & color…": the picker for this project replaces the sheet.
void chooseProjectDetailsIcon(AppState& state, const ProjectFolder& project);
// "Copy path" is copyProjectPath (PaletteActions.hpp); the sheet stays open.

}  // namespace stackyard
