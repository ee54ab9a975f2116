/*
 * Finds a listed entry's resolved path from its full path in two steps: a map gives the parent
 * folder's listing, then that listing's hash table gives the entry by name. The table is built in
 * the constructor and only read afterwards. Stamps stand apart, taken from stat for comparison.
 */
#include "core/FolderListing.hpp"

#include <functional>

#include <sys/stat.h>

namespace stackyard {

std::optional<FolderStamp> FolderStamp::of(const std::string& folder) {
    struct stat status {};
    // stat follows a symbolic link, so the stamp describes the folder it leads to.
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return FolderStamp{.device = status.st_dev,
                       .inode = status.st_ino,
                       .seconds = status.st_mtim.tv_sec,
                       .nanoseconds = status.st_mtim.tv_nsec};
}

FolderListing::FolderListing(std::vector<ProjectFolder> projects, std::vector<std::string> resolved)
    : projects_(std::move(projects)), resolved_(std::move(resolved)) {
    if (projects_.empty()) return;
    // A power of two lets a mask pick the slot, and at least half the slots stay empty, so every
    // probe ends: 3 projects get 8 slots.
    std::size_t size = 1;
    while (size < 2 * projects_.size()) size *= 2;
    slots_.assign(size, 0);
    for (std::size_t i = 0; i < projects_.size(); ++i) {
        std::size_t slot = std::hash<std::string_view>()(projects_[i].folderName) & (size - 1);
        while (slots_[slot] != 0) slot = (slot + 1) & (size - 1);
        slots_[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

// Of entries with equal names the lowest index is found, being placed first on their shared probe
// path.
std::optional<std::size_t> FolderListing::find(std::string_view folderName) const {
    if (slots_.empty()) return std::nullopt;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>()(folderName) & mask; slots_[slot] != 0;
         slot = (slot + 1) & mask)
        if (projects_[slots_[slot] - 1].folderName == folderName) return slots_[slot] - 1;
    return std::nullopt;
}

void ListedEntries::add(const std::string& folder, std::shared_ptr<const FolderListing> listing) {
    byFolder_[folder] = std::move(listing);
}

void ListedEntries::remove(const std::string& folder) { byFolder_.erase(folder); }

// The pointer leads into the kept listing and is valid only while that listing lives.
const std::string* ListedEntries::resolvedPath(std::string_view path) const {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos || byFolder_.empty()) return nullptr;
    const auto it = byFolder_.find(slash == 0 ? std::string_view("/") : path.substr(0, slash));
    if (it == byFolder_.end()) return nullptr;
    const auto i = it->second->find(path.substr(slash + 1));
    // The entry's own path as listed, so that a spelling of the folder that is not the
    // listing's never takes its entries' resolved paths.
    if (!i || it->second->projects()[*i].absolutePath != path) return nullptr;
    return &it->second->resolvedPath(*i);
}

}  // namespace stackyard
