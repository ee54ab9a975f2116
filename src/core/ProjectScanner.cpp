#include "core/ProjectScanner.hpp"

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FolderNaming.hpp"
#include "core/Paths.hpp"

namespace stackyard {

namespace {

// A file system may hold times the clock cannot (ext4 reaches 2446): those are left out.
std::optional<Timestamp> timestampOf(const struct statx_timestamp& t) { return timestampFromUnixTime(t.tv_sec, t.tv_nsec); }
std::optional<Timestamp> timestampOf(const struct timespec& t) { return timestampFromUnixTime(t.tv_sec, t.tv_nsec); }

// One statx of the entry itself: its type and both dates. The creation date is only there
// when the file system records one (ext4, btrfs, xfs, tmpfs do; many network ones do not).
struct EntryFacts {
    mode_t mode = 0;
    FileDates dates;
};

std::optional<EntryFacts> entryFacts(int dirFd, const char* name) {
    struct statx sx{};
    if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_BTIME | STATX_MTIME, &sx) == 0) {
        EntryFacts facts{.mode = sx.stx_mode};
        if (sx.stx_mask & STATX_BTIME) facts.dates.birthDate = timestampOf(sx.stx_btime);
        if (sx.stx_mask & STATX_MTIME) facts.dates.modifiedDate = timestampOf(sx.stx_mtime);
        return facts;
    }
    if (errno != ENOSYS && errno != EINVAL) return std::nullopt;
    // A kernel or file system without statx: the modification date is still to be had.
    struct stat st{};
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return EntryFacts{.mode = st.st_mode, .dates = {.modifiedDate = timestampOf(st.st_mtim)}};
}

bool leadsToFolder(int dirFd, const char* name) {
    struct stat st{};
    return ::fstatat(dirFd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::vector<ProjectFolder> ProjectScanner::scan(const std::string& folder, const std::optional<std::string>& rootID) const {
    std::vector<ProjectFolder> result;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return result;
    const int dirFd = ::dirfd(dir);

    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            // An error part-way through counts as a failed listing, like one at the start.
            if (errno != 0) result.clear();
            break;
        }
        const char* name = entry->d_name;
        if (name[0] == '.') continue;  // hidden entries, "." and ".." included

        // The directory entry's type saves a stat for plain files, which are never projects;
        // only folders need one anyway, for their dates.
        const unsigned char type = entry->d_type;
        if (type != DT_DIR && type != DT_LNK && type != DT_UNKNOWN) continue;

        const auto facts = entryFacts(dirFd, name);
        bool isProject = false;
        if (facts && !S_ISLNK(facts->mode)) {
            isProject = S_ISDIR(facts->mode);
        } else if (!facts && type == DT_DIR) {
            isProject = true;  // the listing knows it is a folder; only its dates are unreadable
        } else {
            // A link is admitted when its target is a folder; an entry of unknown type that
            // cannot be read is judged by the same test.
            isProject = leadsToFolder(dirFd, name);
        }
        if (!isProject) continue;

        const std::string absolutePath = joinPath(folder, name);
        std::optional<Timestamp> parsedDate;
        if (auto dated = parseDatedFolderName(name)) parsedDate = dated->date;
        const FileDates dates = facts ? facts->dates : FileDates{};
        result.push_back({.path = abbreviatingTilde(absolutePath),
                          .absolutePath = absolutePath,
                          .folderName = name,
                          .rootID = rootID,
                          .parsedDate = parsedDate,
                          .birthDate = dates.birthDate,
                          .modifiedDate = dates.modifiedDate});
    }
    ::closedir(dir);
    return result;
}

FileDates ProjectScanner::entryDates(const std::string& path) {
    const auto facts = entryFacts(AT_FDCWD, path.c_str());
    return facts ? facts->dates : FileDates{};
}

bool ProjectScanner::isFolder(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ProjectScanner::exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace stackyard
