#pragma once
// Lists the direct sub-folders of one folder (a location, a browsed or typed folder) as
// project folders. Reads the disk afresh on every call and keeps nothing between calls.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.hpp"
#include "core/ProjectFolder.hpp"

namespace stackyard {

// An entry's creation and modification dates; each absent when the file system has none.
struct FileDates {
    std::optional<Timestamp> birthDate;
    std::optional<Timestamp> modifiedDate;
    bool operator==(const FileDates&) const = default;
};

struct ProjectScanner {
    // The direct sub-folders of `folder` (an absolute path, "~" already expanded), in listing
    // order, attributed to `rootID`. Entries whose names begin with "." are left out; a
    // symbolic link counts when it leads to a folder, and is listed under its own path with
    // its own dates. A folder that cannot be listed gives the empty list. Never recurses.
    std::vector<ProjectFolder> scan(const std::string& folder, const std::optional<std::string>& rootID) const;
    // The same listing handed over one folder at a time, as it is read, with whether the entry
    // is a symbolic link (its resolved path is then not its parent's and its name). False when
    // the folder cannot be listed; a listing that fails part-way has handed some folders over
    // already, and the caller drops them, as scan() gives the empty list then.
    bool scan(const std::string& folder, const std::optional<std::string>& rootID,
              const std::function<void(ProjectFolder&&, bool isLink)>& take) const;

    // The dates of the entry itself (a link's own, not its target's); both absent when the
    // entry cannot be read.
    static FileDates entryDates(const std::string& path);
    // The dates of the folder's entries named in `projects` (as scanned from it), read again in
    // one pass over the open folder, in their order; nothing when one of them is gone or no
    // longer a project folder (then only a new scan tells what the folder holds).
    static std::optional<std::vector<FileDates>> currentDates(const std::string& folder,
                                                              const std::vector<ProjectFolder>& projects);

    // Whether a folder exists at `path`, symbolic links followed.
    static bool isFolder(const std::string& path);
    // Whether anything exists at `path`, symbolic links followed (a broken link is nothing).
    static bool exists(const std::string& path);

    bool operator==(const ProjectScanner&) const = default;
};

}  // namespace stackyard
