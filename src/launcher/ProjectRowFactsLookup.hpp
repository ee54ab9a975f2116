#pragma once
// The lookups behind the facts of many project rows at once, as the list stands now: each
// table (the locations by id, the recents by resolved path) is made once, and a folder's
// resolved path is asked only when a recent, an override or an individual folder could match
// it. Used inside one rebuild of the list, it resolves each path once.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "launcher/ProjectRowModel.hpp"

namespace stackyard {

class AppState;
struct RootConfig;

class ProjectRowFactsLookup {
public:
    ProjectRowFactsLookup(AppState& state, const std::vector<const ProjectFolder*>& projects);
    ProjectRowFacts facts(const ProjectFolder& project);

private:
    const RootConfig* locationOf(const ProjectFolder& project);

    AppState& state_;
    bool topLevelAll_ = false;  // the All scope, nothing browsed: rows name their location
    bool listing_ = false;      // a location, a browsed folder or a search: never-opened rows say when they changed
    std::unordered_map<std::string, const RootConfig*> locationsByID_;
    const RootConfig* lastLocation_ = nullptr;                                // the one found by id last
    std::vector<std::pair<std::string, const RootConfig*>> locationFolders_;  // "~" expanded
    std::unordered_map<std::string, Timestamp> openedByFolder_;               // by resolved path
    // The look of rows without an override, by location (none: the last entry).
    std::unordered_map<const RootConfig*, std::shared_ptr<const ProjectRowLook>> plainLooks_;
};

}  // namespace stackyard
