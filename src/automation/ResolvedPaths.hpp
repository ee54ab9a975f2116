#pragma once
// Resolved paths of many project folders at once. A folder that is no symbolic link resolves
// to its parent's resolved path and its own name, so each parent (a location) is resolved
// once and each entry costs one lstat instead of a walk over every component of its path.
#include <map>
#include <string>

namespace stackyard {

class ResolvedPaths {
public:
    // The same text as resolvedPath(path) for an absolute path.
    std::string of(const std::string& path);

private:
    std::map<std::string, std::string> parents_;
};

}  // namespace stackyard
