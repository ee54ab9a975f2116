#include "core/ProjectScanner.hpp"

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>

#include "core/FileIO.hpp"
#include "core/FolderNaming.hpp"
#include "core/Paths.hpp"

namespace stackyard {

namespace {

// A file system may hold times the clock cannot (ext4 reaches 2446): those are left out.
std::optional<Timestamp> timestampOf(const struct statx_timestamp& t) {
    return timestampFromUnixTime(t.tv_sec, t.tv_nsec);
}
std::optional<Timestamp> timestampOf(const struct timespec& t) { return timestampFromUnixTime(t.tv_sec, t.tv_nsec); }

// One statx of the entry itself: its type and both dates. The creation date is only there
// when the file system records one (ext4, btrfs, xfs, tmpfs do; many network ones do not).
struct EntryFacts {
    mode_t mode = 0;
    FileDates dates;
};

std::optional<EntryFacts> entryFacts(int dirFd, const char* name) {
    struct statx sx {};
    if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_BTIME | STATX_MTIME, &sx) == 0) {
        EntryFacts facts{.mode = sx.stx_mode};
        if (sx.stx_mask & STATX_BTIME) facts.dates.birthDate = timestampOf(sx.stx_btime);
        if (sx.stx_mask & STATX_MTIME) facts.dates.modifiedDate = timestampOf(sx.stx_mtime);
        return facts;
    }
    if (errno != ENOSYS && errno != EINVAL) return std::nullopt;
    // A kernel or file system without statx: the modification date is still to be had.
    struct stat st {};
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return EntryFacts{.mode = st.st_mode, .dates = {.modifiedDate = timestampOf(st.st_mtim)}};
}

bool leadsToFolder(int dirFd, const char* name) {
    struct stat st {};
    return ::fstatat(dirFd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::vector<ProjectFolder> ProjectScanner::scan(const std::string& folder,
                                                const std::optional<std::string>& rootID) const {
    std::vector<ProjectFolder> result;
    if (!scan(folder, rootID, [&](ProjectFolder&& project, bool) { result.push_back(std::move(project)); }))
        result.clear();
    return result;
}

bool ProjectScanner::scan(const std::string& folder, const std::optional<std::string>& rootID,
                          const std::function<void(ProjectFolder&&, bool isLink)>& take) const {
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) return false;

    // The display form of the folder is worked out once; each entry's is that and its name.
    const std::string home = homeFolder();
    const std::string shownFolder = abbreviatingTilde(folder);
    auto shownPath = [&](const std::string& absolutePath, const std::string& name) {
        if (home == "/" || absolutePath == home) return abbreviatingTilde(absolutePath);  // "/" is never shown as "~"
        return joinPath(shownFolder, name);
    };
    const auto ec = forEachFolderEntry(dir.get(), [&](std::string_view nameView, unsigned char type) {
        if (nameView.front() == '.') return;  // hidden entries
        // The directory entry's type saves a stat for plain files, which are never projects;
        // only folders need one anyway, for their dates.
        if (type != DT_DIR && type != DT_LNK && type != DT_UNKNOWN) return;

        std::string name(nameView);
        const auto facts = entryFacts(dir.get(), name.c_str());
        bool isProject = false;
        const bool isLink = facts ? S_ISLNK(facts->mode) : type == DT_LNK;
        if (facts && !isLink) {
            isProject = S_ISDIR(facts->mode);
        } else if (!facts && type == DT_DIR) {
            isProject = true;  // the listing knows it is a folder; only its dates are unreadable
        } else {
            // A link is admitted when its target is a folder; an entry of unknown type that
            // cannot be read is judged by the same test.
            isProject = leadsToFolder(dir.get(), name.c_str());
        }
        if (!isProject) return;

        std::string absolutePath = joinPath(folder, name);
        std::string path = shownPath(absolutePath, name);
        const FileDates dates = facts ? facts->dates : FileDates{};
        const auto parsedDate = datedNameDate(name);
        take({.path = std::move(path),
              .absolutePath = std::move(absolutePath),
              .folderName = std::move(name),
              .rootID = rootID,
              .parsedDate = parsedDate,
              .birthDate = dates.birthDate,
              .modifiedDate = dates.modifiedDate},
             isLink);
    });
    // An error part-way through counts as a failed listing, like one at the start.
    return !ec;
}

std::optional<std::vector<FileDates>> ProjectScanner::currentDates(const std::string& folder,
                                                                   const std::vector<ProjectFolder>& projects) {
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) return std::nullopt;
    std::vector<FileDates> dates;
    dates.reserve(projects.size());
    for (const auto& project : projects) {
        const auto facts = entryFacts(dir.get(), project.folderName.c_str());
        if (!facts) return std::nullopt;
        // As the scan judges it: a folder, or a link that still leads to one.
        if (!S_ISDIR(facts->mode) && !(S_ISLNK(facts->mode) && leadsToFolder(dir.get(), project.folderName.c_str())))
            return std::nullopt;
        dates.push_back(facts->dates);
    }
    return dates;
}

FileDates ProjectScanner::entryDates(const std::string& path) {
    const auto facts = entryFacts(AT_FDCWD, path.c_str());
    return facts ? facts->dates : FileDates{};
}

bool ProjectScanner::isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ProjectScanner::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace stackyard
