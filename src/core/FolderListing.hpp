#pragma once
// One folder's listing as kept between passes over the person's projects, the stamp that tells
// its entries changed without reading them, and the entries of many kept listings found by
// path. Listings are made once (on any thread) and never changed after, so they are shared.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProjectFolder.hpp"

namespace stackyard {

// What tells a folder's entries changed without reading them.
struct FolderStamp {
    unsigned long long device = 0, inode = 0;
    long long seconds = 0, nanoseconds = 0;
    bool operator==(const FolderStamp&) const = default;
    // Nothing when the folder cannot be looked at.
    static std::optional<FolderStamp> of(const std::string& folder);
};

// One folder's listing, in date order, with the resolved path of each entry ("" where it is
// the entry's own absolutePath), and its entries found by name.
class FolderListing {
public:
    FolderListing() = default;
    FolderListing(std::vector<ProjectFolder> projects, std::vector<std::string> resolved);

    const std::vector<ProjectFolder>& projects() const { return projects_; }
    const std::vector<std::string>& resolved() const { return resolved_; }
    // The index of the entry of that folder name.
    std::optional<std::size_t> find(std::string_view folderName) const;
    // The entry's resolved path.
    const std::string& resolvedPath(std::size_t i) const {
        return resolved_[i].empty() ? projects_[i].absolutePath : resolved_[i];
    }

private:
    std::vector<ProjectFolder> projects_;
    std::vector<std::string> resolved_;
    // Open addressing over the folder names' hashes: an index + 1, 0 for an empty slot. One
    // block for the whole listing rather than a node per name.
    std::vector<std::uint32_t> slots_;
};

// The entries of kept listings, by their folder: the resolved path of a listed entry is found
// from its folder and its name, without a table of every full path.
class ListedEntries {
public:
    void add(const std::string& folder, std::shared_ptr<const FolderListing> listing);
    void remove(const std::string& folder);
    bool empty() const { return byFolder_.empty(); }
    // The resolved path of the entry at `path`, when a kept listing lists it.
    const std::string* resolvedPath(std::string_view path) const;

private:
    std::map<std::string, std::shared_ptr<const FolderListing>, std::less<>> byFolder_;
};

}  // namespace stackyard
