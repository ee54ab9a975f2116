#pragma once
// The Applications tab's rules over the launcher state: one row per configured application
// with its open key and launch kind, the add menu of built-in openers not yet configured, an
// application chosen from the desktop's entries, recording and clearing open keys, the launch
// template and removal. Every change is an operation of `AppState`, which saves config.json.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ConnectiveApp.hpp"
#include "core/KeyCombo.hpp"
#include "tour/TourModel.hpp"

namespace stackyard {

class AppState;

struct ApplicationRow {
    std::string id;
    std::string title;
    std::string badge;
    std::optional<KeyCombo> openKey;
    std::string openKeyText;           // "Ctrl+↵", "↵", or "＋ key" without a key
    std::string openKeyHelp;           // "Press modifiers + ↵ for " and the title
    std::string launchText;            // "app", "reveal" or "deep-link"
    bool editsLaunchTemplate = false;  // the row menu offers "Edit launch template…"

    bool operator==(const ApplicationRow&) const = default;
};

class ApplicationSettings {
public:
    static constexpr const char* noKeyText = "＋ key";

    explicit ApplicationSettings(AppState& state);

    std::vector<ApplicationRow> rows() const;
    static std::string launchText(const LaunchKind& launch);

    // ----- Adding -----
    // The built-in openers the add menu offers; refreshed when the section shows and after
    // every change of the applications.
    const std::vector<ConnectiveApp>& availableKnownApps() const { return availableKnownApps_; }
    void refreshAvailableKnownApps();
    void addKnownApp(const ConnectiveApp& app);
    // The application entry made from a chosen application: id the slug of its name, the
    // name as title, a two-letter badge. None when the name has no letter or digit.
    static std::optional<ConnectiveApp> applicationFor(const ChosenApplication& chosen);
    // Adds the chosen application, or the opener that already stands for it (configured, else
    // the catalogue's), unless that id is configured; whether it was added.
    bool addChosenApplication(const ChosenApplication& chosen);
    static bool addChosenApplication(AppState& state, const ChosenApplication& chosen);
    // "Choose an application…": asks through the state's chooser, over `hostWindow` (the
    // settings window), which must outlive the state's use here; `describe` tells what the
    // chosen desktop entry is (nothing: it cannot be read, and nothing changes). A cancelled
    // chooser changes nothing; a choice made after the tab has gone is added all the same.
    using DescribeApplication = std::function<std::optional<ChosenApplication>(const std::string& location)>;
    void chooseApplication(DescribeApplication describe, void* hostWindow = nullptr);
    // "It" from "iTerm", "Vs" from "VS Code": two characters, each upper case where it starts
    // a word and lower case otherwise.
    static std::string badgeFor(const std::string& name);

    // ----- Open keys -----
    const std::optional<std::string>& capturingFor() const { return capturingFor_; }
    // Starts recording this application's key; a row that was recording goes back.
    void beginOpenKeyCapture(const std::string& appID) { capturingFor_ = appID; }
    // The capture's report: a combination is bound to the recording application (taken from
    // the one that held it); none (Escape) changes nothing. The recording ends either way.
    void storeCapturedOpenKey(const std::optional<KeyCombo>& combo);
    // Removes the recording application's key, in whatever spelling it is stored; an
    // application without a key changes nothing and saves nothing.
    void clearOpenKey();

    // ----- Row menu -----
    void removeApplication(const std::string& appID);
    // The launch template of a deep-link application, stored as typed (even empty).
    void saveLaunchTemplate(const std::string& appID, const std::string& templateText) {
        saveLaunchTemplate(state_, appID, templateText);
    }
    static void saveLaunchTemplate(AppState& state, const std::string& appID, const std::string& templateText);
    static std::string launchTemplateTitle(const ConnectiveApp& app);
    static constexpr const char* launchTemplateMessage =
        "Use {path} for the short path and {physicalPath} for the symlink-resolved path.";

private:
    AppState& state_;
    std::optional<std::string> capturingFor_;
    std::vector<ConnectiveApp> availableKnownApps_;
    std::shared_ptr<ApplicationSettings*> lifetime_ = std::make_shared<ApplicationSettings*>(this);
};

}  // namespace stackyard
