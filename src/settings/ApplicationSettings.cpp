/*
 * Turns the launcher state's applications into display rows and carries the user's edits back into
 * that state. The rows are built afresh on each call, while the add menu's list is cached and has
 * to be refreshed after applications are added or removed. Key recording is a small state of its
 * own: `capturingFor_` names the recording application until a key is stored or cleared or that
 * application is removed. The static overloads work on the state alone, so they still serve once
 * the settings object is gone.
 */
#include "settings/ApplicationSettings.hpp"

#include <algorithm>

#include "core/DisplayText.hpp"
#include "core/FolderNaming.hpp"
#include "core/Unicode.hpp"
#include "openers/ChosenApplicationOpener.hpp"
#include "openers/OpenerAvailability.hpp"
#include "state/AppState.hpp"

namespace stackyard {

ApplicationSettings::ApplicationSettings(AppState& state) : state_(state) { refreshAvailableKnownApps(); }

std::string ApplicationSettings::launchText(const LaunchKind& launch) {
    if (launch.isDeepLink()) return "deep-link";
    return launch.isReveal() ? "reveal" : "app";
}

std::vector<ApplicationRow> ApplicationSettings::rows() const {
    std::vector<ApplicationRow> rows;
    for (const auto& app : state_.config().apps) {
        const auto key = state_.openKeyForApp(app.id);
        // An application without a key keeps an empty `openKey` and shows `noKeyText`, so callers
        // test `openKey`, not the text.
        rows.push_back({.id = app.id,
                        .title = app.shownTitle(),
                        .badge = app.badge,
                        .openKey = key,
                        .openKeyText = key ? key->symbols() : std::string(noKeyText),
                        .openKeyHelp = "Press modifiers + ↵ for " + displayText(app.shownTitle()),
                        .launchText = launchText(app.launch),
                        .editsLaunchTemplate = app.launch.isDeepLink()});
    }
    return rows;
}

void ApplicationSettings::refreshAvailableKnownApps() {
    // The qualified name reaches the free function; unqualified, the member getter of the same
    // name would hide it.
    availableKnownApps_ = stackyard::availableKnownApps(state_.config().apps, state_.services().workspace);
}

void ApplicationSettings::addKnownApp(const ConnectiveApp& app) {
    state_.addApp(app);
    refreshAvailableKnownApps();
}

// Works on whole characters, not bytes, and reads at most two. For "iTerm" the first starts a word
// and gives "I"; "T" follows a letter, so it becomes "t". The second is upper case only after
// leading white space, and a one-character name gives a one-character badge.
std::string ApplicationSettings::badgeFor(const std::string& name) {
    const auto characters = unicode::characters(name);
    std::string badge;
    bool wordStart = true;
    for (std::size_t i = 0; i < characters.size() && i < 2; ++i) {
        badge += wordStart ? unicode::uppercased(characters[i]) : unicode::lowercased(characters[i]);
        const auto points = unicode::codePoints(characters[i]);
        wordStart = !points.empty() && unicode::isWhiteSpace(points.front());
    }
    return badge;
}

std::optional<ConnectiveApp> ApplicationSettings::applicationFor(const ChosenApplication& chosen) {
    const std::string id = slugify(chosen.name);
    // The id is the key for every later lookup, so a name that leaves an empty slug makes no
    // entry.
    if (id.empty()) return std::nullopt;
    return ConnectiveApp{.id = id,
                         .title = chosen.name,
                         .compactTitle = chosen.name,
                         .badge = badgeFor(chosen.name),
                         .aliases = {unicode::lowercased(chosen.name)},
                         .launch = LaunchKind::app(),
                         .bundleID = chosen.bundleID,
                         .appName = chosen.name};
}

bool ApplicationSettings::addChosenApplication(AppState& state, const ChosenApplication& chosen) {
    // An application an opener already stands for takes that opener, with its id and aliases.
    auto app = knownOpenerForApplication(chosen, state.config().apps, state.services().workspace);
    if (!app) app = applicationFor(chosen);
    // Ids must stay unique: a second application whose name gives an already configured slug is
    // refused, and the state is left untouched.
    if (!app || state.appEntry(app->id)) return false;
    state.addApp(*app);
    return true;
}

bool ApplicationSettings::addChosenApplication(const ChosenApplication& chosen) {
    if (!addChosenApplication(state_, chosen)) return false;
    refreshAvailableKnownApps();
    return true;
}

void ApplicationSettings::chooseApplication(DescribeApplication describe, void* hostWindow) {
    const ApplicationChooserOptions options{
        .title = "Choose an Application",
        .prompt = "Add",
        .message = "Choose an app to open project folders with.",
        .hostWindow = hostWindow,
    };
    // `lifetime_` goes with this object, so the weak pointer tells the callback whether the
    // settings still exist. Capturing `this` alone could leave it dangling while the chooser is
    // open.
    std::weak_ptr<ApplicationSettings*> alive = lifetime_;
    AppState* state = &state_;
    state_.services().applicationChooser.chooseApplication(
        options, [alive, state, describe = std::move(describe)](std::optional<std::string> application) {
            if (!application || !describe) return;
            const auto chosen = describe(*application);
            if (!chosen) return;
            // Through the state, which outlives the tab: the tab may have gone meanwhile.
            if (const auto settings = alive.lock())
                (*settings)->addChosenApplication(*chosen);
            else
                addChosenApplication(*state, *chosen);
        });
}

void ApplicationSettings::storeCapturedOpenKey(const std::optional<KeyCombo>& combo) {
    // A report that comes when nothing is recording is dropped, as there is no application to bind
    // the key to.
    if (combo && capturingFor_) state_.setAppOpenKey(*capturingFor_, *combo);
    capturingFor_.reset();
}

void ApplicationSettings::clearOpenKey() {
    if (!capturingFor_) return;
    // Copied before the reset, which empties the optional the id lives in. The recording thus ends
    // even when the application has no key to clear.
    const std::string appID = *capturingFor_;
    capturingFor_.reset();
    const auto combo = state_.openKeyForApp(appID);
    if (!combo) return;
    // Only the entry under the key's full text goes: one stored in the short form ("cmd" for
    // "cmd+return") stays, and the configuration is saved as it is. An entry of that text that
    // names another application is that application's key, not this one's.
    state_.editConfig([&](ConfigStore::ConfigFile& config) {
        const auto entry = config.keymap.find(combo->keymapKey());
        if (entry != config.keymap.end() && entry->second == appID) config.keymap.erase(entry);
    });
    state_.saveConfig();
}

void ApplicationSettings::removeApplication(const std::string& appID) {
    // Ends a recording for this application first, so that a later capture report cannot bind a
    // key to a removed id.
    if (capturingFor_ == appID) capturingFor_.reset();
    state_.removeApp(appID);
    refreshAvailableKnownApps();
}

void ApplicationSettings::saveLaunchTemplate(AppState& state, const std::string& appID,
                                             const std::string& templateText) {
    auto app = state.appEntry(appID);
    if (!app) return;
    // Replaces the whole launch kind, so an entry of another kind would become a deep link too.
    app->launch = LaunchKind::deepLink(templateText);
    state.updateApp(*app);
}

std::string ApplicationSettings::launchTemplateTitle(const ConnectiveApp& app) {
    return "Launch template for " + displayText(app.shownTitle());
}

}  // namespace stackyard
