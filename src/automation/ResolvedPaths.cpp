#include "automation/ResolvedPaths.hpp"

#include <sys/stat.h>

#include "core/Paths.hpp"

namespace stackyard {

std::string ResolvedPaths::of(const std::string& path) {
    const std::string name = lastPathComponent(path);
    struct stat status {};
    // Only a path already in standard form takes the shortcut: with "." or ".." inside it, the
    // kernel's lstat would follow links before ".." where the resolved path removes it first.
    if (path.empty() || path[0] != '/' || standardizedPath(path) != path || name == "/" ||
        ::lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode))
        return resolvedPath(path);
    const std::string parent = parentPath(path);
    auto it = parents_.find(parent);
    if (it == parents_.end()) it = parents_.emplace(parent, resolvedPath(parent)).first;
    return joinPath(it->second, name);
}

}  // namespace stackyard
