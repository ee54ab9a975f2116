#include "automation/ResolvedPaths.hpp"

#include <sys/stat.h>

#include "core/Paths.hpp"

namespace stackyard {

std::string ResolvedPaths::of(const std::string& path) {
    const std::string name = lastPathComponent(path);
    struct stat status {};
    if (path.empty() || path[0] != '/' || path.back() == '/' || name == "." || name == ".." || name == "/" ||
        ::lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode))
        return resolvedPath(path);
    const std::string parent = parentPath(path);
    auto it = parents_.find(parent);
    if (it == parents_.end()) it = parents_.emplace(parent, resolvedPath(parent)).first;
    return joinPath(it->second, name);
}

}  // namespace stackyard
