#include "core/LocationReading.hpp"

#include "core/SearchRules.hpp"

namespace stackyard {

namespace {

// The listing of the entries and their resolved paths (by index), in date order: only the
// indices are sorted, then each entry is moved once.
std::shared_ptr<const FolderListing> listingByDate(std::vector<ProjectFolder> projects,
                                                   std::vector<std::string> resolved) {
    const auto order = orderProjectsByDate(projects);
    return std::make_shared<const FolderListing>(inOrder(std::move(projects), order),
                                                 inOrder(std::move(resolved), order));
}

}  // namespace

LocationReading LocationReading::read(const std::string& folder, const std::optional<std::string>& rootID,
                                      ResolvedPaths* learn) {
    LocationReading reading{.stamp = FolderStamp::of(folder)};
    ResolvedPaths own;
    std::vector<std::string> resolved;
    auto projects = (learn ? *learn : own).scan(ProjectScanner{}, folder, rootID, &resolved, learn != nullptr);
    reading.listing = listingByDate(std::move(projects), std::move(resolved));
    return reading;
}

LocationReading LocationReading::reread(const std::string& folder, const std::optional<std::string>& rootID,
                                        const std::shared_ptr<const FolderListing>& previous,
                                        const FolderStamp& previousStamp) {
    const auto stamp = FolderStamp::of(folder);
    const auto dates = previous && stamp && *stamp == previousStamp
                           ? ProjectScanner::currentDates(folder, previous->projects())
                           : std::nullopt;
    if (!dates) return read(folder, rootID);
    // Only a change inside a project folder moves its date: the same listing, or a copy with
    // the new dates in the date order.
    const auto& kept = previous->projects();
    bool changed = false;
    for (std::size_t i = 0; i < dates->size() && !changed; ++i)
        changed = (*dates)[i].birthDate != kept[i].birthDate || (*dates)[i].modifiedDate != kept[i].modifiedDate;
    if (!changed) return {.stamp = stamp, .listing = previous};
    std::vector<ProjectFolder> projects = kept;
    for (std::size_t i = 0; i < projects.size(); ++i) {
        projects[i].birthDate = (*dates)[i].birthDate;
        projects[i].modifiedDate = (*dates)[i].modifiedDate;
    }
    return {.stamp = stamp, .listing = listingByDate(std::move(projects), previous->resolved())};
}

}  // namespace stackyard
