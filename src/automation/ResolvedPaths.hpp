#pragma once
// The resolved paths of one call's stored paths, each worked out once: a listing meets the
// paths of recents and overrides several times (merging, re-keying, gathering, looking up),
// and resolving one walks the disk.
#include <string>
#include <unordered_map>

namespace stackyard {

class ResolvedPaths {
public:
    // The same text as resolvedPath(path).
    const std::string& of(const std::string& path);
    // A resolved path worked out elsewhere (merging recents, say).
    void remember(const std::string& path, std::string resolved);

private:
    std::unordered_map<std::string, std::string> known_;
};

}  // namespace stackyard
