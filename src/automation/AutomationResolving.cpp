// Turning a loosely written project, location or individual folder into exactly one of the
// configuration's, or a failure that lists what the person could have meant.
#include <algorithm>
#include <set>
#include <unordered_set>

#include "automation/ArgumentReaders.hpp"
#include "automation/AutomationService.hpp"
#include "core/FolderNaming.hpp"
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

// What a location lists, in listing order: the folders kept whole, and of the others only
// what deciding which source takes a folder needs (its name, and its date for the order).
struct ListedEntry {
    std::size_t kept = 0;  // index into the kept candidates, or onlyTaken
    // Of a folder only taken: its identity (whose name is the folder's own, but for a
    // link, whose identity is whole and whose name is kept beside it) and its date.
    StoredPathIdentity identity;
    std::string linkName;
    std::optional<Timestamp> date;
};
constexpr std::size_t onlyTaken = static_cast<std::size_t>(-1);

// The date a location's folders are ordered by, as sortProjectsByDate reads it.
std::optional<Timestamp> listingDate(const ProjectFolder& project) {
    return project.parsedDate ? project.parsedDate : project.modifiedDate;
}

ListedEntry onlyTakenEntry(ProjectFolder&& project, bool isLink, ResolvedPaths& resolved,
                           const std::string& resolvedFolder) {
    const auto date = listingDate(project);
    if (isLink) return {onlyTaken, {resolved.of(project.absolutePath), {}}, std::move(project.folderName), date};
    return {onlyTaken, {resolvedFolder, std::move(project.folderName)}, {}, date};
}

// Without a link, the folders of one location are all different ones: those only taken
// take theirs in any order, and only the kept ones need ordering.
void takeUnordered(std::vector<ListedEntry>& entries, PathIdentitySet& taken) {
    std::erase_if(entries, [&](ListedEntry& entry) {
        if (entry.kept != onlyTaken) return false;
        taken.insert(std::move(entry.identity));
        return true;
    });
}

// Entries are ordered by small keys rather than moved themselves.
struct OrderKey {
    Timestamp date;
    std::string_view name;
    std::size_t entry;
};

// A folder only taken keeps its name in its identity (a link's is its own last component).
OrderKey onlyTakenKey(const ListedEntry& entry, std::size_t index) {
    const std::string_view name = entry.identity.name.empty() ? entry.linkName : entry.identity.name;
    return {entry.date.value_or(Timestamp::min()), name, index};
}

OrderKey keptKey(const ProjectFolder& folder, std::size_t index) {
    return {listingDate(folder).value_or(Timestamp::min()), folder.folderName, index};
}

// Newest first, as sortProjectsByDate orders the folders (stable: listing order otherwise).
void sortNewestFirst(std::vector<OrderKey>& order) {
    std::stable_sort(order.begin(), order.end(), [](const OrderKey& a, const OrderKey& b) {
        if (a.date != b.date) return a.date > b.date;
        return unicode::compareNames(a.name, b.name) < 0;
    });
}

// False when an earlier entry or source took the folder already.
bool takeIdentity(PathIdentitySet& taken, const PathIdentity& identity) {
    return taken.insert(StoredPathIdentity{identity.folder, std::string(identity.name)}).second;
}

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
    auto projects = scanner_.scan(expandingTilde(root.rootDir), root.id);
    sortProjectsByDate(projects);
    return projects;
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

std::vector<AutomationService::Candidate> AutomationService::rootCandidates(const RootConfig& root,
                                                                            ResolvedPaths& resolved,
                                                                            const CandidateFilter& keep,
                                                                            PathIdentitySet* taken) const {
    const std::string folder = expandingTilde(root.rootDir);
    const std::string& resolvedFolder = resolved.of(folder);

    std::vector<Candidate> kept;
    std::vector<ListedEntry> entries;
    bool hasLink = false;
    const bool listed = scanner_.scan(folder, root.id, [&](ProjectFolder&& project, bool isLink) {
        hasLink = hasLink || isLink;
        if (keep && !keep(project)) {
            if (taken) entries.push_back(onlyTakenEntry(std::move(project), isLink, resolved, resolvedFolder));
            return;
        }
        Candidate candidate{.folder = std::move(project)};
        if (isLink)
            candidate.resolvedPath = &resolved.of(candidate.folder.absolutePath);
        else
            candidate.resolvedParent = &resolvedFolder;
        entries.push_back({.kept = kept.size()});
        kept.push_back(std::move(candidate));
    });
    if (!listed) return {};  // a listing that failed part-way lists nothing

    if (!hasLink && taken) takeUnordered(entries, *taken);

    std::vector<OrderKey> order;
    order.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ListedEntry& entry = entries[i];
        order.push_back(entry.kept == onlyTaken ? onlyTakenKey(entry, i) : keptKey(kept[entry.kept].folder, i));
    }
    sortNewestFirst(order);

    std::vector<Candidate> out;
    out.reserve(kept.size());
    for (const OrderKey& key : order) {
        ListedEntry& entry = entries[key.entry];
        if (entry.kept == onlyTaken) {
            taken->insert(std::move(entry.identity));
            continue;
        }
        Candidate& candidate = kept[entry.kept];
        // A link may lead to a sibling, and then the newer of the two takes it; a folder an
        // earlier location took (through a link of its own) is that location's.
        if (taken && !takeIdentity(*taken, candidate.identity())) continue;
        out.push_back(std::move(candidate));
    }
    return out;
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
        candidates.groups.push_back(rootCandidates(root, resolved, keep, &taken));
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
