#pragma once
// The pages of the onboarding tour and the three ways a run of it starts.
#include <cstdint>
#include <optional>
#include <vector>

namespace stackyard {

enum class TourPage { welcome = 0, location = 1, returnApp = 2, search = 3, openKeys = 4, newProject = 5 };

// The page with this raw value; nothing outside 0…5.
// Every page, in tour order.
const std::vector<TourPage>& allTourPages();

struct TourMode {
    enum class Kind { updated, firstRun, replay };
    Kind kind = Kind::firstRun;
    std::int64_t seenVersion = 0;  // updated only: the tour version the person saw

    static TourMode updated(std::int64_t seenVersion) { return {Kind::updated, seenVersion}; }
    static TourMode firstRun() { return {Kind::firstRun, 0}; }
    static TourMode replay() { return {Kind::replay, 0}; }
    bool isUpdated() const { return kind == Kind::updated; }
    bool isFirstRun() const { return kind == Kind::firstRun; }
    bool isReplay() const { return kind == Kind::replay; }
    bool operator==(const TourMode&) const = default;
};

// The pages a run shows: all of them for a first run or a replay; for an updated tour only
// those added after the version seen (the welcome and location pages with version 1, the
// rest with version 2). May be empty; the model then shows every page.
std::vector<TourPage> pagesForMode(const TourMode& mode);

}  // namespace stackyard
