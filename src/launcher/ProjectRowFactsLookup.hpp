#pragma once
// The lookups behind the facts of many project rows at once, as the list stands now: each
// table (the locations by id, the recents by resolved path) is made once, and a folder's
// resolved path is asked only when a recent, an override or an individual folder could match
// it. Rows that share the known projects' folders take their override and last opening from
// the state's table of those. Used inside one rebuild of the list, it resolves each path once.
// It keeps its own copy of the locations, so rows taken earlier can still ask it for the facts
// of a row first shown after the configuration changed.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/RecentEntry.hpp"
#include "core/RootConfig.hpp"
#include "launcher/ProjectRowModel.hpp"
#include "state/AppState.hpp"

namespace stackyard {

class KeptRowFacts;

class ProjectRowFactsLookup {
public:
    // With `kept`, the known projects' facts are taken from it and kept in it, until it drops
    // them; `kept` outlives the lookup.
    explicit ProjectRowFactsLookup(AppState& state, KeptRowFacts* kept = nullptr);
    ProjectRowFactsLookup(const ProjectRowFactsLookup&) = delete;
    ProjectRowFactsLookup& operator=(const ProjectRowFactsLookup&) = delete;
    ProjectRowFacts facts(const ProjectFolder& project);
    // Whether the project's facts can be asked for after the state changed or the pass ended:
    // it is one of the known projects whose table was taken and, where rows name their
    // location, it has one. Any other row's facts need the state as it stands now.
    bool answersLater(const ProjectFolder& project);

private:
    const RootConfig* locationOf(const ProjectFolder& project);
    ProjectRowFacts lookUp(const ProjectFolder& project);
    std::shared_ptr<const ProjectRowLook> lookOf(const RootConfig* location,
                                                 const std::optional<ProjectOverride>& override);
    std::optional<Timestamp> lastOpening(const ProjectFolder& project);

    AppState& state_;
    KeptRowFacts* kept_;
    unsigned keptKind_ = 0;
    std::uint64_t keptGeneration_ = 0;  // what `kept_` held when followed
    bool topLevelAll_ = false;          // the All scope, nothing browsed: rows name their location
    bool listing_ = false;  // a location, a browsed folder or a search: never-opened rows say when they changed
    AppState::KnownProjectTable known_;  // as the pass under way held it when made
    std::vector<RootConfig> locations_;  // as configured when made
    std::unordered_map<std::string, const RootConfig*> locationsByID_;
    const RootConfig* lastLocation_ = nullptr;                                // the one found by id last
    std::vector<std::pair<std::string, const RootConfig*>> locationFolders_;  // "~" expanded
    // By resolved path, for folders that are not the known projects themselves; made when first asked.
    const std::unordered_map<std::string, Timestamp>& openedByFolder();
    std::optional<std::unordered_map<std::string, Timestamp>> openedByFolder_;
    // The look of rows without an override, by location (none: the last entry).
    std::unordered_map<const RootConfig*, std::shared_ptr<const ProjectRowLook>> plainLooks_;
};

}  // namespace stackyard
