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
    if (const auto it = known_.find(path); it != known_.end()) return it->second.empty() ? it->first : it->second;
    if (adopted_)
        if (const std::string* resolved = adopted_->resolvedPath(path)) return *resolved;
    std::string resolved = resolve(path);
    return known_.emplace(path, std::move(resolved)).first->second;
}

void ResolvedPaths::remember(const std::string& path, std::string resolved) {
    known_.emplace(path, std::move(resolved));
}

std::string ResolvedPaths::resolve(const std::string& path) {
    struct stat status {};
    if (!resolvesThroughParent(path) || ::lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode))
        return resolvedPath(path);
    return joinPath(of(parentPath(path)), lastPathComponent(path));
}

std::vector<ProjectFolder> ResolvedPaths::scan(const ProjectScanner& scanner, const std::string& folder,
                                               const std::optional<std::string>& rootID,
                                               std::vector<std::string>* resolved, bool learn) {
    std::vector<ProjectFolder> projects;
    const std::string* parent = resolvesThroughParent(folder) ? &of(folder) : nullptr;
    // Most locations are already resolved; their entries then resolve to themselves, which
    // the empty text stands for (no resolved path is empty), saving a copy of every path.
    const bool parentIsItself = parent && *parent == folder;
    std::vector<bool> links;
    const bool listed = scanner.scan(folder, rootID, [&](ProjectFolder&& project, bool isLink) {
        projects.push_back(std::move(project));
        links.push_back(isLink);
    });
    if (!listed) return {};
    if (resolved) resolved->reserve(projects.size());
    for (std::size_t i = 0; i < projects.size(); ++i) {
        const ProjectFolder& project = projects[i];
        std::string path;
        if (!parent || links[i]) {
            if (resolved) path = of(project.absolutePath);  // a link's own, looked up on its own
        } else if (!parentIsItself) {
            path = joinPath(*parent, project.folderName);
        }
        if (!resolved && (!learn || !parent || links[i])) continue;
        if (learn && parent && !links[i]) known_.try_emplace(project.absolutePath, path);
        if (resolved) resolved->push_back(path == project.absolutePath ? std::string() : std::move(path));
    }
    return projects;
}

}  // namespace stackyard
