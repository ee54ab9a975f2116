// Nested locations and walks below the project level: the innermost location that owns a
// folder, the sub-folders that may be listed (never through a link that leads out of the
// location), and where a typed relative path would be created.
#include "core/Paths.hpp"
#include "core/Unicode.hpp"
#include "state/AppState.hpp"
#include "state/LookupPass.hpp"

namespace stackyard {

std::optional<RootConfig> AppState::owningRoot(const ProjectFolder& folder) {
    auto base = root(folder.rootID);
    if (!base) return std::nullopt;
    PassScope scope(*this);
    const std::string target = canonicalPath(folder.absolutePath);
    const std::string outer = canonicalPath(base->rootDir);
    std::optional<RootConfig> best;
    std::size_t bestDepth = 0;
    for (const auto& location : config_.roots) {
        // A location counts when its folder lies within the base location's folder and holds
        // the project; the deepest wins, the first of equally deep ones.
        const std::string folderPath = canonicalPath(location.rootDir);
        if (!isPathWithin(folderPath, outer) || !isPathWithin(target, folderPath)) continue;
        const std::size_t depth = unicode::characterCount(folderPath);
        if (!best || depth > bestDepth) {
            best = location;
            bestDepth = depth;
        }
    }
    return best ? best : base;
}

std::vector<ProjectFolder> AppState::subfolders(const ProjectFolder& folder) {
    PassScope scope(*this);
    const auto location = owningRoot(folder);
    const std::string target = canonicalPath(folder.absolutePath);
    std::string bound;
    if (location) {
        bound = canonicalPath(location->rootDir);
    } else {
        std::size_t boundLength = 0;
        bool found = false;
        for (const auto& entry : config_.individualFolders) {
            const std::string entryPath = canonicalPath(entry.path);
            if (!isPathWithin(target, entryPath)) continue;
            const std::size_t length = unicode::characterCount(entryPath);
            if (!found || length > boundLength) {
                bound = entryPath;
                boundLength = length;
                found = true;
            }
        }
        if (!found) return {};
    }
    if (!isPathWithin(target, bound)) return {};

    const std::optional<std::string> rootID = location ? std::optional(location->id) : std::nullopt;
    std::vector<ProjectFolder> result;
    for (auto& child : pass().canonical.scan(scanner_, folder.absolutePath, rootID))
        if (isPathWithin(canonicalPath(child.absolutePath), bound)) result.push_back(std::move(child));
    return result;
}

std::optional<ProjectCreator::Plan> AppState::nestedDestinationPlan(const std::string& relativePath,
                                                                    const RootConfig& location,
                                                                    const std::optional<std::string>& baseDirectory) {
    // Planning makes nothing, so the planning creator's scaffolder keeps its defaults.
    const ProjectCreator planner{.scanner = scanner_, .scaffolder = Scaffolder{}};
    ProjectCreator::Plan plan;
    try {
        plan = planner.planNestedPath(relativePath, location, baseDirectory).plan;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    PassScope scope(*this);
    const std::string targetFolder = canonicalPath(location.rootDir);
    for (const auto& other : config_.roots) {
        // A project cannot be made inside another location nested in the target: the person
        // creates it in that location instead.
        if (other.id == location.id) continue;
        const std::string otherFolder = canonicalPath(other.rootDir);
        if (otherFolder == targetFolder || !isPathStrictlyInside(otherFolder, targetFolder)) continue;
        if (isPathWithin(plan.canonicalDestination, otherFolder)) return std::nullopt;
    }
    return plan;
}

}  // namespace stackyard
