/*
 * Picks the message window to open at launch or at a summon, from the configuration, the running
 * version and the notes. `schedule_` carries a held-back message from `atLaunch` to `atSummon`.
 * Deciding has to come before recording, because recording changes the configuration the decision
 * reads.
 */
#include "shell/LaunchMessagePresenter.hpp"

#include "state/AppState.hpp"

namespace stackyard {

LaunchMessagePresenter::LaunchMessagePresenter(AppState& state, std::optional<AppVersion> running, NotesLoader notes)
    : state_(state), running_(std::move(running)), notes_(std::move(notes)) {}

// Needs `running_` to be set; both callers turn to their versionless branch first.
LaunchMessage LaunchMessagePresenter::decide() const {
    const auto& config = state_.config();
    const auto lastLaunched =
        config.lastLaunchedVersion ? AppVersion::parse(*config.lastLaunchedVersion) : std::nullopt;
    const auto notes = notes_ ? notes_(*running_) : std::vector<ReleaseNote>{};
    return chooseLaunchMessage(config.hasOnboarded, config.tourSeenVersion, AppState::currentTourVersion, lastLaunched,
                               *running_, notes);
}

void LaunchMessagePresenter::record(const LaunchMessage& message) {
    state_.recordSeenVersion(*running_, message.kind == LaunchMessage::Kind::recordOnly);
}

std::optional<LaunchMessage> LaunchMessagePresenter::atLaunch(bool quiet, bool byCommand) {
    // A build without a version can only tell whether the person has been onboarded.
    if (!running_) {
        if (state_.config().hasOnboarded) return std::nullopt;
        if (byCommand) {
            (void)schedule_.takeLaunchMessage(LaunchMessage::onboarding(), quiet, byCommand);
            return std::nullopt;
        }
        return LaunchMessage::onboarding();
    }
    const auto outcome = schedule_.takeLaunchMessage(decide(), quiet, byCommand);
    switch (outcome.kind) {
        // Nothing is recorded while waiting: with 1.2 launched last and 1.3 running, recording now
        // would hide the update from the decision made at the summon.
        case LaunchMessageSchedule::Outcome::Kind::waitForSummon: return std::nullopt;
        case LaunchMessageSchedule::Outcome::Kind::record: record(outcome.message); return std::nullopt;
        case LaunchMessageSchedule::Outcome::Kind::show: record(LaunchMessage::none()); return outcome.message;
    }
    return std::nullopt;
}

std::optional<LaunchMessage> LaunchMessagePresenter::atSummon() {
    if (!schedule_.settleAtSummon()) return std::nullopt;
    if (!running_) {
        // Checked again, as the onboarding may have been completed since the launch.
        if (state_.config().hasOnboarded) return std::nullopt;
        return LaunchMessage::onboarding();
    }
    const LaunchMessage message = decide();
    // Recorded even when no window follows, so a `recordOnly` decision still takes effect.
    record(message);
    if (!message.showsWindow()) return std::nullopt;
    return message;
}

}  // namespace stackyard
