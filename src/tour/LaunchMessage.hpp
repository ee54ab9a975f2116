#pragma once
// Which message is due after a launch (the first-run tour, an updated tour, What's New or
// nothing), and the schedule that holds a tour or What's New back until the first summon when
// the app was started quietly (at login, or to answer the command line; a command's start holds
// the first-run tour back too).
#include <cstdint>
#include <optional>
#include <vector>

#include "core/AppVersion.hpp"
#include "tour/ReleaseNote.hpp"

namespace stackyard {

struct LaunchMessage {
    enum class Kind { updatedTour, whatsNew, none, recordOnly, onboarding };
    Kind kind = Kind::none;
    std::int64_t seenVersion = 0;      // updatedTour: the tour version the person saw
    std::vector<AppVersion> versions;  // whatsNew: the releases to highlight, newest first

    static LaunchMessage updatedTour(std::int64_t seen) { return {Kind::updatedTour, seen, {}}; }
    static LaunchMessage whatsNew(std::vector<AppVersion> v) { return {Kind::whatsNew, 0, std::move(v)}; }
    static LaunchMessage none() { return {Kind::none, 0, {}}; }
    static LaunchMessage recordOnly() { return {Kind::recordOnly, 0, {}}; }
    static LaunchMessage onboarding() { return {Kind::onboarding, 0, {}}; }
    // A message that opens a window (the tours and What's New).
    bool showsWindow() const { return kind == Kind::updatedTour || kind == Kind::whatsNew || kind == Kind::onboarding; }
    bool operator==(const LaunchMessage&) const = default;
};

// Not onboarded: the first-run tour. No version recorded yet: record only. A tour seen older
// than the current one (absent counts as 1): the updated tour. Otherwise, when the running
// version is newer than the last, What's New with the announced releases since.
LaunchMessage chooseLaunchMessage(bool hasOnboarded, std::optional<std::int64_t> tourSeenVersion,
                                  std::int64_t currentTourVersion, const std::optional<AppVersion>& lastLaunchedVersion,
                                  const AppVersion& running, const std::vector<ReleaseNote>& notes);

class LaunchMessageSchedule {
public:
    struct Outcome {
        enum class Kind { show, record, waitForSummon };
        Kind kind = Kind::record;
        LaunchMessage message;  // show: the window's; record: none or recordOnly
        bool operator==(const Outcome&) const = default;
    };

    // The launch's message: held back on a quiet launch when it is an updated tour or What's
    // New; `byCommand` (a command started the app in the background) holds back every message
    // that opens a window, the first-run tour too, until the person starts Stackyard. Once
    // taken, every later call records nothing new.
    Outcome takeLaunchMessage(const LaunchMessage& message, bool quiet, bool byCommand = false);

    bool awaitingSummon() const { return awaitingSummon_; }
    bool settled() const { return settled_; }
    // The first summon after a held-back message: true when it was waiting (it is settled now).
    bool settleAtSummon();

private:
    bool awaitingSummon_ = false;
    bool settled_ = false;
};

}  // namespace stackyard
