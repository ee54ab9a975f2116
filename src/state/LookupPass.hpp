#pragma once
// What one pass over the person's projects has already worked out: resolved paths, folder
// listings, the existing recents, the known projects and the overrides by folder. A pass
// lasts for one lookup or one rebuild of the list, never longer, so that folders made, moved
// or removed outside the app are seen at the next keystroke; within it, each folder is listed
// and each path resolved once, however many lookups ask. Only the location listings outlive
// it, while their folders are watched (KeptListings).
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ProjectFolder.hpp"
#include "core/RecentEntry.hpp"
#include "core/ResolvedPaths.hpp"
#include "state/AppState.hpp"
#include "state/KeptListings.hpp"

namespace stackyard {

class LookupPass {
public:
    ResolvedPaths canonical;
    // Each location's listing, kept ones included (held here for the pass, however the kept
    // ones change meanwhile).
    std::map<KeptListings::Key, std::shared_ptr<const FolderListing>> listings;
    std::optional<std::vector<RecentEntry>> existingRecents;
    std::optional<std::vector<ProjectFolder>> locationProjects;
    std::optional<std::vector<ProjectFolder>> individualFolderProjects;
    std::shared_ptr<const std::vector<ProjectFolder>> knownProjects;            // of existingRecents
    std::shared_ptr<const NameOrder> knownNameOrder;                            // of knownProjects
    std::shared_ptr<const RecentsMap> knownRecents;                             // of knownProjects
    std::shared_ptr<const SearchableNames> knownSearchable;                     // of knownProjects
    std::shared_ptr<const std::vector<AppState::KnownProjectLink>> knownLinks;  // of knownProjects
    std::shared_ptr<const AppState::KnownStanding> knownStanding;               // of knownProjects
    // Resolved path of an override key -> the first key, in the file's order, naming that folder.
    std::optional<std::unordered_map<std::string, std::string>> overrideKeys;
};

// Opens a pass for the state unless one is under way; the pass that opened it ends it.
class AppState::PassScope {
public:
    explicit PassScope(AppState& state) : state_(state), owns_(!state.pass_) {
        if (owns_) state_.pass_ = std::make_unique<LookupPass>();
    }
    ~PassScope() {
        if (owns_) state_.pass_.reset();
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    AppState& state_;
    bool owns_;
};

}  // namespace stackyard
