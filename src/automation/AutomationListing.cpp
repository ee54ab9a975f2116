// Listing and searching the person's projects.
#include <algorithm>

#include "automation/AutomationService.hpp"
#include "automation/ProjectRecord.hpp"
#include "automation/ResolvedPaths.hpp"
#include "automation/ArgumentReaders.hpp"
#include "core/FolderNaming.hpp"
#include "core/Paths.hpp"
#include "core/SearchRules.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

using Automation::Failure;

namespace {

// The override of a project, looked up by its resolved path; the lookup resolves nothing
// when there are no overrides at all.
std::optional<ProjectOverride> overrideFor(const ProjectFolder& folder, const AutomationService::Overrides& byPath,
                                          ResolvedPaths& resolved) {
    if (byPath.empty()) return std::nullopt;
    const auto it = byPath.find(resolved.of(folder.absolutePath));
    if (it == byPath.end()) return std::nullopt;
    return it->second;
}

// Cuts the list to the limit and fills `total` and `truncated`.
void applyLimit(std::vector<ProjectFolder>& projects, std::optional<std::int64_t> limit,
                Automation::ProjectsReport& report) {
    report.total = static_cast<std::int64_t>(projects.size());
    if (limit && *limit >= 0 && static_cast<std::size_t>(*limit) < projects.size())
        projects.resize(static_cast<std::size_t>(*limit));
    report.truncated = static_cast<std::int64_t>(projects.size()) < report.total;
}

}  // namespace

// The projects of the named location (newest first), or every candidate with a warning for
// each location or folder that could not be read; records the scope in the report.
std::vector<ProjectFolder> AutomationService::projectsInScope(const std::optional<std::string>& root,
                                                              const ConfigFile& config, const RecentsFile& recents,
                                                              Automation::ProjectsReport& report) const {
    if (root) {
        const RootConfig location = resolveRoot(*root, config);
        requireReadableRoot(location);
        report.root = location.id;
        return rootProjects(location);
    }
    report.warnings = accessWarnings(config);
    return allProjectCandidates(config, recents.recents, recents.overrides);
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
    const RecentsFile recents = readRecentsFile();
    const Overrides byPath = overridesByResolvedPath(recents.overrides);

    Automation::ProjectsReport report;
    std::vector<ProjectFolder> projects = projectsInScope(root, config, recents, report);
    if (!root) sortProjectsByName(projects);
    applyLimit(projects, limit, report);
    ResolvedPaths resolved;
    for (const auto& project : projects)
        report.projects.push_back(Automation::projectRecord(project, overrideFor(project, byPath, resolved)));
    return report;
}

Automation::ProjectsReport AutomationService::searchProjects(std::string_view query,
                                                             const std::optional<std::string>& root, bool exact,
                                                             std::optional<std::int64_t> limit) {
    // The query is brought into search form once; every name is then graded against that.
    const SearchQuery search(query);
    if (search.words.empty()) throw Failure("missing_query", "Search needs a name to look for.");

    const ConfigFile config = loadConfiguration();
    const RecentsFile recents = readRecentsFile();
    const Overrides byPath = overridesByResolvedPath(recents.overrides);

    Automation::ProjectsReport report;
    report.query = std::string(query);
    std::vector<ProjectFolder> candidates = projectsInScope(root, config, recents, report);

    std::vector<ProjectFolder> passing;
    for (auto& candidate : candidates) {
        if (!containsEveryWord(search, candidate.folderName)) continue;
        if (exact && matchTier(search, candidate.folderName) != MatchTier::exact) continue;
        passing.push_back(std::move(candidate));
    }

    ResolvedPaths resolved;
    Favourites favourites;
    std::vector<std::optional<ProjectOverride>> overrides;
    for (const auto& project : passing) {
        overrides.push_back(overrideFor(project, byPath, resolved));
        if (overrides.back() && overrides.back()->icon) favourites.insert(project.absolutePath);
    }
    RecentsMap lastOpened;
    if (!recents.recents.empty()) {
        std::map<std::string, const RecentEntry*> entryByPath;
        for (const auto& entry : recents.recents) entryByPath.emplace(resolvedPath(entry.path), &entry);
        for (const auto& project : passing)
            if (const auto it = entryByPath.find(resolved.of(project.absolutePath)); it != entryByPath.end())
                lastOpened.emplace(project.absolutePath, *it->second);
    }
    std::map<std::string, std::optional<ProjectOverride>> overrideByPath;
    for (std::size_t i = 0; i < passing.size(); ++i) overrideByPath.emplace(passing[i].absolutePath, overrides[i]);

    sortProjectsByRelevance(passing, search, favourites, lastOpened);
    report.exactMatch = std::any_of(passing.begin(), passing.end(), [&](const ProjectFolder& p) {
        return matchTier(search, p.folderName) == MatchTier::exact;
    });
    applyLimit(passing, limit, report);
    for (const auto& project : passing)
        report.projects.push_back(Automation::projectRecord(project, overrideByPath[project.absolutePath],
                                                            Automation::matchLabel(matchTier(search, project.folderName))));
    return report;
}

}  // namespace stackyard
