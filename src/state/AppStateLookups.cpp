// Known projects and the lookups of locations, individual folders, applications, recents and
// overrides by id or path. Every answer is worked out afresh from the configuration, the
// recents and the disk; folders are told apart by their resolved paths.
#include <algorithm>
#include <unordered_set>

#include "core/FolderNaming.hpp"
#include "core/LocationReading.hpp"
#include "core/Paths.hpp"
#include "state/AppState.hpp"
#include "state/LookupPass.hpp"

namespace stackyard {

// The answer is a copy, so it stays usable after the pass that resolved it has ended.
std::string AppState::canonicalPath(const std::string& path) {
    PassScope scope(*this);
    return pass().canonical.of(path);
}

// The path must already be expanded: it is tested on disk and stored as absolutePath exactly as
// given. Anything that is not a folder gives nullopt, which is how callers drop folders that have
// gone. A name that does not parse as dated simply leaves parsedDate empty.
std::optional<ProjectFolder> AppState::makeProjectFolder(const std::string& path,
                                                         const std::optional<std::string>& rootID) {
    if (!ProjectScanner::isFolder(path)) return std::nullopt;
    const FileDates dates = ProjectScanner::entryDates(path);
    const std::string name = lastPathComponent(path);
    std::optional<Timestamp> parsedDate;
    if (auto dated = parseDatedFolderName(name)) parsedDate = dated->date;
    std::optional<std::string> owner = rootID;
    // An owner given by the caller wins. Otherwise the owner is the first location containing the
    // path at any depth, and a folder outside every location keeps an empty rootID.
    if (!owner)
        if (auto location = rootForPath(path)) owner = location->id;
    return ProjectFolder{.path = abbreviatingTilde(path),
                         .absolutePath = path,
                         .folderName = name,
                         .rootID = owner,
                         .parsedDate = parsedDate,
                         .birthDate = dates.birthDate,
                         .modifiedDate = dates.modifiedDate};
}

// Looks in three places in turn: the listings already used by this pass, the listings kept between
// passes, and finally the disk. The returned reference points into a listing held by the pass, so
// it must not be used after the pass ends.
const std::vector<ProjectFolder>& AppState::scanLocation(const RootConfig& location) {
    // The id is part of the key as well as the folder, so two locations set to the same folder
    // each get their own listing.
    KeptListings::Key key{expandingTilde(location.rootDir), location.id};
    auto& listings = pass().listings;
    if (auto it = listings.find(key); it != listings.end()) return it->second->projects();
    auto& canonical = pass().canonical;
    auto listing = keptListings_.find(key);
    // While every location is read again away from the main thread, keys are answered from
    // what is kept, out of date or not.
    if (!listing && relisting_) listing = keptListings_.latest(key);
    if (listing) {
        // The kept listings' resolved paths come as one table, taken once per pass.
        if (!canonical.hasAdopted()) canonical.adopt(keptListings_.resolvedPaths());
    } else {
        auto reading = LocationReading::read(key.first, location.id, &canonical);
        listing = std::move(reading.listing);
        // A reading without a stamp serves this pass only and is not kept for later ones.
        if (reading.stamp) keptListings_.keep(key, listing, *reading.stamp);
    }
    // The key is moved here, last, because keep above still needs it. Once stored, the listing
    // stays the same for the rest of the pass, whatever happens to the kept ones.
    return listings.emplace(std::move(key), std::move(listing)).first->second->projects();
}

// The block shared by the background reading and the step that takes its results. The locations
// are filled in before the work starts and only read afterwards, so the worker needs neither the
// configuration nor the kept listings.
struct AppState::Relisting {
    struct Location {
        KeptListings::Key key;
        // What was kept when the reading began, or null when there was nothing. takeRelisting
        // compares against this pointer to see whether the kept listing has been replaced since.
        std::shared_ptr<const FolderListing> previous;
        FolderStamp previousStamp;
    };
    std::vector<Location> locations;
    std::vector<LocationReading> readings;  // filled away from the main thread, by location
};

// Without background work, or when the kept listings are not being watched, everything is retaken
// and rebuilt before returning. Otherwise the current state is copied into a Relisting, the disk
// is read elsewhere, and the list is rebuilt when takeRelisting gets the results.
void AppState::relistLocations() {
    if (!backgroundWork_ || !keptListings_.watches()) {
        retakeListings();
        rebuildItems(true);
        return;
    }
    relistingTask_.cancel();  // one still under way is overtaken
    auto relisting = std::make_shared<Relisting>();
    for (const auto& location : config_.roots) {
        Relisting::Location read{.key = {expandingTilde(location.rootDir), location.id}};
        // Fetches the listing and its stamp together, so that reread compares the folder with the
        // stamp belonging to that very listing.
        read.previous = keptListings_.latest(read.key, &read.previousStamp);
        relisting->locations.push_back(std::move(read));
    }
    // Set before the work starts. If run were to finish at once, takeRelisting would clear the
    // flag first, and setting it afterwards would leave scanLocation answering from outdated
    // listings.
    relisting_ = true;
    relistingTask_ = backgroundWork_->run(
        [relisting] {
            relisting->readings.reserve(relisting->locations.size());
            for (const auto& location : relisting->locations)
                relisting->readings.push_back(LocationReading::reread(location.key.first, location.key.second,
                                                                      location.previous, location.previousStamp));
        },
        [weak = std::weak_ptr<AppState*>(lifetime_), relisting] {
            // The state may have been destroyed while the disk was being read. The weak pointer
            // then fails to lock, or the pointer inside is null, and the results are dropped.
            if (const auto self = weak.lock(); self && *self) (*self)->takeRelisting(*relisting);
        });
}

void AppState::takeRelisting(const Relisting& relisting) {
    // Cleared before the rebuild below, so that any scan made there no longer accepts an outdated
    // listing through latest.
    relisting_ = false;
    for (std::size_t i = 0; i < relisting.locations.size(); ++i) {
        const auto& location = relisting.locations[i];
        // The worker adds one reading per location in the same order, so index i means the same
        // location in both vectors.
        const auto& reading = relisting.readings[i];
        // A listing read anew is kept in the place of the one it was read after; one that found
        // nothing changed leaves the kept one as it is.
        if (reading.listing == location.previous || !reading.stamp) continue;
        if (keptListings_.latest(location.key) != location.previous) continue;  // taken afresh meanwhile
        // The configuration may have changed during the reading. A location that was removed, or
        // that now points to another folder, must not have its old listing put back, so both id
        // and expanded folder have to match.
        const bool stillListed = std::any_of(config_.roots.begin(), config_.roots.end(), [&](const RootConfig& root) {
            return root.id == location.key.second && expandingTilde(root.rootDir) == location.key.first;
        });
        if (stillListed) keptListings_.keep(location.key, reading.listing, *reading.stamp);
    }
    rebuildItems(true);
}

// Worked out once per pass: recents that resolve to the same folder are merged, then those whose
// folder is missing are left out. The reference belongs to the pass, so code that outlives it
// should use existingRecents, which copies.
const std::vector<RecentEntry>& AppState::passExistingRecents() {
    auto& memo = pass().existingRecents;
    if (!memo) {
        // The pass knows the resolved paths of the kept listings' folders: the recents among
        // them are merged without asking the file system at every keystroke.
        auto& canonical = pass().canonical;
        if (!canonical.hasAdopted()) canonical.adopt(keptListings_.resolvedPaths());
        auto merged = ConfigStore::mergeDuplicateRecents(recentsFile_, [&](const std::string& path) {
                          return canonical.of(expandingTilde(path));
                      }).recents;
        // Only the merged copy is trimmed here. This step leaves recentsFile_ alone, so an entry
        // whose folder is away for now can show again in a later pass.
        std::erase_if(merged, [](const RecentEntry& e) { return !ProjectScanner::isFolder(expandingTilde(e.path)); });
        memo = std::move(merged);
    }
    return *memo;
}

std::vector<RecentEntry> AppState::existingRecents() {
    PassScope scope(*this);
    return passExistingRecents();
}

// Appends the folders of every location, skipping those whose resolved path is already in taken.
// The set holds views, not strings, so the caller must keep a pass open for as long as it uses the
// set.
void AppState::collectLocationProjects(std::vector<ProjectFolder>& into, std::unordered_set<std::string_view>& taken) {
    // The first loop scans everything just to learn the total: locations with 40 and 60 folders
    // reserve room for 100 more. The second loop finds the same listings in the pass and reads
    // nothing again.
    std::size_t listed = 0;
    for (const auto& location : config_.roots) listed += scanLocation(location).size();
    into.reserve(into.size() + listed);
    taken.reserve(taken.size() + listed);
    // Each listing knows its entries' resolved paths: no table of every path is asked.
    for (const auto& location : config_.roots) {
        // This pointer goes at the end of each turn, but the pass holds the same listing, which
        // keeps the views put into taken valid.
        const auto listing = locationListing(location);
        const auto& projects = listing->projects();
        // Locations are visited in configured order, so a folder reachable through two of them is
        // kept under the first.
        for (std::size_t i = 0; i < projects.size(); ++i)
            if (taken.insert(listing->resolvedPath(i)).second) into.push_back(projects[i]);
    }
}

std::vector<ProjectFolder> AppState::collectLocationProjects() {
    std::vector<ProjectFolder> all;
    std::unordered_set<std::string_view> taken;
    collectLocationProjects(all, taken);
    return all;
}

// Once filled, this memo is also the starting point of knownProjects, which otherwise collects the
// locations itself.
const std::vector<ProjectFolder>& AppState::passLocationProjects() {
    auto& memo = pass().locationProjects;
    if (!memo) memo = collectLocationProjects();
    return *memo;
}

std::vector<ProjectFolder> AppState::locationProjects() {
    PassScope scope(*this);
    return passLocationProjects();
}

// Entries whose folder is missing are left out without an error. No owner is passed, so
// makeProjectFolder finds the location containing each folder, if there is one.
const std::vector<ProjectFolder>& AppState::passIndividualFolderProjects() {
    auto& memo = pass().individualFolderProjects;
    if (!memo) {
        std::vector<ProjectFolder> projects;
        for (const auto& entry : config_.individualFolders)
            if (auto project = makeProjectFolder(expandingTilde(entry.path), std::nullopt))
                projects.push_back(std::move(*project));
        memo = std::move(projects);
    }
    return *memo;
}

std::vector<ProjectFolder> AppState::individualFolderProjects() {
    PassScope scope(*this);
    return passIndividualFolderProjects();
}

// scanLocation is called for its side effect of putting the listing into the pass. The key must be
// built exactly as it is there, or at would throw.
std::shared_ptr<const FolderListing> AppState::locationListing(const RootConfig& location) {
    scanLocation(location);
    return pass().listings.at(KeptListings::Key{expandingTilde(location.rootDir), location.id});
}

// Answers from the pass first, then from knownProjectsMemo_, which lasts between passes and
// remembers the inputs its list was built from. Only when those inputs differ is the list built
// again, and even then the old list is reused if the new one turns out equal.
const std::vector<ProjectFolder>& AppState::passKnownProjects() {
    auto& memo = pass().knownProjects;
    if (memo) return *memo;
    KnownProjectsMemo inputs;
    // The lasting memo is used and stored only if every listing seen here is also held in
    // keptListings_. A single one that is not makes this pass build its own list and clears the
    // memo.
    bool allKept = true;
    for (const auto& location : config_.roots) {
        inputs.listings.push_back(locationListing(location));
        allKept = allKept && keptListings_.holds(KeptListings::Key{expandingTilde(location.rootDir), location.id},
                                                 inputs.listings.back());
    }
    inputs.individualFolders = passIndividualFolderProjects();
    inputs.recents = passExistingRecents();
    // Only the keys decide which folders are known. A changed value, such as a new icon, leaves
    // this list valid, and passKnownStanding checks the icons for itself.
    for (const auto& [key, override] : recentsFile_.overrides) inputs.overrideKeys.push_back(key);
    const auto same = [&](const KnownProjectsMemo& kept) {
        // Listings are compared as pointers, which is quick but treats a listing read anew as
        // different even when its folders are the same. That case is caught by comparing the
        // projects themselves further down.
        return kept.listings == inputs.listings && kept.individualFolders == inputs.individualFolders &&
               kept.recents == inputs.recents && kept.overrideKeys == inputs.overrideKeys;
    };
    if (allKept && knownProjectsMemo_ && same(*knownProjectsMemo_)) {
        memo = knownProjectsMemo_->known;
        return *memo;
    }
    memo = std::make_shared<const std::vector<ProjectFolder>>(knownProjects(passExistingRecents()));
    // Listing every location afresh (each summon does) mostly finds the same projects: their name
    // order and search forms, which depend on nothing else, stay, and rows keep sharing folders.
    if (allKept && knownProjectsMemo_ && *knownProjectsMemo_->known == *memo) {
        auto& kept = *knownProjectsMemo_;
        // The old list is kept rather than the equal new one, because the other methods recognise
        // a matching memo by its pointer, and rows refer to the folders by address.
        inputs.known = kept.known;
        inputs.nameOrder = std::move(kept.nameOrder);
        inputs.searchable = std::move(kept.searchable);
        // So do what was worked out from the recents and the overrides, while those stay too.
        if (kept.recents == inputs.recents && kept.overrideKeys == inputs.overrideKeys) {
            inputs.recentsByPath = std::move(kept.recentsByPath);
            inputs.links = std::move(kept.links);
            inputs.standing = std::move(kept.standing);
            inputs.sectionedRows = std::move(kept.sectionedRows);
        }
        memo = inputs.known;
        knownProjectsMemo_ = std::move(inputs);
        return *memo;
    }
    if (allKept) {
        inputs.known = memo;
        knownProjectsMemo_ = std::move(inputs);
    } else {
        knownProjectsMemo_.reset();
    }
    return *memo;
}

// passKnownProjects has to run first, since it settles both the pass's list and the lasting memo.
// The order is then taken from the pass, from the memo, or worked out, in that order of
// preference.
const NameOrder& AppState::passKnownNameOrder() {
    const auto& known = passKnownProjects();
    auto& order = pass().knownNameOrder;
    if (order) return *order;
    // The memo's derived data may be used or filled in only if it belongs to this very list. The
    // pointers show that: positions worked out for another list would point at the wrong projects.
    const bool kept = knownProjectsMemo_ && knownProjectsMemo_->known == pass().knownProjects;
    if (kept && knownProjectsMemo_->nameOrder) {
        order = knownProjectsMemo_->nameOrder;
    } else {
        order = std::make_shared<const NameOrder>(nameOrderOf(known, &nameMemo_));
        if (kept) knownProjectsMemo_->nameOrder = order;
    }
    return *order;
}

// Built from the merged, existing recents and keyed by each project's absolutePath. It is stored
// in the lasting memo only while that memo belongs to the list of this pass.
const RecentsMap& AppState::passKnownRecents() {
    const auto& known = passKnownProjects();
    auto& recents = pass().knownRecents;
    if (recents) return *recents;
    const bool kept = knownProjectsMemo_ && knownProjectsMemo_->known == pass().knownProjects;
    if (kept && knownProjectsMemo_->recentsByPath) {
        recents = knownProjectsMemo_->recentsByPath;
    } else {
        recents = std::make_shared<const RecentsMap>(recentEntriesByProjectPath(known, passExistingRecents()));
        if (kept) knownProjectsMemo_->recentsByPath = recents;
    }
    return *recents;
}

// Entry i holds the search form of known[i], so the two must be read with the same index.
const SearchableNames& AppState::passKnownSearchable() {
    const auto& known = passKnownProjects();
    auto& searchable = pass().knownSearchable;
    if (searchable) return *searchable;
    const bool kept = knownProjectsMemo_ && knownProjectsMemo_->known == pass().knownProjects;
    if (kept && knownProjectsMemo_->searchable) {
        searchable = knownProjectsMemo_->searchable;
    } else {
        SearchableNames names;
        std::size_t textBytes = 0;
        // Reserves twice the bytes of each name in one go: names of 8 and 12 bytes ask for 40.
        for (const auto& project : known) textBytes += 2 * project.folderName.size();
        names.reserve(known.size(), textBytes);
        for (const auto& project : known) names.push_back(nameMemo_.searchable(project.folderName));
        searchable = std::make_shared<const SearchableNames>(std::move(names));
        if (kept) knownProjectsMemo_->searchable = searchable;
    }
    return *searchable;
}

// Link i belongs to known[i]. A project with neither an override nor a recent entry keeps a link
// with an empty key and no opening time, so the indexes never shift.
const std::vector<AppState::KnownProjectLink>& AppState::passKnownLinks() {
    const auto& known = passKnownProjects();
    auto& links = pass().knownLinks;
    if (links) return *links;
    const bool kept = knownProjectsMemo_ && knownProjectsMemo_->known == pass().knownProjects;
    if (kept && knownProjectsMemo_->links) {
        links = knownProjectsMemo_->links;
    } else {
        const RecentsMap& recents = passKnownRecents();
        std::vector<KnownProjectLink> found(known.size());
        for (std::size_t i = 0; i < known.size(); ++i) {
            // The key is copied because the pointer may lead into a table of the pass, whereas
            // these links can live on in the memo.
            if (const std::string* key = projectOverrideKey(known[i].absolutePath)) found[i].overrideKey = *key;
            if (const auto it = recents.find(known[i].absolutePath); it != recents.end())
                found[i].lastOpenedAt = it->second.lastOpenedAt;
        }
        links = std::make_shared<const std::vector<KnownProjectLink>>(std::move(found));
        if (kept) knownProjectsMemo_->links = links;
    }
    return *links;
}

const std::vector<std::size_t>& AppState::passKnownStanding() {
    const auto& known = passKnownProjects();
    auto& standing = pass().knownStanding;
    if (standing) return standing->order;
    // Whether each is a favourite, as isFavoriteProject answers for the known projects.
    const auto& links = passKnownLinks();
    // Worked out again in every pass that needs the standing, since an icon can be set or removed
    // without changing any override key. The stored order is reused only if these flags are the
    // same as those it was made with.
    std::vector<bool> favourite(known.size(), false);
    for (std::size_t i = 0; i < links.size(); ++i)
        if (!links[i].overrideKey.empty())
            if (const auto it = recentsFile_.overrides.find(links[i].overrideKey); it != recentsFile_.overrides.end())
                favourite[i] = it->second.icon.has_value();
    const bool kept = knownProjectsMemo_ && knownProjectsMemo_->known == pass().knownProjects;
    if (kept && knownProjectsMemo_->standing && knownProjectsMemo_->standing->favourite == favourite) {
        standing = knownProjectsMemo_->standing;
    } else {
        auto order = relevanceStandingOf(known, favourite, passKnownRecents(), passKnownNameOrder());
        standing = std::make_shared<const KnownStanding>(KnownStanding{std::move(favourite), std::move(order)});
        if (kept) knownProjectsMemo_->standing = standing;
    }
    return standing->order;
}

// Never builds the list: the answer is null outside a pass, and also inside one until
// passKnownProjects has run.
std::shared_ptr<const std::vector<ProjectFolder>> AppState::passKnownProjectsIfListed() const {
    return pass_ ? pass_->knownProjects : nullptr;
}

std::optional<std::size_t> AppState::passKnownIndex(const ProjectFolder& project) const {
    // Rows of the list point into the known projects rather than holding copies.
    if (!pass_ || !pass_->knownProjects) return std::nullopt;
    return indexAmong(*pass_->knownProjects, project);
}

// Goes by address, not by content. With three known folders, a reference to the third one gives 2,
// while an equal copy held elsewhere gives nullopt.
std::optional<std::size_t> AppState::indexAmong(const std::vector<ProjectFolder>& known, const ProjectFolder& project) {
    if (known.empty()) return std::nullopt;
    const auto* first = known.data();
    // std::less orders any two pointers consistently; the plain operator promises nothing for
    // pointers into different arrays.
    if (std::less<>()(&project, first) || !std::less<>()(&project, first + known.size())) return std::nullopt;
    return static_cast<std::size_t>(&project - first);
}

std::vector<ProjectFolder> AppState::knownProjects() {
    PassScope scope(*this);
    return passKnownProjects();
}

// Sources are added in a fixed order: locations, individual folders, recents, then overrides. The
// first one to claim a resolved path supplies the entry, so a recent that lies directly in a
// location appears with the location's own data.
std::vector<ProjectFolder> AppState::knownProjects(const std::vector<RecentEntry>& recents) {
    PassScope scope(*this);
    auto& canonical = pass().canonical;
    // Resolved paths live in the pass for as long as this set is used.
    std::unordered_set<std::string_view> taken;
    std::vector<ProjectFolder> known;
    // A list already collected in this pass is copied and its resolved paths are claimed again.
    // Otherwise the locations are collected straight into known, without filling the memo.
    if (const auto& locationMemo = pass().locationProjects) {
        known = *locationMemo;
        taken.reserve(known.size() + recents.size());
        for (const auto& project : known) taken.insert(canonical.of(project.absolutePath));
    } else {
        collectLocationProjects(known, taken);
    }

    auto takeNew = [&](const std::string& path) { return taken.insert(canonical.of(path)).second; };
    for (const auto& project : passIndividualFolderProjects())
        if (takeNew(project.absolutePath)) known.push_back(project);
    for (const auto& entry : recents) {
        const std::string path = expandingTilde(entry.path);
        // The path counts as taken even if no folder is found there, so an override for the same
        // missing folder is not looked up on disk a second time.
        if (!takeNew(path)) continue;
        if (auto project = makeProjectFolder(path, entry.rootID)) known.push_back(std::move(*project));
    }
    for (const auto& [key, override] : recentsFile_.overrides) {
        const std::string path = expandingTilde(key);
        if (!takeNew(path)) continue;
        if (auto project = makeProjectFolder(path, std::nullopt)) known.push_back(std::move(*project));
    }
    return known;
}

// Recents handed in lead to a list built just for this call; without them the list of the pass is
// used. Both sides are resolved before comparing, so a path through a link finds the same project.
std::optional<ProjectFolder> AppState::projectFolderForPath(const std::string& path,
                                                            const std::optional<std::vector<RecentEntry>>& recents) {
    PassScope scope(*this);
    const std::string wanted = canonicalPath(path);
    const auto find = [&](const std::vector<ProjectFolder>& candidates) -> std::optional<ProjectFolder> {
        for (const auto& project : candidates)
            if (canonicalPath(project.absolutePath) == wanted) return project;
        return std::nullopt;
    };
    return recents ? find(knownProjects(*recents)) : find(passKnownProjects());
}

// Tries the path as written, then by its resolved form. The pointer leads either into the
// overrides or into a table owned by the pass, so a caller must hold a pass open while using it,
// or copy the key at once.
const std::string* AppState::projectOverrideKey(const std::string& path) {
    const auto& overrides = recentsFile_.overrides;
    if (overrides.empty()) return nullptr;
    if (auto it = overrides.find(path); it != overrides.end()) return &it->first;
    PassScope scope(*this);
    auto& keys = pass().overrideKeys;
    if (!keys) {
        keys.emplace();
        // Maps each resolved path to the key as written. If two keys lead to the same folder, the
        // one that sorts first stays, since emplace does not replace an entry.
        for (const auto& [key, override] : overrides) keys->emplace(canonicalPath(key), key);
    }
    if (auto it = keys->find(pass().canonical.of(path)); it != keys->end()) return &it->second;
    return nullptr;
}

std::optional<ProjectOverride> AppState::projectOverride(const std::string& path) {
    PassScope scope(*this);  // the key may be the pass's own
    const std::string* key = projectOverrideKey(path);
    if (!key) return std::nullopt;
    return recentsFile_.overrides.at(*key);
}

// Here nullopt means that the object is not an element of the pass's list, not that it has no
// override or opening time. Callers then have to look it up by path.
std::optional<AppState::KnownProjectFacts> AppState::knownProjectFacts(const ProjectFolder& project) {
    const auto index = passKnownIndex(project);
    if (!index) return std::nullopt;
    return factsOfLink(passKnownLinks()[*index], recentsFile_.overrides);
}

AppState::KnownProjectFacts AppState::factsOfLink(const KnownProjectLink& link,
                                                  const std::map<std::string, ProjectOverride>& overrides) {
    KnownProjectFacts facts{.lastOpenedAt = link.lastOpenedAt};
    // The link carries only the key, so the value is read from the overrides passed in, and a key
    // no longer among them leaves the override empty.
    if (!link.overrideKey.empty())
        if (const auto it = overrides.find(link.overrideKey); it != overrides.end()) facts.override = it->second;
    return facts;
}

AppState::KnownProjectTable AppState::passKnownProjectTable() {
    const auto known = passKnownProjectsIfListed();
    if (!known) return {};
    // Called to fill pass().knownLinks, which the next line shares with the table. Without it the
    // links could be null and the table would hold nothing.
    passKnownLinks();
    return {.known = known, .links = pass().knownLinks, .overrides = recentsFile_.overrides};
}

std::optional<AppState::KnownProjectFacts> AppState::KnownProjectTable::factsOf(const ProjectFolder& project) const {
    // This check must come first: it is what makes both dereferences below valid, including for a
    // table returned empty.
    if (!holds(project)) return std::nullopt;
    return factsOfLink((*links)[*indexAmong(*known, project)], overrides);
}

bool AppState::KnownProjectTable::holds(const ProjectFolder& project) const {
    if (!known || !links) return false;
    const auto index = indexAmong(*known, project);
    return index && *index < links->size();
}

bool AppState::isFavoriteProject(const ProjectFolder& project) {
    const auto known = knownProjectFacts(project);
    // For a known project the facts are final: one without an override is not searched again by
    // path. Only other objects, such as copies, take the slower lookup.
    const auto override = known ? known->override : projectOverride(project.absolutePath);
    return override && override->icon.has_value();
}

// Holding one pass across the loop lets the lookups by path share a single table of resolved
// override keys.
Favourites AppState::favoritePaths(const std::vector<ProjectFolder>& projects) {
    PassScope scope(*this);
    Favourites favourites;
    for (const auto& project : projects)
        if (isFavoriteProject(project)) favourites.insert(project.absolutePath);
    return favourites;
}

// Matches recents to projects by resolved path, but keys the result by each project's absolutePath
// as written. Two projects that spell the same folder differently therefore both get the entry.
RecentsMap AppState::recentEntriesByProjectPath(const std::vector<ProjectFolder>& projects,
                                                const std::vector<RecentEntry>& recents) {
    PassScope scope(*this);
    auto& canonical = pass().canonical;
    std::unordered_map<std::string_view, const RecentEntry*> byFolder;
    // If several entries resolve to one folder, the last in the list wins. The map points into
    // recents, and the entries are copied only once a project matches.
    for (const auto& entry : recents) byFolder[canonical.of(entry.path)] = &entry;
    RecentsMap map;
    if (byFolder.empty()) return map;
    for (const auto& project : projects)
        if (auto it = byFolder.find(canonical.of(project.absolutePath)); it != byFolder.end())
            map.emplace(project.absolutePath, *it->second);
    return map;
}

// Keeps the first project for each resolved path and leaves the order of the rest unchanged. The
// set's views refer to paths stored in the pass, so moving projects about during the erase does
// not disturb them.
std::vector<ProjectFolder> AppState::uniqueProjectsByCanonicalPath(std::vector<ProjectFolder> projects) {
    PassScope scope(*this);
    std::unordered_set<std::string_view> seen;
    seen.reserve(projects.size());
    std::erase_if(projects,
                  [&](const ProjectFolder& p) { return !seen.insert(pass().canonical.of(p.absolutePath)).second; });
    return projects;
}

// ----- Lookups by id and path -----

std::optional<RootConfig> AppState::root(const std::optional<std::string>& id) const {
    if (!id) return std::nullopt;
    for (const auto& location : config_.roots)
        if (location.id == *id) return location;
    return std::nullopt;
}

std::optional<IndividualFolderConfig> AppState::individualFolder(const std::optional<std::string>& id) const {
    if (!id) return std::nullopt;
    for (const auto& entry : config_.individualFolders)
        if (entry.id == *id) return entry;
    return std::nullopt;
}

std::optional<ConnectiveApp> AppState::appEntry(const std::optional<std::string>& id) const {
    if (!id) return std::nullopt;
    for (const auto& app : config_.apps)
        if (app.id == *id) return app;
    return std::nullopt;
}

// Compares resolved paths, so the entry is found even if it was configured through a link or
// spelled differently.
std::optional<IndividualFolderConfig> AppState::individualFolderEntry(const ProjectFolder& project) {
    PassScope scope(*this);
    const std::string wanted = canonicalPath(project.absolutePath);
    for (const auto& entry : config_.individualFolders)
        if (canonicalPath(entry.path) == wanted) return entry;
    return std::nullopt;
}

bool AppState::isIndividualFolder(const ProjectFolder& project) { return individualFolderEntry(project).has_value(); }

// Compares expanded text only and resolves no links, so it needs no pass. The first match in
// configured order is returned, not the deepest: with /work listed before /work/client, the path
// /work/client/site belongs to /work.
std::optional<RootConfig> AppState::rootForPath(const std::string& path) const {
    const std::string expanded = expandingTilde(path);
    for (const auto& location : config_.roots) {
        const std::string folder = expandingTilde(location.rootDir);
        // The added slash keeps the match to whole names: /work/app contains /work/app/one but not
        // /work/apple.
        if (expanded == folder || expanded.starts_with(folder + "/")) return location;
    }
    return std::nullopt;
}

// Finds the location whose direct child the folder is, unlike rootForPath, which accepts any
// depth. Paths are resolved here, so a location reached through a link matches as well.
std::optional<RootConfig> AppState::rootListingFolder(const std::string& path) {
    PassScope scope(*this);
    const std::string expanded = expandingTilde(path);
    const std::string folder = canonicalPath(expanded);
    const std::string parent = canonicalPath(parentPath(expanded));
    for (const auto& location : config_.roots) {
        const std::string locationFolder = canonicalPath(location.rootDir);
        // The first test rules out the location itself. If /work/self is a link to /work, both the
        // folder and its parent resolve to /work, and the parent test alone would accept it.
        if (locationFolder != folder && locationFolder == parent) return location;
    }
    return std::nullopt;
}

// The folder being browsed decides if its rootID names a configured location. An absent or unknown
// id falls through to the location of the scope, which may also be none.
std::optional<RootConfig> AppState::newProjectTarget() const {
    if (!browseStack_.empty())
        if (auto location = root(browseStack_.back().rootID)) return location;
    return root(scope_.rootID);
}

// Searches the merged recents whose folders exist, so several entries for one folder count as one,
// and a recent whose folder has gone is not found.
std::optional<RecentEntry> AppState::recentEntry(const ProjectFolder& project) {
    PassScope scope(*this);
    const std::string wanted = canonicalPath(project.absolutePath);
    for (const auto& entry : passExistingRecents())
        if (canonicalPath(entry.path) == wanted) return entry;
    return std::nullopt;
}

}  // namespace stackyard
