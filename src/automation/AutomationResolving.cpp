// Turning a loosely written project, location or individual folder into exactly one of the
// configuration's, or a failure that lists what the person could have meant.
#include <algorithm>
#include <chrono>
#include <set>
#include <unordered_set>

#include "automation/ArgumentReaders.hpp"
#include "automation/AutomationService.hpp"
#include "core/FolderNaming.hpp"
#include "core/LocationReading.hpp"
#include "core/Paths.hpp"
#include "core/ResolvedPaths.hpp"
#include "core/SearchRules.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

using Automation::Failure;

namespace {

constexpr std::size_t maxProjectSuggestions = 5;

std::vector<std::string> pathsOf(const std::vector<ProjectFolder>& projects) {
    std::vector<std::string> paths;
    paths.reserve(projects.size());
    for (const auto& p : projects) paths.push_back(p.path);
    return paths;
}

[[noreturn]] void failAmbiguous(const std::string& name, const std::vector<ProjectFolder>& matches) {
    throw Failure(
        "ambiguous_project",
        inQuotes(name) + " matches " + std::to_string(matches.size()) + " folders \u2014 pass a path or ROOT/FOLDER.",
        pathsOf(matches));
}

// How long a folder's stamp must be older than a reading to be trusted at the next call: more
// than the coarse tick the kernel stamps modification times with.
constexpr auto stampSettlingTime = std::chrono::seconds(1);

// A project named as "ROOT/FOLDER" names its location before the first slash, unless the
// location was given on its own.
struct LocatedName {
    std::optional<std::string> location;
    std::string name;
};
LocatedName splitLocation(const std::string& text, const std::optional<std::string>& rootText) {
    if (rootText) return {*rootText, text};
    const auto slash = text.find('/');
    if (slash == std::string::npos) return {std::nullopt, text};
    return {text.substr(0, slash), text.substr(slash + 1)};
}

// A nested name is tried as a path inside the location first. It is standardised and must
// stay inside the location, so "code/../../etc" never names a folder elsewhere as one of the
// location's projects; it then only matches by name.
std::optional<std::string> nestedPathInside(const RootConfig& root, const std::string& name) {
    if (name.find('/') == std::string::npos) return std::nullopt;
    const std::string folder = standardizedPath(expandingTilde(root.rootDir));
    std::string joined = standardizedPath(joinPath(folder, name));
    if (!isPathStrictlyInside(joined, folder)) return std::nullopt;
    return joined;
}

// The one match; nothing for none, and a failure listing them all for more than one.
std::optional<ProjectFolder> onlyMatch(const std::string& name, const std::vector<ProjectFolder>& matches) {
    if (matches.size() > 1) failAmbiguous(name, matches);
    if (matches.empty()) return std::nullopt;
    return matches.front();
}

// The candidate `name` means: by its folder name in any case, else by the words a search
// reads in it, a dated folder's date left out.
std::optional<ProjectFolder> matchByName(const std::string& name, const std::vector<ProjectFolder>& candidates) {
    // Names compare under canonical equivalence: a folder name stored decomposed matches the
    // same name typed composed. The typed name is composed once, each candidate's name once.
    const std::string loweredName = unicode::nfc(unicode::lowercased(name));
    std::vector<ProjectFolder> matches;
    for (const auto& candidate : candidates)
        if (unicode::nfc(unicode::lowercased(candidate.folderName)) == loweredName) matches.push_back(candidate);
    if (auto match = onlyMatch(name, matches)) return match;

    const std::string searchName = unicode::nfc(normalizedSearchText(name));
    if (searchName.empty()) return std::nullopt;
    for (const auto& candidate : candidates)
        if (unicode::nfc(normalizedSearchText(undatedTitle(candidate.folderName))) == searchName)
            matches.push_back(candidate);
    return onlyMatch(name, matches);
}

// Offers the closest few candidates, ranked as a search ranks them.
[[noreturn]] void failNotFound(const std::string& name, const std::optional<std::string>& locationText,
                               const std::vector<ProjectFolder>& candidates) {
    const SearchQuery query(name);
    std::vector<ProjectFolder> suggestions;
    for (const auto& candidate : candidates)
        if (containsEveryWord(query, candidate.folderName)) suggestions.push_back(candidate);
    sortProjectsByRelevance(suggestions, query, {}, {});
    if (suggestions.size() > maxProjectSuggestions) suggestions.resize(maxProjectSuggestions);

    std::string message = "No project named " + inQuotes(name);
    if (locationText) message += " in " + *locationText;
    message += ".";
    throw Failure("not_found", message, suggestions.empty() ? std::nullopt : std::optional(pathsOf(suggestions)));
}

}  // namespace

std::optional<ProjectFolder> AutomationService::projectFolderAtPath(const std::string& path, const ConfigFile& config,
                                                                    const std::optional<std::string>& rootID) const {
    if (!ProjectScanner::isFolder(path)) return std::nullopt;
    const FileDates dates = ProjectScanner::entryDates(path);
    const std::string folderName = lastPathComponent(path);
    std::optional<std::string> root = rootID;
    if (!root) {
        if (const auto containing = rootConfigContaining(path, config)) root = containing->id;
    }
    std::optional<Timestamp> parsedDate;
    if (const auto dated = parseDatedFolderName(folderName)) parsedDate = dated->date;
    return ProjectFolder{
        .path = abbreviatingTilde(path),
        .absolutePath = path,
        .folderName = folderName,
        .rootID = root,
        .parsedDate = parsedDate,
        .birthDate = dates.birthDate,
        .modifiedDate = dates.modifiedDate,
    };
}

std::vector<ProjectFolder> AutomationService::rootProjects(const RootConfig& root) const {
    return locationListing(expandingTilde(root.rootDir), root.id)->projects();
}

std::vector<ProjectFolder> AutomationService::allProjectCandidates(const ConfigFile& config,
                                                                   const std::vector<RecentEntry>& recents,
                                                                   const Overrides& overrides) const {
    ResolvedPaths resolved;
    std::vector<ProjectFolder> folders;
    for (auto& group : projectCandidates(config, recents, overrides, resolved).groups)
        for (auto& candidate : group) folders.push_back(std::move(candidate.folder));
    return folders;
}

std::vector<AutomationService::Candidate*> AutomationService::Candidates::all() {
    std::size_t count = 0;
    for (const auto& group : groups) count += group.size();
    std::vector<Candidate*> out;
    out.reserve(count);
    for (auto& group : groups)
        for (auto& candidate : group) out.push_back(&candidate);
    return out;
}

std::shared_ptr<const FolderListing> AutomationService::locationListing(
    const std::string& folder, const std::optional<std::string>& rootID) const {
    const auto key = std::make_pair(folder, rootID);
    KeptListing& kept = keptListings_[key];
    const auto startedAt = std::chrono::system_clock::now();
    LocationReading reading = kept.stamp ? LocationReading::reread(folder, rootID, kept.listing, *kept.stamp)
                                         : LocationReading::read(folder, rootID);
    // Nothing tells this process of a change made in the same clock tick as the stamp it read,
    // as a folder watch does in the app: a stamp that recent is read afresh next time.
    const bool settled =
        reading.stamp && timestampFromUnixTime(reading.stamp->seconds, reading.stamp->nanoseconds).value_or(startedAt) <
                             startedAt - stampSettlingTime;
    kept = {.listing = reading.listing, .stamp = settled ? reading.stamp : std::nullopt};
    return reading.listing;
}

void AutomationService::addRootCandidates(const RootConfig& root, Candidates& into, const CandidateFilter& keep,
                                          PathIdentitySet* taken) const {
    const auto listing = locationListing(expandingTilde(root.rootDir), root.id);
    into.listings.push_back(listing);
    std::vector<Candidate>& out = into.groups.emplace_back();
    // In date order already, each entry with its resolved path: the newer of a link and the
    // sibling it leads to takes the folder, and a folder an earlier location took is its.
    const auto& projects = listing->projects();
    for (std::size_t i = 0; i < projects.size(); ++i) {
        const std::string& identity = listing->resolvedPath(i);
        if (keep && !keep(projects[i])) {
            if (taken) taken->insert(StoredPathIdentity{identity, {}});
            continue;
        }
        if (taken && !taken->insert(StoredPathIdentity{identity, {}}).second) continue;
        out.push_back({.folder = projects[i], .resolvedPath = &identity});
    }
}

AutomationService::Candidates AutomationService::projectCandidates(const ConfigFile& config,
                                                                   const std::vector<RecentEntry>& recents,
                                                                   const Overrides& overrides, ResolvedPaths& resolved,
                                                                   const CandidateFilter& keep) const {
    Candidates candidates;
    PathIdentitySet taken;
    std::unordered_set<std::string> scannedFolders;
    // The first source that yields a folder wins, so a location's project keeps its location
    // even when it is also an individual folder, recent, or reached through a link.
    for (const auto& root : config.roots) {
        // A second location on the same folder finds only what the first one took.
        if (!scannedFolders.insert(resolved.of(expandingTilde(root.rootDir))).second) continue;
        addRootCandidates(root, candidates, keep, &taken);
    }
    std::vector<Candidate>& others = candidates.groups.emplace_back();
    auto takeFolderAt = [&](const std::string& stored, const std::optional<std::string>& rootID) {
        auto project = projectFolderAtPath(expandingTilde(stored), config, rootID);
        if (!project) return;
        const std::string& path = resolved.of(stored);
        if (!taken.insert(StoredPathIdentity{path, {}}).second) return;
        if (keep && !keep(*project)) return;
        others.push_back({.folder = std::move(*project), .resolvedPath = &path});
    };
    for (const auto& folder : config.individualFolders) takeFolderAt(folder.path, std::nullopt);
    for (const auto& entry : recents) takeFolderAt(entry.path, entry.rootID);
    for (const auto& [path, override] : overrides) takeFolderAt(path, std::nullopt);
    return candidates;
}

ProjectFolder AutomationService::resolveProject(std::string_view text, const std::optional<std::string>& rootText,
                                                const ConfigFile& config, const RecentsFile& recents) const {
    const std::string trimmed = trimmingWhitespace(text);
    if (trimmed.empty()) throw Failure("missing_project", "Name a project: a folder name, ROOT/FOLDER, or a path.");

    if (isPathForm(trimmed)) {
        const std::string path = normalizedPathArgument(trimmed);
        if (auto project = projectFolderAtPath(path, config, std::nullopt)) return *project;
        throw Failure("not_found", "No folder at " + abbreviatingTilde(path) + ".");
    }

    const auto [locationText, name] = splitLocation(trimmed, rootText);
    std::vector<ProjectFolder> candidates;
    if (locationText) {
        const RootConfig root = resolveRoot(*locationText, config);
        if (const auto nested = nestedPathInside(root, name)) {
            if (auto project = projectFolderAtPath(*nested, config, std::nullopt)) return *project;
        }
        candidates = rootProjects(root);
    } else {
        candidates = allProjectCandidates(config, recents.recents, recents.overrides);
    }
    if (auto match = matchByName(name, candidates)) return *match;
    failNotFound(name, locationText, candidates);
}

RootConfig AutomationService::resolveRoot(std::string_view text, const ConfigFile& config) {
    const std::string trimmed = trimmingWhitespace(text);
    if (trimmed.empty()) throw Failure("missing_root", "Name a root.", rootChoices(config));

    for (const auto& root : config.roots)
        if (root.id == trimmed) return root;

    if (isPathForm(trimmed)) {
        const std::string wanted = resolvedPath(normalizedPathArgument(trimmed));
        for (const auto& root : config.roots)
            if (resolvedPath(root.rootDir) == wanted) return root;
    }

    const std::string key = nameKey(trimmed);
    std::vector<RootConfig> matches;
    for (const auto& root : config.roots)
        if (nameKey(root.id) == key || nameKey(root.name) == key || nameKey(root.displayName()) == key)
            matches.push_back(root);
    if (matches.size() == 1) return matches.front();
    if (matches.size() > 1) {
        std::vector<std::string> choices;
        choices.reserve(matches.size());
        for (const auto& root : matches) choices.push_back(rootChoiceLine(root));
        throw Failure("ambiguous_root", inQuotes(trimmed) + " matches more than one root \u2014 use its id.", choices);
    }
    throw Failure("unknown_root", "No root named " + inQuotes(trimmed) + ".", rootChoices(config));
}

void AutomationService::requireReadableRoot(const RootConfig& root) {
    if (isReadable(expandingTilde(root.rootDir))) return;
    throw Failure("no_access", "Stackyard can't read " + root.rootDir + ". Open Stackyard and choose Grant access on " +
                                   root.displayName() + ".");
}

IndividualFolderConfig AutomationService::resolveFolder(std::string_view text, const ConfigFile& config) {
    const std::string trimmed = trimmingWhitespace(text);
    for (const auto& folder : config.individualFolders)
        if (folder.id == trimmed) return folder;

    std::vector<IndividualFolderConfig> matches;
    if (isPathForm(trimmed)) {
        const std::string wanted = resolvedPath(normalizedPathArgument(trimmed));
        for (const auto& folder : config.individualFolders)
            if (resolvedPath(folder.path) == wanted) return folder;
    } else {
        const std::string lowered = unicode::lowercased(trimmed);
        for (const auto& folder : config.individualFolders)
            if (unicode::canonicallyEqual(unicode::lowercased(lastPathComponent(folder.path)), lowered))
                matches.push_back(folder);
        if (matches.size() == 1) return matches.front();
        if (matches.size() > 1) {
            std::vector<std::string> choices;
            choices.reserve(matches.size());
            for (const auto& folder : matches) choices.push_back(folder.path);
            throw Failure("ambiguous_folder", inQuotes(trimmed) + " matches more than one folder \u2014 use its path.",
                          choices);
        }
    }
    std::vector<std::string> choices;
    for (const auto& folder : config.individualFolders) choices.push_back(folder.path);
    throw Failure("unknown_folder", "No individual folder " + inQuotes(trimmed) + " in Stackyard.", choices);
}

}  // namespace stackyard
