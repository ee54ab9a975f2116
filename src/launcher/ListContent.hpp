#pragma once
// What the launcher's list pane shows below its navigation bar: the card asking for access to
// an unreadable location, the no-favorites notice, the add-location prompt, the list of rows,
// or the first-run hint. First match wins, on every rebuild.
#include <functional>
#include <optional>
#include <string>

#include "core/RootConfig.hpp"

namespace stackyard {

class AppState;

enum class ListContentKind { grantAccess, noFavorites, addLocationPrompt, list, firstRunHint };

struct ListContent {
    ListContentKind kind = ListContentKind::list;
    std::optional<RootConfig> location;  // the unreadable location of grantAccess

    // Whether the process can read a folder ("~" already expanded); access(2) by default.
    using ReadableTest = std::function<bool(const std::string& folder)>;
    static ListContent choose(AppState& state, const ReadableTest& readable = {});

    bool operator==(const ListContent&) const = default;
};

// The texts of the notices the pane shows in place of rows.
namespace ListNotices {
inline constexpr std::string_view noFavoritesTitle = "No favorites here";
inline constexpr std::string_view noFavoritesBody =
    "Choose a project icon to add a Favorite, or turn off Favorites to see all matching projects.";
inline constexpr std::string_view firstRunTitle = "Nothing opened yet";
inline constexpr std::string_view firstRunBody =
    "Open a project through Stackyard and it will appear here. Choose a location above, or search to browse "
    "everything.";
inline constexpr std::string_view noLocationsTitle = "No locations yet";
inline constexpr std::string_view noLocationsBody =
    "A location is a folder that holds your projects. Add one and they appear here.";
inline constexpr std::string_view addLocationTooltip = "Choose the folder that holds your projects (↵)";
inline constexpr std::string_view addLocationHint = "Choose the folder that holds your projects.";
inline constexpr std::string_view grantAccessBody =
    "Check that it is there and that you may read it, then choose it again \u2014 or choose where it lives now.";
inline constexpr std::string_view grantAccessButton = "Grant access…";
// "Stackyard can't read ~/Code yet": the folder as stored, not the location's name.
std::string grantAccessTitle(const RootConfig& location);
}  // namespace ListNotices

// The line over a browsed folder's rows: where the browsing stands, and the Back button that
// goes out of the folder as Ctrl+[ does.
namespace BrowseTitle {
// "Code › web › shop", as stored names are shown; none outside a browsed folder.
std::optional<std::string> text(const AppState& state);
// "Back (Ctrl+[)".
std::string backTooltip();
inline constexpr std::string_view backAccessibilityLabel = "Back";
}  // namespace BrowseTitle

}  // namespace stackyard
