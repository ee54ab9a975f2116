/*
 * Reads, writes, sets aside and removes files and folders with Linux system calls, reporting
 * failures as error codes or empty optionals. The replacing writes share one pattern: a randomly
 * named temporary is made beside the target, filled, flushed, closed and renamed over it, so a
 * reader finds either the old bytes or the new ones. FileDescriptor owns the opened descriptors,
 * and checks are made on an open descriptor where a path could come to mean something else between
 * the look and the use. Errors come from errno, which has to be taken before a clean-up call can
 * change it.
 */
#include "core/FileIO.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Paths.hpp"
#include "core/Random.hpp"

namespace stackyard {

namespace {

constexpr std::size_t kReadChunkBytes = 65536;
constexpr std::size_t kListingBufferBytes = 65536;
// Symbolic links followed to reach the file a data file's path stands for, as the kernel
// itself allows.
constexpr int kMaxLinkHops = 40;
// A retry is needed just when a random name is already taken, so a few attempts are plenty.
constexpr int kTemporaryNameAttempts = 8;
// Folders inside a folder being removed: far beyond anything made by hand, short of the stack.
constexpr int kMaxRemovalDepth = 256;

std::error_code errorOf(std::errc e) { return std::make_error_code(e); }

// Follows the links at the end of the path by hand, because a rename onto a link would replace the
// link and leave the file it names untouched. Links among the parent folders are left to the
// kernel.
std::optional<std::string> linkTarget(const std::string& path, std::error_code& error) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT) return current;  // a new file, or a link to a file still to be made
            error = lastSystemError();
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) return current;
        // For a link, st_size is the length of its target, but some file systems report 0, hence
        // the PATH_MAX fallback. The extra byte reveals truncation: a 10-byte target gets an
        // 11-byte buffer, and a result of 11 means that the link has changed to a longer one since
        // lstat.
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0) {
            error = lastSystemError();
            return std::nullopt;
        }
        if (static_cast<std::size_t>(n) >= target.size()) {
            error = errorOf(std::errc::filename_too_long);
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(n));
        // A relative target counts from the folder holding the link, not from the working
        // directory.
        current = target.front() == '/' ? target : joinPath(parentPath(current), target);
    }
    error = errorOf(std::errc::too_many_symbolic_link_levels);
    return std::nullopt;
}

// Opens a fresh temporary sibling of `path` exclusively (never through a link).
FileDescriptor openTemporarySibling(const std::string& path, unsigned mode, std::string& temporary,
                                    std::error_code& error) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = temporarySiblingPath(path);
        FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (fd) return fd;
        // Another name helps only against a collision; a missing folder or a denied permission
        // would fail the same way again.
        if (errno != EEXIST) break;
    }
    error = lastSystemError();
    return FileDescriptor();
}

// Writes, flushes and closes the temporary file; removes it when any step fails.
std::error_code fillTemporary(FileDescriptor fd, const std::string& temporary, std::string_view bytes) {
    // The flush comes before the caller's rename. Otherwise a crash could leave the final name on
    // a file whose bytes never reached the disk.
    std::error_code ec = writeAll(fd.get(), bytes);
    if (!ec && ::fsync(fd.get()) != 0) ec = lastSystemError();
    // The descriptor is closed even after a failure, and the first error is the one reported.
    if (const auto closeError = fd.close(); closeError && !ec) ec = closeError;
    if (ec) ::unlink(temporary.c_str());
    return ec;
}

// Renames the filled temporary over `path` and flushes the folder, which makes the rename itself
// durable: without that a crash can bring back the old file. Removes the temporary when the
// rename fails.
std::error_code renameIntoPlace(const std::string& temporary, const std::string& path) {
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::error_code ec = lastSystemError();
        ::unlink(temporary.c_str());
        return ec;
    }
    // A failure to open or flush the folder is not reported: the new file is already in place, and
    // an error would tell the caller that nothing was written.
    const FileDescriptor folder(::open(parentPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder) (void)::fsync(folder.get());
    return {};
}

}  // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Without this test, moving an object onto itself would close the descriptor it is meant to
    // keep.
    if (this != &other) {
        reset();
        fd_ = other.release();
    }
    return *this;
}

// Hands the descriptor to the caller, who must now close it; this object no longer will.
int FileDescriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

std::error_code FileDescriptor::close() {
    if (fd_ < 0) return {};
    // Ownership is given up before closing, so that the destructor cannot close the same number
    // again after another open has reused it.
    const int fd = release();
    // Linux frees the descriptor even when close reports an error: never retry it.
    if (::close(fd) != 0 && errno != EINTR) return lastSystemError();
    return {};
}

// Has to be called right after the failing call, before anything else can set errno.
std::error_code lastSystemError() { return {errno, std::generic_category()}; }

std::error_code writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return lastSystemError();
        }
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
        // remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

// Reads from the descriptor's current position to the end. An empty result with tooLong false
// means a read error; with tooLong true, there were more than maxBytes bytes.
std::optional<std::string> readAtMost(int fd, std::size_t maxBytes, bool* tooLong) {
    if (tooLong) *tooLong = false;
    std::string bytes;
    for (;;) {
        // One byte past the limit tells a file that grew from one that fits exactly.
        const std::size_t want = std::min(kReadChunkBytes, maxBytes + 1 - bytes.size());
        // With a limit of 100, the first round asks for 101 bytes. A 100-byte file leaves room to
        // ask for 1 more, which yields the end; a 101-byte file passes the limit and is refused.
        const std::size_t old = bytes.size();
        bytes.resize(old + want);
        const ssize_t n = ::read(fd, bytes.data() + old, want);
        if (n < 0) {
            // Drops the room added for this round, so that a retry after an interruption does not
            // leave a gap of zero bytes.
            bytes.resize(old);
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        bytes.resize(old + static_cast<std::size_t>(n));
        if (n == 0) return bytes;
        if (bytes.size() > maxBytes) {
            if (tooLong) *tooLong = true;
            return std::nullopt;
        }
    }
}

std::optional<std::string> readFile(const std::string& path, std::error_code* error) {
    // Without blocking, so a FIFO put where a data file belongs cannot hang the program.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        if (error) *error = lastSystemError();
        return std::nullopt;
    }
    struct stat st {};
    // Asked of the open descriptor, so the file judged is the one read. Folders, FIFOs and devices
    // are refused here.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = errorOf(S_ISDIR(st.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
        return std::nullopt;
    }
    std::string out;
    // The size is just a hint for the allocation; the loop reads to the real end, even if the file
    // has grown or shrunk.
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[kReadChunkBytes];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = lastSystemError();
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    if (error) error->clear();
    return out;
}

// Stricter than readFile: a link as the last component is refused, and so is a file above the
// limit, before any of it is read. The limit is applied again while reading, for a file that grows
// after the size was taken.
std::optional<std::string> readBoundedRegularFile(const std::string& path, std::size_t maxBytes) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        static_cast<std::size_t>(st.st_size) > maxBytes)
        return std::nullopt;
    return readAtMost(fd.get(), maxBytes);
}

// A path with nothing there yet is returned without an error, so the caller can create the file at
// the place a dangling link names.
std::optional<std::string> fileBehindLinks(const std::string& path, std::error_code* error) {
    std::error_code ec;
    auto target = linkTarget(path, ec);
    if (error) *error = ec;
    return target;
}

// Gives the name the file was moved to, or nothing when it could not be moved or all the allowed
// names are taken. With the suffix ".corrupt" the names tried are config.json.corrupt,
// config.json.corrupt-2, config.json.corrupt-3 and so on.
std::optional<std::string> setFileAside(const std::string& path, std::string_view suffix) {
    for (int copy = 1; copy <= maxSetAsideCopies; ++copy) {
        std::string aside = path + std::string(suffix);
        if (copy > 1) aside += "-" + std::to_string(copy);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        // These two errors mean that the no-replace flag is not supported; any other is a real
        // failure that a further name would not cure.
        if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
        // A file system without no-replace renames: a hard link cannot replace anything either.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            // For a moment the file has both names. If the old one cannot be removed, the new one
            // is taken away again, so that the file stays where it was.
            if (::unlink(path.c_str()) == 0) return aside;
            ::unlink(aside.c_str());
            return std::nullopt;
        }
        // The name was taken, so the next copy number is tried.
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// Stays in the same folder because a rename cannot cross file systems. For config.json the name is
// ".config.json.", 16 hex digits and ".tmp", hidden by its leading dot.
std::string temporarySiblingPath(const std::string& path) {
    char suffix[20];
    // 16 digits and the terminating null take 17 of the 20 bytes.
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(randomUInt64()));
    return joinPath(parentPath(path), "." + lastPathComponent(path) + "." + suffix + ".tmp");
}

// Writes through links to the file they lead to, which is where the temporary is made too. On an
// error before the rename, the old file is unchanged.
std::error_code writeFileAtomically(const std::string& path, std::string_view bytes, unsigned mode) {
    std::error_code ec;
    const auto target = linkTarget(path, ec);
    if (!target) return ec;
    // The file keeps its permission bits, so a private 0600 file stays private; a new file gets
    // `mode` as open() gives it, narrowed by the umask.
    struct stat existing {};
    const bool exists = ::stat(target->c_str(), &existing) == 0 && S_ISREG(existing.st_mode);

    std::string temporary;
    // When a file is being replaced, the temporary starts as 0600, so that others cannot open it
    // before it has the old file's permissions.
    FileDescriptor fd = openTemporarySibling(*target, exists ? 0600 : mode, temporary, ec);
    if (!fd) return ec;
    // fchmod ignores the umask, so an existing 0664 stays 0664. The mask drops the set-user,
    // set-group and sticky bits.
    if (exists && ::fchmod(fd.get(), existing.st_mode & 0777) != 0) {
        ec = lastSystemError();
        ::unlink(temporary.c_str());
        return ec;
    }
    if ((ec = fillTemporary(std::move(fd), temporary, bytes))) return ec;
    return renameIntoPlace(temporary, *target);
}

// Unlike writeFileAtomically, this follows no link at the end of the path: a link there is itself
// replaced by the new file. The old permissions are not carried over either.
std::error_code replaceFileAtomically(const std::string& path, std::string_view bytes, unsigned mode) {
    std::error_code ec;
    std::string temporary;
    FileDescriptor fd = openTemporarySibling(path, mode, temporary, ec);
    if (!fd) return ec;
    if ((ec = fillTemporary(std::move(fd), temporary, bytes))) return ec;
    return renameIntoPlace(temporary, path);
}

// Creates the file under its final name, failing when anything, even a dangling link, already has
// it.
std::error_code writeFileExclusively(const std::string& path, std::string_view bytes, unsigned mode) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd) return lastSystemError();
    std::error_code ec = writeAll(fd.get(), bytes);
    if (const auto closeError = fd.close(); closeError && !ec) ec = closeError;
    // The exclusive open succeeded, so the partial file removed here is one this call made.
    if (ec) ::unlink(path.c_str());
    return ec;
}

// Like replaceFileAtomically, but an existing file wins: the rename refuses to replace it, and the
// caller gets the "file exists" error.
std::error_code writeNewFileAtomically(const std::string& path, std::string_view bytes, unsigned mode) {
    std::error_code ec;
    std::string temporary;
    FileDescriptor fd = openTemporarySibling(path, mode, temporary, ec);
    if (!fd) return ec;
    if ((ec = fillTemporary(std::move(fd), temporary, bytes))) return ec;
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return {};
    ec = lastSystemError();
    ::unlink(temporary.c_str());
    // A file system without no-replace renames: an exclusive create is the next best.
    if (ec == std::errc::invalid_argument || ec == std::errc::function_not_supported)
        return writeFileExclusively(path, bytes, mode);
    return ec;
}

// Makes the missing folders from the outermost inwards. `made` receives just those created by this
// call, in that order, including those made before a later failure.
std::error_code createFolders(const std::string& path, unsigned mode, std::vector<std::string>* made) {
    if (path.empty()) return errorOf(std::errc::invalid_argument);
    // Nearly always the folder is there already: one look instead of a mkdir per component.
    if (struct stat st{}; ::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? std::error_code() : errorOf(std::errc::not_a_directory);
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash: "/a/b" gives "/a", then "/a/b" when
        // no further slash is found, which also ends the loop.
        pos = path.find('/', pos + 1);
        const std::string prefix = path.substr(0, pos);
        // Skips the repeats that a doubled or trailing slash would produce.
        if (prefix.empty() || prefix == "/" || prefix.back() == '/') continue;
        if (::mkdir(prefix.c_str(), mode) == 0) {
            if (made) made->push_back(prefix);
        } else if (errno != EEXIST) {
            return lastSystemError();
        }
    }
    struct stat st {};
    // An existing name was accepted in the loop whatever it was, so the end result still has to be
    // shown to be a folder.
    if (::stat(path.c_str(), &st) != 0) return lastSystemError();
    if (!S_ISDIR(st.st_mode)) return errorOf(std::errc::not_a_directory);
    return {};
}

// Makes the folder, or takes an existing one that belongs to this user and sets it to 0700. A link
// or another user's folder is refused.
std::error_code ensurePrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0) {
        if (errno == ENOENT) {
            if (const auto ec = createFolders(parentPath(path))) return ec;
            // If this fails too, its errno goes on to the test below, so a folder that someone
            // else made in between is accepted for checking.
            if (::mkdir(path.c_str(), 0700) == 0) return {};
        }
        if (errno != EEXIST) return lastSystemError();
    }
    // Judge what is there through a descriptor, so that the check and the change of mode
    // concern the same folder even if the path is swapped meanwhile.
    const FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return errorOf(std::errc::too_many_symbolic_link_levels);
        return errno == ENOTDIR ? errorOf(std::errc::not_a_directory) : lastSystemError();
    }
    struct stat st {};
    if (::fstat(folder.get(), &st) != 0) return lastSystemError();
    // Ownership is settled before the mode, since root could otherwise change the permissions of
    // another user's folder.
    if (st.st_uid != ::geteuid()) return errorOf(std::errc::operation_not_permitted);
    if ((st.st_mode & 07777) != 0700 && ::fchmod(folder.get(), 0700) != 0) return lastSystemError();
    return {};
}

// Checks without repairing, unlike ensurePrivateFolder: any permission for group or others is
// refused. For example, 0750 & 077 leaves 050 and fails, while 0700 leaves 0.
FileDescriptor openPrivateFolderAt(int parentFd, const std::string& name, std::error_code* error) {
    std::error_code ec;
    FileDescriptor folder(::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) {
        ec = lastSystemError();
        // O_NOFOLLOW together with O_DIRECTORY reports a link as "not a directory".
        struct stat st {};
        if (::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            ec = errorOf(std::errc::too_many_symbolic_link_levels);
    } else if (struct stat st{}; ::fstat(folder.get(), &st) != 0) {
        ec = lastSystemError();
    } else if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        ec = errorOf(std::errc::operation_not_permitted);
    }
    if (error) *error = ec;
    // The opened folder is closed by its owner on this return.
    if (ec) return FileDescriptor();
    return folder;
}

// Walks down from `folder` one name at a time, each opened relative to the one before, so renaming
// a parent midway cannot redirect the walk. The starting folder itself may be reached through a
// link and is not checked for ownership or mode.
FileDescriptor openPrivateFolders(const std::string& folder, const std::vector<std::string>& names,
                                  std::error_code* error) {
    FileDescriptor current(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!current) {
        if (error) *error = lastSystemError();
        return current;
    }
    for (const auto& name : names) {
        // The child is opened while its parent is still held; the assignment then closes the
        // parent. On failure, the called function has already filled in the error.
        current = openPrivateFolderAt(current.get(), name, error);
        if (!current) return current;
    }
    if (error) *error = {};
    return current;
}

namespace {

// Empties the open folder, depth first; a link inside is removed as a link.
std::error_code emptyFolder(int folderFd, int depth) {
    // The outermost folder counts as depth 1, so 256 nested levels are accepted and the next is
    // refused. Each level also holds a descriptor open.
    if (depth > kMaxRemovalDepth) return errorOf(std::errc::filename_too_long);
    std::vector<std::string> names;
    // The names are collected before anything is removed, because deleting during a listing can
    // upset which entries it still reports.
    if (const auto ec =
            forEachFolderEntry(folderFd, [&](std::string_view name, unsigned char) { names.emplace_back(name); }))
        return ec;
    for (const auto& name : names) {
        // Without a flag, unlinkat removes everything but folders. An entry that has vanished
        // meanwhile is as good as removed.
        if (::unlinkat(folderFd, name.c_str(), 0) == 0 || errno == ENOENT) continue;
        // Linux answers EISDIR for a folder and POSIX names EPERM; either leads to the attempt to
        // open it as one.
        if (errno != EISDIR && errno != EPERM) return lastSystemError();
        const FileDescriptor inner(::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!inner) return lastSystemError();
        if (const auto ec = emptyFolder(inner.get(), depth + 1)) return ec;
        if (::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) return lastSystemError();
    }
    return {};
}

}  // namespace

// Removes a file, a link or a whole folder tree. A missing name is an error here, unlike inside
// emptyFolder, and a failure partway leaves the entries already removed gone.
std::error_code removeEntryAt(int folderFd, const std::string& name) {
    if (::unlinkat(folderFd, name.c_str(), 0) == 0) return {};
    if (errno != EISDIR && errno != EPERM) return lastSystemError();
    // A folder: opened without following a link put there meanwhile, emptied, then removed.
    const FileDescriptor inner(::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!inner) return lastSystemError();
    if (const auto ec = emptyFolder(inner.get(), 1)) return ec;
    if (::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) != 0) return lastSystemError();
    return {};
}

// Works relative to an open folder, so both the temporary and the result land in that folder even
// if its path is renamed or swapped meanwhile.
std::error_code replaceFileAtomicallyAt(int folderFd, const std::string& name, std::string_view bytes, unsigned mode) {
    std::string temporary;
    FileDescriptor fd;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && !fd; ++attempt) {
        // Just the last component is kept, as the name is opened relative to folderFd.
        temporary = lastPathComponent(temporarySiblingPath(name));
        fd = FileDescriptor(
            ::openat(folderFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!fd && errno != EEXIST) break;
    }
    if (!fd) return lastSystemError();
    std::error_code ec = writeAll(fd.get(), bytes);
    // Sets exactly `mode`, which the umask may have narrowed when the file was created.
    if (!ec && ::fchmod(fd.get(), mode) != 0) ec = lastSystemError();
    if (!ec && ::fsync(fd.get()) != 0) ec = lastSystemError();
    if (const auto closeError = fd.close(); closeError && !ec) ec = closeError;
    if (!ec && ::renameat(folderFd, temporary.c_str(), folderFd, name.c_str()) != 0) ec = lastSystemError();
    if (ec) {
        ::unlinkat(folderFd, temporary.c_str(), 0);
        return ec;
    }
    (void)::fsync(folderFd);
    return {};
}

std::error_code forEachFolderEntry(int folderFd, const std::function<void(std::string_view, unsigned char)>& visit) {
    // Listing moves the descriptor's position, so a second listing of the same descriptor would
    // otherwise start at the end and find nothing.
    if (::lseek(folderFd, 0, SEEK_SET) != 0) return lastSystemError();
    const std::unique_ptr<char[]> buffer(new char[kListingBufferBytes]);
    for (;;) {
        const ssize_t n = ::getdents64(folderFd, buffer.get(), kListingBufferBytes);
        if (n < 0) {
            if (errno == EINTR) continue;
            return lastSystemError();
        }
        if (n == 0) return {};
        for (ssize_t offset = 0; offset < n;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(buffer.get() + offset);
            // Records vary in length with their names. The step is taken before the dot entries
            // are skipped, or the loop would stay on them.
            offset += entry->d_reclen;
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            // The name points into the buffer, which the next batch overwrites: a visitor has to
            // copy what it keeps. The type may be DT_UNKNOWN on file systems that do not supply
            // it.
            visit(name, entry->d_type);
        }
    }
}

// Names come in the file system's order, unsorted. A listing that fails midway gives nothing
// rather than a partial list.
std::optional<std::vector<std::string>> folderEntryNames(int folderFd, std::error_code* error) {
    std::vector<std::string> names;
    const auto ec =
        forEachFolderEntry(folderFd, [&](std::string_view name, unsigned char) { names.emplace_back(name); });
    if (error) *error = ec;
    if (ec) return std::nullopt;
    return names;
}

std::optional<std::vector<std::string>> folderEntryNames(const std::string& folder, std::error_code* error) {
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) {
        if (error) *error = lastSystemError();
        return std::nullopt;
    }
    return folderEntryNames(fd.get(), error);
}

// Looks at the name itself, so a dangling link counts as existing. False can also mean that the
// look failed, as with a parent folder that may not be searched.
bool itemExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::optional<std::string> currentExecutablePath() {
    // Read once: the status report and the starting of the app both ask.
    static const std::optional<std::string> path = []() -> std::optional<std::string> {
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
        // readlink cuts a long target without saying so, so a completely filled buffer is treated
        // as a failure. That result is remembered for the life of the process too.
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) return std::nullopt;
        return std::string(buffer, static_cast<std::size_t>(n));
    }();
    return path;
}

}  // namespace stackyard
