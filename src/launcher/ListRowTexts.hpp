#pragma once
// The texts of the launcher's smaller rows: section headers, the create row, the add-folder
// row and the path-folder suggestion.
#include <optional>
#include <string>

#include "core/ProjectFolder.hpp"
#include "core/RootConfig.hpp"

namespace stackyard {

class AppState;

namespace ListRowTexts {

// A header whose primary text is a path ("/…" or "~/…") is drawn as one, in the mono face.
bool headerIsPath(const std::string& primary);
// What a header shows of its primary text: a path as it is, with the path as its tooltip (it
// may be cut); any other title upper-cased, as a section label, without a tooltip.
struct HeaderTitle {
    std::string text;
    std::string tooltip;
    bool operator==(const HeaderTitle&) const = default;
};
HeaderTitle headerTitle(const std::string& primary);

struct CreateTitle {
    std::string text;
    bool placeholder = false;  // "New project" in the muted sans face; else mono, accent
    bool operator==(const CreateTitle&) const = default;
};
// "New project" for an empty name; else the preview, or the name when there is none.
CreateTitle createTitle(const std::string& name, const std::string& preview);
// The Return chip shows on the selected create row once it has a name.
bool createShowsReturnChip(const std::string& name, bool selected);
// The tooltip of a path-create row: "preview · subtitle".
std::string pathCreateTooltip(const std::string& preview, const std::string& subtitle);

// "Add folder “name”": the last component of the typed path, "~" expanded ("/" stays "/").
std::string addFolderTitle(const std::string& typedPath);

// The path-folder suggestion's location: by its id, else the one whose folder holds it.
std::optional<RootConfig> pathFolderLocation(AppState& state, const ProjectFolder& folder);
// "Code · ~/Code/web", or the "~/" path alone outside every location.
std::string pathFolderSubtitle(const std::optional<RootConfig>& location, const ProjectFolder& folder);
// "Continue in ~/Code/web" (tooltip) and "Continue in web" (spoken).
std::string pathFolderTooltip(const ProjectFolder& folder);
std::string pathFolderAccessibilityLabel(const ProjectFolder& folder);

}  // namespace ListRowTexts

}  // namespace stackyard
