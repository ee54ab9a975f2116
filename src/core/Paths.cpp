/*
 * Finds the home and data folders and takes paths apart, joins, compares and resolves them. Most
 * of the work is on text alone; resolvedPath is the one that follows links on disk, after
 * expanding the tilde, making the path absolute and standardizing it. The home folder is looked up
 * again on each call, so a changed HOME takes effect at once.
 */
#include "core/Paths.hpp"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

namespace stackyard {

namespace fs = std::filesystem;

std::string homeFolder() {
    // A HOME that is unset, empty or relative is passed over for the user database, and "/" is the
    // last resort.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        std::string h = home;
        while (h.size() > 1 && h.back() == '/') h.pop_back();
        return h;
    }
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0]) return pw->pw_dir;
    return "/";
}

std::string dataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return joinPath(xdg, "Stackyard");
    return joinPath(homeFolder(), ".local/share/Stackyard");
}

std::string abbreviatingTilde(std::string_view path) {
    const std::string home = homeFolder();
    if (path == home) return "~";
    if (home == "/") return std::string(path);
    // The slash after the prefix keeps "/home/abc" from being taken as inside "/home/ab".
    if (path.size() > home.size() && path.substr(0, home.size()) == home && path[home.size()] == '/')
        return "~" + std::string(path.substr(home.size()));
    return std::string(path);
}

std::string expandingTilde(std::string_view path) {
    if (path == "~") return homeFolder();
    if (path.size() >= 2 && path[0] == '~' && path[1] == '/') {
        const std::string home = homeFolder();
        // A root home is dropped because the rest already starts with a slash: "~/x" gives "/x",
        // not "//x". A form such as "~name/x" is returned unchanged.
        return (home == "/" ? std::string() : home) + std::string(path.substr(1));
    }
    return std::string(path);
}

// Works on the text alone: "/a/./b/../c/" becomes "/a/c". Doubled and trailing slashes vanish as
// empty parts, and ".." at the root is dropped.
std::string standardizedPath(std::string_view absolutePath) {
    std::vector<std::string_view> parts;
    size_t i = 0;
    while (i <= absolutePath.size()) {
        size_t j = absolutePath.find('/', i);
        if (j == std::string_view::npos) j = absolutePath.size();
        const std::string_view part = absolutePath.substr(i, j - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    for (const auto part : parts) {
        out += '/';
        out += part;
    }
    return out.empty() ? "/" : out;
}

std::string resolvedPath(std::string_view path) {
    std::string expanded = expandingTilde(path);
    if (expanded.empty() || expanded[0] != '/') {
        std::error_code ec;
        const fs::path cwd = fs::current_path(ec);
        // An empty path becomes the current folder; when that cannot be read, the root stands in
        // for it.
        expanded = joinPath(ec ? std::string("/") : cwd.string(), expanded);
    }
    // This removes ".." before links are followed, so "/a/link/.." gives "/a", wherever the link
    // leads.
    std::string standardized = standardizedPath(expanded);
    // A path that exists (nearly always) resolves in one realpath; only one that does not
    // yet needs the walk that stops at its longest existing part.
    if (char* real = ::realpath(standardized.c_str(), nullptr)) {
        std::string out = real;
        // realpath allocates the buffer when given a null one, so it is copied and then released
        // with free.
        std::free(real);
        return out;
    }
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(standardized, ec);
    // When the walk fails too, the standardized text is the answer, so a caller gets an absolute
    // path in every case.
    if (ec) return standardized;
    std::string out = canonical.string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// Leaves exactly one slash at the join, so "/" and "/a" give "/a". An empty folder acts like the
// root.
std::string joinPath(std::string_view folder, std::string_view name) {
    std::string out(folder);
    while (!out.empty() && out.back() == '/') out.pop_back();
    size_t start = 0;
    while (start < name.size() && name[start] == '/') ++start;
    out += '/';
    out += name.substr(start);
    return out;
}

std::string lastPathComponent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    if (path == "/") return "/";
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string parentPath(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const auto slash = path.rfind('/');
    // A bare name has the parent ".", while "/a" and "/" both give "/".
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

bool isPathWithin(std::string_view path, std::string_view folder) {
    // The root needs its own case, since the general test looks for a slash after the folder's
    // text. For the same reason `folder` must come without a trailing slash: "/a/b" does not count
    // as within "/a/".
    if (folder == "/") return path.starts_with('/');
    return path == folder || (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

bool isPathStrictlyInside(std::string_view path, std::string_view folder) {
    return path != folder && isPathWithin(path, folder);
}

}  // namespace stackyard
