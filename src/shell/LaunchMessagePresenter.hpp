#pragma once
// The launch message as the shell meets it: once when launching has finished, and at each
// summon while a message is held back. It decides, records the running version in the
// configuration, and says which window to open in place of the launcher; the shell opens it.
#include <functional>
#include <optional>
#include <vector>

#include "core/AppVersion.hpp"
#include "tour/LaunchMessage.hpp"
#include "tour/ReleaseNote.hpp"

namespace stackyard {

class AppState;

class LaunchMessagePresenter {
public:
    // The notes that came with the app, up to the running version.
    using NotesLoader = std::function<std::vector<ReleaseNote>(const AppVersion& running)>;

    // `running`: the version this build reports; nothing when it names none. The state must
    // outlive the presenter.
    LaunchMessagePresenter(AppState& state, std::optional<AppVersion> running, NotesLoader notes);

    // After launching: the message whose window opens now (an updated tour, What's New or the
    // first-run tour), or nothing. `quiet`: started at login or to answer waiting requests,
    // which holds a tour update or What's New back until the first summon; `byCommand`: a
    // command started the app in the background, which holds the first-run tour back as well.
    std::optional<LaunchMessage> atLaunch(bool quiet, bool byCommand = false);
    // First step of every summon: the held-back message, decided again from the configuration
    // of this moment, when one still opens a window; nothing: summon the launcher as usual.
    std::optional<LaunchMessage> atSummon();

    const LaunchMessageSchedule& schedule() const { return schedule_; }

private:
    LaunchMessage decide() const;
    // Records the running version, and marks the tour seen for `recordOnly`.
    void record(const LaunchMessage& message);

    AppState& state_;
    std::optional<AppVersion> running_;
    NotesLoader notes_;
    LaunchMessageSchedule schedule_;
};

}  // namespace stackyard
