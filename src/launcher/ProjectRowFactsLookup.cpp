#include "launcher/ProjectRowFactsLookup.hpp"

#include "core/Paths.hpp"
#include "core/SearchRules.hpp"
#include "launcher/KeptRowFacts.hpp"
#include "state/AppState.hpp"

namespace stackyard {

ProjectRowFactsLookup::ProjectRowFactsLookup(AppState& state, KeptRowFacts* kept) : state_(state), kept_(kept) {
    topLevelAll_ = state.scope().isAll() && state.browseStack().empty();
    listing_ = !topLevelAll_ || !searchWords(state.query()).empty();
    if (kept_) kept_->follow(state.passKnownProjectsIfListed(), (topLevelAll_ ? 1U : 0U) | (listing_ ? 2U : 0U));
    for (const auto& location : state.config().roots) {
        locationsByID_.try_emplace(location.id, &location);
        locationFolders_.emplace_back(expandingTilde(location.rootDir), &location);
    }
}

const std::unordered_map<std::string, Timestamp>& ProjectRowFactsLookup::openedByFolder() {
    if (!openedByFolder_) {
        openedByFolder_.emplace();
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
    const std::string& path = project.absolutePath;
    for (const auto& [folder, location] : locationFolders_)
        if (path == folder || (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/'))
            return location;
    return nullptr;
}

ProjectRowFacts ProjectRowFactsLookup::facts(const ProjectFolder& project) {
    const auto index = kept_ ? kept_->indexOf(project) : std::nullopt;
    if (!index) return lookUp(project);
    if (const ProjectRowFacts* known = kept_->find(*index)) return *known;
    ProjectRowFacts facts = lookUp(project);
    kept_->keep(*index, facts);
    return facts;
}

ProjectRowFacts ProjectRowFactsLookup::lookUp(const ProjectFolder& project) {
    ProjectRowFacts facts;
    const RootConfig* location = locationOf(project);
    const auto known = state_.knownProjectFacts(project);
    const auto override = known ? known->override : state_.projectOverride(project.absolutePath);
    const auto makeLook = [&] {
        ProjectRowLook look;
        look.colorID = override && override->colorID ? override->colorID
                       : location                    ? std::optional(location->colorID)
                                                     : std::nullopt;
        look.iconID = override && override->icon ? override->icon
                      : location                 ? location->defaultProjectIcon
                                                 : std::nullopt;
        look.isFavorite = override && override->icon;
        if (topLevelAll_ && location) {
            look.locationName = location->displayName();
            look.locationColorID = location->colorID;
        }
        return std::make_shared<const ProjectRowLook>(std::move(look));
    };
    if (override) {
        facts.look = makeLook();
    } else {
        auto& shared = plainLooks_[location];
        if (!shared) shared = makeLook();
        facts.look = shared;
    }
    if (topLevelAll_ && !location) facts.individualFolder = state_.isIndividualFolder(project);
    if (known) {
        facts.openedAt = known->lastOpenedAt;
    } else if (const auto& opened = openedByFolder(); !opened.empty()) {
        if (const auto it = opened.find(state_.canonicalPath(project.absolutePath)); it != opened.end())
            facts.openedAt = it->second;
    }
    if (!facts.openedAt && listing_) facts.updatedAt = project.modifiedDate;
    return facts;
}

}  // namespace stackyard
