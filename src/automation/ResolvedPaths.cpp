/*
 * Resolves a path on first request and answers later ones from memory; references handed out
 * survive further insertions.
 */
#include "automation/ResolvedPaths.hpp"

#include "core/Paths.hpp"

namespace stackyard {

const std::string& ResolvedPaths::of(const std::string& path) {
    auto it = known_.find(path);
    if (it == known_.end()) it = known_.emplace(path, resolvedPath(path)).first;
    return it->second;
}

// A path already known keeps its earlier text.
void ResolvedPaths::remember(const std::string& path, std::string resolved) { known_.emplace(path, std::move(resolved)); }

}  // namespace stackyard
