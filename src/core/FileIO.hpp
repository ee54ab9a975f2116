#pragma once
// The file primitives of the whole program, each rule in one place: descriptors that close
// themselves, whole reads and writes, folder listings, folders with their parents, private
// folders, temporary names and atomic replacement. Data files are replaced atomically (a
// temporary file in the same folder, then rename), so a reader in another process sees either
// the old or the new file.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace stackyard {

// Owns one file descriptor and closes it on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release();
    // Closes the descriptor; the close's own error, when there is one.
    std::error_code close();
    void reset() { (void)close(); }

private:
    int fd_;
};

// The current errno as an error code.
std::error_code lastSystemError();

// Writes the bytes whole, retrying short writes and interruptions.
std::error_code writeAll(int fd, std::string_view bytes);

// Reads at most `maxBytes` from the descriptor's position to its end; nothing (with `tooLong`
// set, when asked) when there is more, or on a read error.
std::optional<std::string> readAtMost(int fd, std::size_t maxBytes, bool* tooLong = nullptr);

// The file's bytes, or nothing with `error` set (ENOENT for a missing file, EISDIR, EACCES...).
// Never blocks: a FIFO put where a data file belongs is refused.
std::optional<std::string> readFile(const std::string& path, std::error_code* error = nullptr);

// The bytes of a regular file of at most `maxBytes`, opened without following a link and
// without blocking; nothing for a link, a FIFO, a folder, a larger file or a read error.
std::optional<std::string> readBoundedRegularFile(const std::string& path, std::size_t maxBytes);

// The path where the bytes of `path` live: `path` itself, or the end of its chain of symbolic
// links (relative targets count from the link's folder). A link to nothing yet gives the path
// it leads to. Nothing, with `error` set, for a loop or an unreadable link.
std::optional<std::string> fileBehindLinks(const std::string& path, std::error_code* error = nullptr);

// Moves the file at `path` aside under the first free name of `path` + `suffix`, then
// `path` + `suffix` + "-2", "-3" ... up to "-" + `maxSetAsideCopies`, never replacing an earlier
// copy. The name it got, or nothing when it could not be moved.
inline constexpr int maxSetAsideCopies = 100;
std::optional<std::string> setFileAside(const std::string& path, std::string_view suffix);

// A name for a temporary file beside `path` that nobody can guess: "." + its name + "." +
// sixteen random hex digits + ".tmp".
std::string temporarySiblingPath(const std::string& path);

// Replaces the file at `path` whole and atomically: the bytes go to a temporary sibling that
// is written, flushed and renamed over it, and the folder is flushed after the rename. When
// `path` is a symbolic link, the file it leads to is replaced and the link stays. An existing
// file keeps its permission bits; a new one gets `mode`.
std::error_code writeFileAtomically(const std::string& path, std::string_view bytes, unsigned mode = 0644);
// The same without regard for what is at `path`: a symbolic link there is replaced, never
// followed, and the new file gets `mode` whatever the old one had.
std::error_code replaceFileAtomically(const std::string& path, std::string_view bytes, unsigned mode);

// Writes only when nothing exists at `path` (no file, no link); never overwrites.
std::error_code writeFileExclusively(const std::string& path, std::string_view bytes, unsigned mode = 0644);

// A new file written whole and atomically, only where nothing exists: a temporary sibling is
// renamed into place without replacing anything, so neither an entry that appeared meanwhile
// nor a broken link is overwritten. EEXIST when something is there.
std::error_code writeNewFileAtomically(const std::string& path, std::string_view bytes, unsigned mode = 0644);

// Creates the folder and its missing parents; an existing folder is no error. The folders it
// made, outermost first, are appended to `made` when given.
std::error_code createFolders(const std::string& path, unsigned mode = 0755, std::vector<std::string>* made = nullptr);

// A folder only its owner may enter: created (with its parents) when missing, narrowed to 0700
// when it is wider. Refused with EPERM when it belongs to another user and with ELOOP when it
// is a symbolic link; ENOTDIR when something else is there.
std::error_code ensurePrivateFolder(const std::string& path);

// The folder `name` inside the open folder `parentFd` (AT_FDCWD: a path), opened only when it is
// this user's own: a real folder, not a symbolic link, owned by this user, that nobody else
// may enter (no group or other bits). ELOOP for a link, ENOTDIR for anything else but a
// folder, EPERM for another user's or a wider folder.
FileDescriptor openPrivateFolderAt(int parentFd, const std::string& name, std::error_code* error = nullptr);
// `folder` (followed as it is: the person's own choice) and then each of `names` inside the
// one before, every one of them opened as by openPrivateFolderAt.
FileDescriptor openPrivateFolders(const std::string& folder, const std::vector<std::string>& names,
                                  std::error_code* error = nullptr);

// Removes the entry `name` of the open folder: a file or link itself, a folder with all it
// holds. Links are removed, never followed, at every level. ENOENT when nothing is there.
std::error_code removeEntryAt(int folderFd, const std::string& name);

// replaceFileAtomically inside the open folder: the temporary file and the rename stay in it,
// whatever its path has become meanwhile.
std::error_code replaceFileAtomicallyAt(int folderFd, const std::string& name, std::string_view bytes, unsigned mode);

// Calls `visit` with the name and directory-entry type (DT_DIR, DT_LNK, DT_UNKNOWN, ...) of
// every entry of the open folder but "." and "..", in listing order, from the folder's start.
std::error_code forEachFolderEntry(int folderFd,
                                   const std::function<void(std::string_view name, unsigned char type)>& visit);
// The names in the folder, "." and ".." left out; nothing, with `error` set, when it cannot be
// listed.
std::optional<std::vector<std::string>> folderEntryNames(int folderFd, std::error_code* error = nullptr);
std::optional<std::vector<std::string>> folderEntryNames(const std::string& folder, std::error_code* error = nullptr);

// Whether anything (a broken link included) is at `path`.
bool itemExists(const std::string& path);

// The path of the program this process runs (/proc/self/exe); nothing when it cannot be read.
std::optional<std::string> currentExecutablePath();

}  // namespace stackyard
