/*
 * Picks what the list area shows through tests in which the first match wins, so their order is
 * part of the result, and forms some texts shown with it.
 */
#include "launcher/ListContent.hpp"

#include <unistd.h>

#include "core/DisplayText.hpp"
#include "core/LinuxWords.hpp"
#include "core/Paths.hpp"
#include "core/SearchRules.hpp"
#include "state/AppState.hpp"

namespace stackyard {

ListContent ListContent::choose(AppState& state, const ReadableTest& readable) {
    const auto& scope = state.scope();
    if (!scope.isAll() && state.browseStack().empty())
        if (auto location = state.root(scope.rootID)) {
            const std::string folder = expandingTilde(location->rootDir);
            // access() also fails for a missing folder, which then gets the same content as an
            // unreadable one.
            const bool canRead = readable ? readable(folder) : ::access(folder.c_str(), R_OK) == 0;
            if (!canRead) return {.kind = ListContentKind::grantAccess, .location = std::move(location)};
        }
    // Tested ahead of the empty state, so an empty favorites list gets its own content even when
    // both hold.
    if (state.favoritesOnly() && state.cachedItems().empty()) return {.kind = ListContentKind::noFavorites};
    if (state.showsEmptyState()) return {.kind = ListContentKind::addLocationPrompt};
    if (!scope.isAll()) return {.kind = ListContentKind::list};
    // A search without hits stays a list; the hint is left for all locations with no browsing, no
    // search words and no items.
    if (!state.browseStack().empty() || !searchWords(state.query()).empty() || !state.cachedItems().empty())
        return {.kind = ListContentKind::list};
    return {.kind = ListContentKind::firstRunHint};
}

std::string ListNotices::grantAccessTitle(const RootConfig& location) {
    return "Stackyard can't read " + displayText(location.rootDir) + " yet";
}

}  // namespace stackyard

namespace stackyard::BrowseTitle {

std::optional<std::string> text(const AppState& state) {
    if (auto title = state.browseTitle()) return displayText(*title);
    return std::nullopt;
}

std::string backTooltip() { return "Back (" + LinuxWords::keyCombination({.command = true}, "[") + ")"; }

}  // namespace stackyard::BrowseTitle
