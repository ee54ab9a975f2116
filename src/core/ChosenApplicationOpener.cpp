/*
 * Builds an opener record from an application's name and optional bundle id; a desktop entry takes
 * the same path once its id has been checked.
 */
#include "core/ChosenApplicationOpener.hpp"

#include "core/FolderNaming.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

namespace {

std::string badgeFor(const std::string& name) {
    const auto characters = unicode::characters(name);
    std::string badge;
    // A one-character name gives a badge of that character alone, and an empty name an empty
    // badge.
    if (!characters.empty()) badge += unicode::uppercased(characters[0]);
    if (characters.size() > 1) badge += unicode::lowercased(characters[1]);
    return badge;
}

}  // namespace

ConnectiveApp connectiveAppForApplication(const std::string& name, const std::optional<std::string>& bundleID) {
    return ConnectiveApp{.id = slugify(name),
                         .title = name,
                         .compactTitle = name,
                         .badge = badgeFor(name),
                         .aliases = {unicode::lowercased(name)},
                         .launch = LaunchKind::app(),
                         .bundleID = bundleID,
                         .appName = name};
}

ConnectiveApp connectiveAppFromDesktopEntry(const DesktopEntry& entry) {
    // An entry with an empty id passes no bundle id at all, so absence has a single form.
    return connectiveAppForApplication(entry.name,
                                       entry.id.empty() ? std::nullopt : std::optional<std::string>(entry.id));
}

}  // namespace stackyard
