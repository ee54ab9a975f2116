#pragma once
#include <string>
#include <vector>

#include "core/ConfigStore.hpp"
#include "core/ProjectFolder.hpp"

namespace stackyard::bench {

// Project names shaped like a real person's: mixed case, dated names, separators, a few
// non-Latin ones, so that searching and sorting meet what they meet in use.
std::vector<std::string> projectNames(std::size_t count);

// ProjectFolder values for those names, spread over `roots` locations (no disk involved).
std::vector<ProjectFolder> projectFolders(std::size_t count, std::size_t roots = 3);

// Creates `count` project folders under `folder`, spread over `roots` location folders;
// returns the location folders.
std::vector<std::string> writeTree(const std::string& folder, std::size_t count, std::size_t roots = 3);

// A full recents list over the first projects of writeTree's tree (its location folders
// `rootFolders`), opened an hour apart, every third one a favourite.
ConfigStore::RecentsFile fullRecents(const std::vector<std::string>& rootFolders, std::size_t count);

}  // namespace stackyard::bench
