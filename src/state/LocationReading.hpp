#pragma once
// Reading one location's folder into the listing the launcher keeps: the step shared by a
// keystroke that finds no kept listing and by the relisting of every location that a summon
// does away from the main thread. It touches nothing but the disk and what it is given, so it
// runs on any thread.
#include <memory>
#include <optional>
#include <string>

#include "core/ResolvedPaths.hpp"
#include "state/KeptListings.hpp"

namespace stackyard {

struct LocationReading {
    // Read before the entries: a change made while they are read makes it differ later. None
    // when the folder cannot be looked at.
    std::optional<FolderStamp> stamp;
    std::shared_ptr<const FolderListing> listing;  // never null

    // Lists the folder afresh, in date order, learning each entry's resolved path in `canonical`.
    static LocationReading read(const std::string& folder, const std::optional<std::string>& rootID,
                                ResolvedPaths& canonical);
    // Reads it again after `previous` was listed with `previousStamp`: while the stamp says its
    // entries are the same, only their dates are read again (no listing, no new paths), and
    // `previous` itself comes back when none of them changed.
    static LocationReading reread(const std::string& folder, const std::optional<std::string>& rootID,
                                  const std::shared_ptr<const FolderListing>& previous,
                                  const FolderStamp& previousStamp);
};

}  // namespace stackyard
