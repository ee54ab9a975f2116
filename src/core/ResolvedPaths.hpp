#pragma once
// Resolved paths (the identity of a folder, see resolvedPath) of many folders at once, for
// one pass over the person's projects. Each answer is computed once and kept for the life of
// the object, so an object must not outlive the pass it serves: folders may move between
// passes. A folder that is no symbolic link resolves to its parent's resolved path and its
// own name, so each parent (a location) is resolved once, and entries the scanner has
// already looked at cost nothing more.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/FolderListing.hpp"
#include "core/ProjectScanner.hpp"

namespace stackyard {

class ResolvedPaths {
public:
    // The same text as resolvedPath(path).
    const std::string& of(const std::string& path);
    // A resolved path worked out elsewhere (merging recents, say).
    void remember(const std::string& path, std::string resolved);
    // Resolved paths kept from earlier passes (the entries of location listings that are
    // known to be unchanged), consulted after the object's own.
    using Table = ListedEntries;
    void adopt(std::shared_ptr<const Table> table) { adopted_ = std::move(table); }
    bool hasAdopted() const { return adopted_ != nullptr; }

    // Scans `folder` like ProjectScanner::scan and works out the resolved path of every entry
    // listed from the one look the scan already took at it: handed out in `resolved` by index
    // ("" where it is the entry's own absolutePath) when asked, and learnt when `learn`.
    std::vector<ProjectFolder> scan(const ProjectScanner& scanner, const std::string& folder,
                                    const std::optional<std::string>& rootID,
                                    std::vector<std::string>* resolved = nullptr, bool learn = true);

private:
    std::string resolve(const std::string& path);

    std::unordered_map<std::string, std::string> known_;
    std::shared_ptr<const Table> adopted_;
};

}  // namespace stackyard
