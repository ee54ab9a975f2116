/*
 * Answers a row's facts from the kept store where it can, else from the pass's table of known
 * projects, else by asking the state. The constructor fixes the view, the locations and the
 * store's generation, and later answers are given for that view even if the state has moved on.
 * The store is used only while its generation is still the one noted, since its indexes belong to
 * one list of projects. Looks, openings and the last location found are remembered as rows are
 * asked for, so the order of calls affects cost and not results.
 */
#include "launcher/ProjectRowFactsLookup.hpp"

#include "core/Paths.hpp"
#include "core/SearchRules.hpp"
#include "launcher/KeptRowFacts.hpp"
#include "state/AppState.hpp"

namespace stackyard {

ProjectRowFactsLookup::ProjectRowFactsLookup(AppState& state, KeptRowFacts* kept) : state_(state), kept_(kept) {
    topLevelAll_ = state.scope().isAll() && state.browseStack().empty();
    listing_ = !topLevelAll_ || !searchWords(state.query()).empty();
    if (kept_) {
        // The two bits keep facts of different views apart: 1 at the top of All without a search,
        // 3 there with one, 2 in a location or browsed folder. Kind and generation are read after
        // follow, so that they describe what it left in place.
        kept_->follow(state.passKnownProjectsIfListed(), (topLevelAll_ ? 1U : 0U) | (listing_ ? 2U : 0U));
        keptKind_ = kept_->kind();
        keptGeneration_ = kept_->generation();
    }
    known_ = state.passKnownProjectTable();
    // Copied whole before any is pointed at.
    locations_ = state.config().roots;
    // Both tables point into locations_, so that vector must not grow or be reassigned afterwards.
    // Of two locations with the same id, the first is kept.
    for (const auto& location : locations_) {
        locationsByID_.try_emplace(location.id, &location);
        locationFolders_.emplace_back(expandingTilde(location.rootDir), &location);
    }
}

const std::unordered_map<std::string, Timestamp>& ProjectRowFactsLookup::openedByFolder() {
    if (!openedByFolder_) {
        openedByFolder_.emplace();
        // When several recents resolve to one folder, the first with a date wins. The table counts
        // as made even when it stays empty, so the recents are not walked again.
        for (const auto& entry : state_.existingRecents())
            if (entry.lastOpenedAt) openedByFolder_->try_emplace(state_.canonicalPath(entry.path), *entry.lastOpenedAt);
    }
    return *openedByFolder_;
}

const RootConfig* ProjectRowFactsLookup::locationOf(const ProjectFolder& project) {
    // Rows come in runs of one location's projects.
    if (project.rootID && lastLocation_ && *project.rootID == lastLocation_->id) return lastLocation_;
    if (project.rootID)
        if (const auto it = locationsByID_.find(*project.rootID); it != locationsByID_.end())
            return lastLocation_ = it->second;
    // Reached without an id or with one no longer configured. The '/' test makes "/work" hold
    // "/work/app" but not "/workshop"; where folders nest, the first configured wins.
    const std::string& path = project.absolutePath;
    for (const auto& [folder, location] : locationFolders_)
        if (path == folder || (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/'))
            return location;
    return nullptr;
}

ProjectRowFacts ProjectRowFactsLookup::facts(const ProjectFolder& project) {
    // An index from another generation could name a different project, so after a change the store
    // is neither read nor written.
    const bool keeps = kept_ && kept_->generation() == keptGeneration_;
    const auto index = keeps ? kept_->indexOf(project) : std::nullopt;
    if (!index) return lookUp(project);
    if (const ProjectRowFacts* known = kept_->find(*index, keptKind_)) return *known;
    ProjectRowFacts facts = lookUp(project);
    kept_->keep(*index, keptKind_, facts);
    return facts;
}

bool ProjectRowFactsLookup::answersLater(const ProjectFolder& project) {
    if (!known_.holds(project)) return false;
    if (!topLevelAll_) return true;
    // Asked of every row at each keystroke, in the rows' order, while the folders lie all over
    // memory: told for all the known projects at once, in their own order, and kept by index.
    const auto index = kept_ && kept_->generation() == keptGeneration_ ? kept_->indexOf(project) : std::nullopt;
    if (!index) return locationOf(project) != nullptr;
    if (const auto located = kept_->located(*index)) return *located;
    const auto& known = *kept_->knownProjects();
    // The first miss settles every known project, so later rows cost one read by index.
    for (std::size_t i = 0; i < known.size(); ++i) kept_->keepLocated(i, locationOf(known[i]) != nullptr);
    return kept_->located(*index).value_or(false);
}

std::shared_ptr<const ProjectRowLook> ProjectRowFactsLookup::lookOf(const RootConfig* location,
                                                                    const std::optional<ProjectOverride>& override) {
    // Rows of one location without an override look alike and share one look.
    if (!override)
        if (const auto shared = plainLooks_.find(location); shared != plainLooks_.end()) return shared->second;
    ProjectRowLook look;
    if (location) {
        look.colorID = location->colorID;
        look.iconID = location->defaultProjectIcon;
        if (topLevelAll_) {
            look.locationName = location->displayName();
            look.locationColorID = location->colorID;
        }
    }
    // Colour and icon are overridden separately: an override with only a colour keeps the
    // location's default icon and does not make the row a favourite.
    if (override && override->colorID) look.colorID = override->colorID;
    if (override && override->icon) look.iconID = override->icon;
    look.isFavorite = override && override->icon;
    auto made = std::make_shared<const ProjectRowLook>(std::move(look));
    // A look with an override is never shared, as it belongs to one project. Rows without a
    // location share the entry under the null key.
    if (!override) plainLooks_.emplace(location, made);
    return made;
}

std::optional<Timestamp> ProjectRowFactsLookup::lastOpening(const ProjectFolder& project) {
    const auto& opened = openedByFolder();
    if (opened.empty()) return std::nullopt;
    const auto it = opened.find(state_.canonicalPath(project.absolutePath));
    return it != opened.end() ? std::optional(it->second) : std::nullopt;
}

ProjectRowFacts ProjectRowFactsLookup::lookUp(const ProjectFolder& project) {
    ProjectRowFacts facts;
    const RootConfig* location = locationOf(project);
    const auto known = known_.factsOf(project);
    facts.look = lookOf(location, known ? known->override : state_.projectOverride(project.absolutePath));
    if (topLevelAll_ && !location) facts.individualFolder = state_.isIndividualFolder(project);
    // For a known project a missing date is final: it means never opened, and the recents are not
    // searched as well.
    facts.openedAt = known ? known->lastOpenedAt : lastOpening(project);
    if (!facts.openedAt && listing_) facts.updatedAt = project.modifiedDate;
    return facts;
}

}  // namespace stackyard
