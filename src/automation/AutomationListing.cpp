// Listing and searching the person's projects.
#include <algorithm>
#include <unordered_map>

#include "automation/ArgumentReaders.hpp"
#include "automation/AutomationService.hpp"
#include "automation/ProjectRecord.hpp"
#include "core/FolderNaming.hpp"
#include "core/Paths.hpp"
#include "core/ResolvedPaths.hpp"
#include "core/SearchRules.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

using Automation::Failure;

namespace {

using OverridesByIdentity = ByPathIdentity<const ProjectOverride*>;

// The overrides keyed by the resolved path of their stored keys (the last of keys that name one
// folder counts, as with the map built from them one by one).
OverridesByIdentity overridesByIdentity(const AutomationService::Overrides& overrides, ResolvedPaths& resolved) {
    OverridesByIdentity byPath;
    for (const auto& [path, override] : overrides) byPath[resolved.of(path)] = &override;
    return byPath;
}

const ProjectOverride* overrideFor(PathIdentity identity, const OverridesByIdentity& byPath) {
    if (byPath.empty()) return nullptr;
    const auto it = byPath.find(identity);
    return it == byPath.end() ? nullptr : it->second;
}

std::optional<ProjectOverride> optional(const ProjectOverride* override) {
    return override ? std::optional<ProjectOverride>(*override) : std::nullopt;
}

// Fills `total` and `truncated`; the number of projects to report.
std::size_t applyLimit(std::size_t count, std::optional<std::int64_t> limit, Automation::ProjectsReport& report) {
    report.total = static_cast<std::int64_t>(count);
    const std::size_t kept =
        limit && *limit >= 0 && static_cast<std::size_t>(*limit) < count ? static_cast<std::size_t>(*limit) : count;
    report.truncated = kept < count;
    return kept;
}

}  // namespace

// The projects of the named location (newest first), or every candidate with a warning for
// each location or folder that could not be read; records the scope in the report.
AutomationService::Candidates AutomationService::candidatesInScope(const std::optional<std::string>& root,
                                                                   const ConfigFile& config, const RecentsFile& recents,
                                                                   ResolvedPaths& resolved,
                                                                   Automation::ProjectsReport& report,
                                                                   const CandidateFilter& keep) const {
    if (root) {
        const RootConfig location = resolveRoot(*root, config);
        requireReadableRoot(location);
        report.root = location.id;
        Candidates candidates;
        addRootCandidates(location, candidates, keep);
        return candidates;
    }
    report.warnings = accessWarnings(config);
    return projectCandidates(config, recents.recents, recents.overrides, resolved, keep);
}

std::optional<std::vector<std::string>> AutomationService::accessWarnings(const ConfigFile& config) {
    std::vector<std::string> warnings;
    for (const auto& root : config.roots)
        if (!isReadable(expandingTilde(root.rootDir)))
            warnings.push_back("Root " + root.id + " (" + root.rootDir +
                               ") isn't readable, so it was skipped \u2014 open Stackyard and choose Grant access.");
    for (const auto& folder : config.individualFolders)
        if (!ProjectScanner::isFolder(expandingTilde(folder.path)))
            warnings.push_back("Folder " + folder.path +
                               " isn't reachable \u2014 reconnect it in Stackyard \u2192 Settings \u2192 Locations.");
    if (warnings.empty()) return std::nullopt;
    return warnings;
}

Automation::ProjectsReport AutomationService::listProjects(const std::optional<std::string>& root,
                                                           std::optional<std::int64_t> limit) {
    const ConfigFile config = loadConfiguration();
    ResolvedPaths resolved;
    const RecentsFile recents = readRecentsFile(resolved);
    const OverridesByIdentity byPath = overridesByIdentity(recents.overrides, resolved);

    Automation::ProjectsReport report;
    Candidates gathered = candidatesInScope(root, config, recents, resolved, report);
    const std::vector<Candidate*> candidates = gathered.all();
    std::vector<std::size_t> order(candidates.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (!root) {
        std::vector<const ProjectFolder*> folders;
        folders.reserve(candidates.size());
        for (const auto* candidate : candidates) folders.push_back(&candidate->folder);
        order = orderProjectsByName(folders);
    }
    const std::size_t kept = applyLimit(candidates.size(), limit, report);
    report.projects.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) {
        Candidate& candidate = *candidates[order[i]];
        const ProjectOverride* override = overrideFor(candidate.identity(), byPath);  // before the folder is taken over
        report.projects.push_back(Automation::projectRecord(std::move(candidate.folder), optional(override)));
    }
    return report;
}

Automation::ProjectsReport AutomationService::searchProjects(std::string_view query,
                                                             const std::optional<std::string>& root, bool exact,
                                                             std::optional<std::int64_t> limit) {
    // The query is brought into search form once; every name is then graded against that.
    const SearchQuery search(query);
    if (search.words.empty()) throw Failure("missing_query", "Search needs a name to look for.");

    const ConfigFile config = loadConfiguration();
    ResolvedPaths resolved;
    const RecentsFile recents = readRecentsFile(resolved);
    const OverridesByIdentity byPath = overridesByIdentity(recents.overrides, resolved);

    Automation::ProjectsReport report;
    report.query = std::string(query);
    // The word filter as the folders are gathered: most names fail it, and nothing else is
    // kept or worked out for them (they still take their folder from later sources).
    Candidates gathered = candidatesInScope(root, config, recents, resolved, report, [&](const ProjectFolder& folder) {
        return containsEveryWord(search, folder.folderName);
    });

    std::vector<ProjectFolder> passing;
    std::vector<PathIdentity> identities;
    std::vector<MatchTier> tiers;
    for (const auto* candidate : gathered.all()) {
        const MatchTier tier = matchTier(search, candidate->folder.folderName);
        if (exact && tier != MatchTier::exact) continue;
        identities.push_back(candidate->identity());  // views into `gathered`, which stays
        passing.push_back(candidate->folder);
        tiers.push_back(tier);
    }

    Favourites favourites;
    std::vector<const ProjectOverride*> overrides;
    for (std::size_t i = 0; i < passing.size(); ++i) {
        overrides.push_back(overrideFor(identities[i], byPath));
        if (overrides.back() && overrides.back()->icon) favourites.insert(passing[i].absolutePath);
    }
    // The last-opened date of a project is its recent entry's (the first one of its folder).
    RecentsMap lastOpened;
    if (!recents.recents.empty()) {
        ByPathIdentity<const RecentEntry*> entryByIdentity;
        for (const auto& entry : recents.recents) entryByIdentity.emplace(resolved.of(entry.path), &entry);
        for (std::size_t i = 0; i < passing.size(); ++i)
            if (const auto it = entryByIdentity.find(identities[i]); it != entryByIdentity.end())
                lastOpened.emplace(passing[i].absolutePath, *it->second);
    }

    const auto order = orderProjectsByRelevance(passing, tiers, favourites, lastOpened);
    report.exactMatch = std::find(tiers.begin(), tiers.end(), MatchTier::exact) != tiers.end();
    const std::size_t kept = applyLimit(passing.size(), limit, report);
    report.projects.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) {
        const std::size_t at = order[i];
        report.projects.push_back(
            Automation::projectRecord(passing[at], optional(overrides[at]), Automation::matchLabel(tiers[at])));
    }
    return report;
}

}  // namespace stackyard
