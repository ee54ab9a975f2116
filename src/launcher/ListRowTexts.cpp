/*
 * Builds the strings that the launcher's small rows draw and speak, from typed text, folder
 * records and configured locations. Nothing is kept between calls; only the location lookup
 * consults the AppState, and its optional result has the form the subtitle function takes, which
 * leaves out the location part when there is none.
 */
#include "launcher/ListRowTexts.hpp"

#include "core/DisplayText.hpp"
#include "core/Paths.hpp"
#include "core/Unicode.hpp"
#include "state/AppState.hpp"

namespace stackyard::ListRowTexts {

// A lone "~" or a relative "web/shop" does not count as a path, so headerTitle upper-cases it and
// gives it no tooltip.
bool headerIsPath(const std::string& primary) { return primary.starts_with('/') || primary.starts_with("~/"); }

HeaderTitle headerTitle(const std::string& primary) {
    // Shown as every stored name is: a typed path leads to folders of any name.
    std::string shown = displayText(primary);
    if (headerIsPath(primary)) return {.text = shown, .tooltip = shown};
    return {.text = unicode::uppercased(shown)};
}

CreateTitle createTitle(const std::string& name, const std::string& preview) {
    if (name.empty()) return {.text = "New project", .placeholder = true};
    return {.text = preview.empty() ? name : preview};
}

bool createShowsReturnChip(const std::string& name, bool selected) { return selected && !name.empty(); }

std::string pathCreateTooltip(const std::string& preview, const std::string& subtitle) {
    return preview + " · " + subtitle;
}

std::string addFolderTitle(const std::string& typedPath) {
    // Expansion runs first, so the name comes from the real folder. Trailing slashes are then
    // dropped while more than one character is left: "/srv/web//" gives "web", and "///" shrinks
    // to "/", which is used whole.
    std::string path = expandingTilde(typedPath);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::string name = path == "/" ? path : lastPathComponent(path);
    return "Add folder \u201c" + name + "\u201d";
}

std::optional<RootConfig> pathFolderLocation(AppState& state, const ProjectFolder& folder) {
    // The folder's own id takes precedence; the search by path runs only when that id finds no
    // location.
    if (auto location = state.root(folder.rootID)) return location;
    return state.rootForPath(folder.absolutePath);
}

std::string pathFolderSubtitle(const std::optional<RootConfig>& location, const ProjectFolder& folder) {
    if (!location) return displayText(folder.path);
    return displayText(location->displayName()) + " · " + displayText(folder.path);
}

std::string pathFolderTooltip(const ProjectFolder& folder) { return "Continue in " + displayText(folder.path); }
std::string pathFolderAccessibilityLabel(const ProjectFolder& folder) {
    return "Continue in " + displayText(folder.folderName);
}

}  // namespace stackyard::ListRowTexts
