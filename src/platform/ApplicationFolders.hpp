#pragma once
// The folders that hold desktop entries ("applications" in XDG_DATA_HOME and XDG_DATA_DIRS, the
// user's own first) and the entries in them, read without GIO. GIO's own look through them
// follows every link to a folder and has no end of its own: two links to "." make it branch at
// every level while its memory grows, and it cannot be stopped. endlessApplicationFolder tells
// when that is so; the workspace then keeps every GIO call that would look away.
#include <optional>
#include <string>
#include <vector>

#include "platform/DesktopEntryFile.hpp"

namespace stackyard {

// The folders, by precedence, each ending in "/".
std::vector<std::string> applicationFolders();

// The file of a desktop id, found as GIO finds it ("kde-foo.desktop" may be kde/foo.desktop),
// in the first folder that has a file of that name. Nothing when there is none, or when the
// file found is no regular file (a named pipe put there).
std::optional<std::string> applicationFileForID(const std::string& id);

// The desktop id of an entry's file: its path within the applications folder that holds it,
// "/" written as "-"; its file name for a file outside them.
std::string desktopIDOf(const std::string& location);

// An application found in the folders.
struct ListedApplication {
    std::string id;
    std::size_t folderRank = 0;  // 0 for the user's own folder
    DesktopEntryFile entry;
};

// Every application of the folders, the first of each desktop id, each folder walked once
// however many links lead to it: every real entry once.
std::vector<ListedApplication> listApplications();

// A folder where GIO's look through the applications folders would never end: a link there
// leads back to a folder it lies in, or the folders hold more sub-folders than any desktop
// has. Nothing when the look ends; checked afresh on every call, in a moment.
std::optional<std::string> endlessApplicationFolder();

}  // namespace stackyard
