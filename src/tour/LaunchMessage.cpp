/*
 * Decides which message a launch owes the person, and whether to show it now or keep it for later.
 * chooseLaunchMessage is a pure function of the recorded state; the schedule then moves from fresh
 * to settled, directly or by way of waiting for a summon.
 */
#include "tour/LaunchMessage.hpp"

#include <algorithm>

namespace stackyard {

LaunchMessage chooseLaunchMessage(bool hasOnboarded, std::optional<std::int64_t> tourSeenVersion,
                                  std::int64_t currentTourVersion, const std::optional<AppVersion>& lastLaunchedVersion,
                                  const AppVersion& running, const std::vector<ReleaseNote>& notes) {
    if (!hasOnboarded) return LaunchMessage::onboarding();
    if (!lastLaunchedVersion) return LaunchMessage::recordOnly();
    const std::int64_t seen = tourSeenVersion.value_or(1);
    if (seen < currentTourVersion) return LaunchMessage::updatedTour(seen);
    if (!(*lastLaunchedVersion < running)) return LaunchMessage::none();
    std::vector<AppVersion> versions;
    // Takes releases after the last launched version up to and including the running one: going
    // from 1.2 to 1.4 keeps 1.3 and 1.4, but neither 1.2 nor 1.5.
    for (const auto& note : notes)
        if (note.announcement && *lastLaunchedVersion < note.version && !(running < note.version))
            versions.push_back(note.version);
    if (versions.empty()) return LaunchMessage::none();
    std::stable_sort(versions.begin(), versions.end(), newestFirst);
    return LaunchMessage::whatsNew(std::move(versions));
}

LaunchMessageSchedule::Outcome LaunchMessageSchedule::takeLaunchMessage(const LaunchMessage& message, bool quiet,
                                                                        bool byCommand) {
    using Kind = LaunchMessage::Kind;
    if (awaitingSummon_ || settled_) return {Outcome::Kind::record, LaunchMessage::none()};
    if ((quiet && (message.kind == Kind::updatedTour || message.kind == Kind::whatsNew)) ||
        (byCommand && message.showsWindow())) {
        awaitingSummon_ = true;
        // The held message is not stored or returned, so the caller has to keep it or choose it
        // again when settleAtSummon returns true.
        return {Outcome::Kind::waitForSummon, LaunchMessage::none()};
    }
    settled_ = true;
    if (message.kind == Kind::none || message.kind == Kind::recordOnly) return {Outcome::Kind::record, message};
    return {Outcome::Kind::show, message};
}

bool LaunchMessageSchedule::settleAtSummon() {
    if (!awaitingSummon_ || settled_) return false;
    awaitingSummon_ = false;
    settled_ = true;
    return true;
}

}  // namespace stackyard
