#include "core/ResolvedPaths.hpp"

#include <sys/stat.h>

#include "core/Paths.hpp"

namespace stackyard {

namespace {

// Only a path already in standard form may be resolved through its parent: with "." or ".."
// inside it, the kernel follows links before ".." where the resolved path removes it first.
bool resolvesThroughParent(const std::string& path) {
    return !path.empty() && path[0] == '/' && path != "/" && standardizedPath(path) == path;
}

}  // namespace

const std::string& ResolvedPaths::of(const std::string& path) {
    if (const auto it = known_.find(path); it != known_.end()) return it->second;
    std::string resolved = resolve(path);
    return known_.emplace(path, std::move(resolved)).first->second;
}

std::string ResolvedPaths::resolve(const std::string& path) {
    struct stat status {};
    if (!resolvesThroughParent(path) || ::lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode))
        return resolvedPath(path);
    return joinPath(of(parentPath(path)), lastPathComponent(path));
}

std::vector<ProjectFolder> ResolvedPaths::scan(const ProjectScanner& scanner, const std::string& folder,
                                               const std::optional<std::string>& rootID) {
    auto entries = scanner.scanEntries(folder, rootID);
    std::vector<ProjectFolder> projects;
    projects.reserve(entries.size());
    const bool throughParent = resolvesThroughParent(folder);
    const std::string* parent = throughParent ? &of(folder) : nullptr;
    for (auto& entry : entries) {
        if (parent && !entry.isLink && !known_.count(entry.folder.absolutePath))
            known_.emplace(entry.folder.absolutePath, joinPath(*parent, entry.folder.folderName));
        projects.push_back(std::move(entry.folder));
    }
    return projects;
}

}  // namespace stackyard
