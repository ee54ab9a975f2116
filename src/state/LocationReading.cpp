/*
 * Produces a folder's listing either by scanning it or, when an earlier listing still fits, by
 * renewing only the dates. Both ways yield two parallel lists, projects and resolved paths, in
 * which one index means one entry. Finished listings are const and shared, so new dates go into a
 * copy and never into a listing someone already holds.
 */
#include "state/LocationReading.hpp"

#include "core/SearchRules.hpp"

namespace stackyard {

LocationReading LocationReading::read(const std::string& folder, const std::optional<std::string>& rootID,
                                      ResolvedPaths& canonical) {
    LocationReading reading{.stamp = FolderStamp::of(folder)};
    FolderListing listing;
    listing.projects = canonical.scan(ProjectScanner{}, folder, rootID);
    // Sorting comes before the resolved paths are gathered, so that they line up with the final
    // order.
    sortProjectsByDate(listing.projects);
    listing.resolved.reserve(listing.projects.size());
    for (const auto& project : listing.projects) {
        const std::string& resolved = canonical.of(project.absolutePath);
        // An empty text stands for "same as the absolute path": "/a/x" resolving to itself stores
        // nothing, while "/a/link" resolving to "/b/real" stores "/b/real".
        listing.resolved.push_back(resolved == project.absolutePath ? std::string() : resolved);
    }
    reading.listing = std::make_shared<const FolderListing>(std::move(listing));
    return reading;
}

LocationReading LocationReading::reread(const std::string& folder, const std::optional<std::string>& rootID,
                                        const std::shared_ptr<const FolderListing>& previous,
                                        const FolderStamp& previousStamp) {
    const auto stamp = FolderStamp::of(folder);
    // No earlier listing, no stamp, a differing stamp or no dates from the scanner all end in the
    // full read below.
    const auto dates = previous && stamp && *stamp == previousStamp
                           ? ProjectScanner::currentDates(folder, previous->projects)
                           : std::nullopt;
    if (!dates) {
        ResolvedPaths canonical;
        return read(folder, rootID, canonical);
    }
    // Only a change inside a project folder moves its date: the same listing, or a copy with
    // the new dates in the date order.
    bool changed = false;
    for (std::size_t i = 0; i < dates->size() && !changed; ++i)
        changed = (*dates)[i].birthDate != previous->projects[i].birthDate ||
                  (*dates)[i].modifiedDate != previous->projects[i].modifiedDate;
    // Handing back the same pointer lets a holder see by identity that nothing changed.
    if (!changed) return {.stamp = stamp, .listing = previous};
    FolderListing listing = *previous;
    std::vector<std::size_t> order(listing.projects.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
        listing.projects[i].birthDate = (*dates)[i].birthDate;
        listing.projects[i].modifiedDate = (*dates)[i].modifiedDate;
    }
    // Indices are sorted instead of projects so both lists can follow one order: 2, 0, 1 puts the
    // third project and its resolved path first. Entries that tie keep their earlier order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return projectsByDate(listing.projects[a], listing.projects[b]);
    });
    FolderListing sorted;
    sorted.projects.reserve(order.size());
    sorted.resolved.reserve(order.size());
    // Each index occurs once, so no entry is moved from twice.
    for (const std::size_t i : order) {
        sorted.projects.push_back(std::move(listing.projects[i]));
        sorted.resolved.push_back(std::move(listing.resolved[i]));
    }
    return {.stamp = stamp, .listing = std::make_shared<const FolderListing>(std::move(sorted))};
}

}  // namespace stackyard
