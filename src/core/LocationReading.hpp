#pragma once
// Reading one location's folder into the listing kept between passes: the step shared by the
// launcher (a keystroke that finds no kept listing, and the relisting of every location that a
// summon does away from the main thread) and by the MCP server between its calls. It touches
// nothing but the disk and what it is given, so it runs on any thread.
#include <memory>
#include <optional>
#include <string>

#include "core/FolderListing.hpp"
#include "core/ResolvedPaths.hpp"

namespace stackyard {

struct LocationReading {
    // Read before the entries: a change made while they are read makes it differ later. None
    // when the folder cannot be looked at.
    std::optional<FolderStamp> stamp;
    std::shared_ptr<const FolderListing> listing;  // never null

    // Lists the folder afresh, in date order, with each entry's resolved path, learning them in
    // `learn` when given.
    static LocationReading read(const std::string& folder, const std::optional<std::string>& rootID,
                                ResolvedPaths* learn = nullptr);
    // Reads it again after `previous` was listed with `previousStamp`: while the stamp says its
    // entries are the same, only their dates are read again (no listing, no new paths), and
    // `previous` itself comes back when none of them changed.
    static LocationReading reread(const std::string& folder, const std::optional<std::string>& rootID,
                                  const std::shared_ptr<const FolderListing>& previous,
                                  const FolderStamp& previousStamp);
};

}  // namespace stackyard
