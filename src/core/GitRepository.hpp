#pragma once
// Makes a folder an empty git repository without running git: the layout `git init` writes
// for a fresh repository (no commits, no index, no hooks), with the current branch named by
// the caller.
#include <string>
#include <string_view>

namespace stackyard {

// The `.git/config` of a new repository, as `git init` writes it on Linux.
extern const std::string_view gitConfigText;

// Writes `.git` into `folder` (creating the folder and its parents when missing) with HEAD on
// `branch`. Returns false, writing nothing, when `folder` already has a `.git` entry (a
// folder or a file). Throws std::system_error when a folder or file cannot be written; what
// this call created is removed again first, so a later call starts afresh.
bool initializeGitRepository(const std::string& folder, std::string_view branch);

}  // namespace stackyard
