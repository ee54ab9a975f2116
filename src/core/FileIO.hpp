#pragma once
// Whole-file reading and writing. Data files are replaced atomically (a temporary file in the
// same folder, then rename), so a reader in another process sees either the old or the new file.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace stackyard {

// The file's bytes, or nothing with `error` set (ENOENT for a missing file, EISDIR, EACCES...).
std::optional<std::string> readFile(const std::string& path, std::error_code* error = nullptr);

// The bytes of a regular file of at most `maxBytes`, opened without following a link and
// without blocking; nothing for a link, a FIFO, a folder, a larger file or a read error.
std::optional<std::string> readBoundedRegularFile(const std::string& path, std::size_t maxBytes);

// Writes through a temporary sibling and renames it over `path`. Mode 0644 unless given.
std::error_code writeFileAtomically(const std::string& path, std::string_view bytes, unsigned mode = 0644);

// Writes only when nothing exists at `path` (no file, no link); never overwrites.
std::error_code writeFileExclusively(const std::string& path, std::string_view bytes, unsigned mode = 0644);

// Creates the folder and its missing parents; an existing folder is no error.
std::error_code createFolders(const std::string& path, unsigned mode = 0755);

}  // namespace stackyard
