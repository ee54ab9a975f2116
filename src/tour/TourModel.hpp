#pragma once
// One run of the onboarding tour: the pages it shows and where the person is, the location
// chosen on the location page, the application tiles with their keyboard focus, the modifiers
// held on the open-keys page, and the application chosen for plain Return. Nothing of it is
// written before the run is committed, once, as its window closes: then the chosen
// application and its keymap, the location, `hasOnboarded` and the tour version are saved.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ConnectiveApp.hpp"
#include "core/KeyCombo.hpp"
#include "core/RootConfig.hpp"
#include "openers/ChosenApplicationOpener.hpp"
#include "platform/FolderChooser.hpp"
#include "tour/TourKeymapEdit.hpp"
#include "tour/TourPage.hpp"

namespace stackyard {

class AppState;

class TourModel {
public:
    struct Options {
        std::optional<TourPage> startPage;
        std::optional<bool> showIntro;  // nothing: shown for an updated tour without a start page
        KeyCombo held;
        bool tracksLiveModifiers = true;
    };

    // Reads the configuration and the installed applications of `state`; keeps no reference
    // to it.
    TourModel(TourMode mode, const AppState& state, Options options);
    TourModel(TourMode mode, const AppState& state) : TourModel(mode, state, Options{}) {}
    ~TourModel();
    TourModel(const TourModel&) = delete;
    TourModel& operator=(const TourModel&) = delete;

    // Called after every change of what the views show.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // ----- Fixed for the run -----
    const TourMode& mode() const { return mode_; }
    const std::vector<TourPage>& pages() const { return pages_; }
    bool hasIntro() const { return hasIntro_; }
    bool tracksLiveModifiers() const { return tracksLiveModifiers_; }
    // What plain Return opened when the run began.
    const std::optional<std::string>& baselineReturnID() const { return baselineReturnID_; }
    // Only Finder and Terminal among the first tiles: no code editor was found.
    bool onlySystemApps() const { return onlySystemApps_; }
    // The configured and extra applications found here, and Finder.
    const std::set<std::string>& installedIDs() const { return installedIDs_; }

    // ----- Where the person is -----
    bool showingIntro() const { return showingIntro_; }
    int index() const { return index_; }
    // Nothing while the intro shows.
    std::optional<TourPage> currentPage() const;
    bool isLastPage() const;
    // 1-based: the intro is step 1 when there is one.
    int stepNumber() const;
    // The pages, and the intro when there is one.
    int stepCount() const;
    // Continue: leaves the intro for the first page, else moves on; nothing on the last page.
    void advance();
    // Back: steps back, from the first page to the intro when there is one.
    void goBack();

    // ----- The usual-app page -----
    const std::vector<ConnectiveApp>& tiles() const { return tiles_; }
    // The focused tile; the number of tiles stands for the "Other app…" tile after them.
    int tileIndex() const { return tileIndex_; }
    bool tileKeyboardActive() const { return tileKeyboardActive_; }
    void setTileIndex(int index);
    void setTileKeyboardActive(bool active);
    // Makes `app` the run's Return application and focuses its tile. The keymap it leads to
    // is saved at the commit (with the app among the configured ones when it is new).
    void selectTile(const ConnectiveApp& app, const AppState& state);
    // The "Other app…" tile: asks for any application through the state's chooser; `describe`
    // tells what the chosen desktop entry is (nothing: it cannot be read, and nothing changes).
    // `state` must outlive the chooser.
    using DescribeApplication = std::function<std::optional<ChosenApplication>(const std::string& location)>;
    void chooseOtherApp(AppState& state, DescribeApplication describe);
    // What the chooser's answer leads to: the opener that already stands for the application
    // (configured, else the catalogue's: by bundle id or desktop file), a configured one with its
    // slug as id, or a new one; its tile is added before the file manager's when missing, and it is
    // selected. An answer that names nothing usable changes nothing.
    void adoptOtherApp(const ChosenApplication& chosen, const AppState& state);
    // The application chosen in this run, if any.
    const std::optional<ConnectiveApp>& chosenApp() const { return chosenApp_; }
    // The keymap and applications the commit will save: the configuration's, with the run's
    // choice applied. The pages show these, not the saved ones.
    Keymap keymap(const AppState& state) const;
    std::vector<ConnectiveApp> apps(const AppState& state) const;
    // The application plain Return will open: the run's choice, else the configured one.
    std::optional<ConnectiveApp> returnApp(const AppState& state) const;

    // ----- The open-keys page -----
    KeyCombo held() const { return held_; }
    void setHeld(KeyCombo held);

    // ----- The location page -----
    const std::optional<RootConfig>& createdRoot() const { return createdRoot_; }
    // The line that says why the last folder answered was not adopted; empty otherwise.
    const std::string& locationError() const { return locationError_; }
    // "Create “Stackyard” in Documents": a save dialog named "Stackyard" in `documentsFolder`
    // (its default place when there is none); the folder answered is created and adopted.
    void createInDocuments(AppState& state, const std::optional<std::string>& documentsFolder);
    // "Choose a folder I already have…" and "Change…": an open dialog for a folder.
    void chooseExistingFolder(AppState& state);
    // The window the folder dialogs and the application chooser belong to (the tour's
    // window): they open above it and block it, without blocking the app.
    void setHostWindow(void* window) { hostWindow_ = window; }
    // Makes the folder the run's location when it is a directory; otherwise keeps what was
    // chosen before and sets the error line naming the folder.
    void adoptLocation(const std::string& folder, const std::string& name, AppState& state);

    // ----- Ending -----
    bool finished() const { return finished_; }
    // Saves the chosen application with its keymap, the chosen location (scoped and selected),
    // `hasOnboarded` and the tour version, the first time only.
    void commitTourIfNeeded(AppState& state);

private:
    void changed() const;
    // Shows the folder dialog without blocking; `use` runs with the chosen folder once it
    // closes, unless the person cancelled or the tour is gone by then.
    void chooseFolderThen(AppState& state, const FolderChooserOptions& options,
                          std::function<void(TourModel&, AppState&, const std::string&)> use);
    int tilePosition(const std::string& appID) const;
    TourKeymapChoice choiceOver(const Keymap& keymap) const;
    // The location to save: the chosen one, or the location that holds its folder by now, or
    // the chosen one under a free id when another location took its id meanwhile.
    RootConfig rootToCommit(const RootConfig& chosen, const AppState& state) const;

    TourMode mode_;
    std::vector<TourPage> pages_;
    bool hasIntro_ = false;
    bool showingIntro_ = false;
    int index_ = 0;
    std::optional<RootConfig> createdRoot_;
    std::string locationError_;
    std::vector<ConnectiveApp> tiles_;
    int tileIndex_ = 0;
    bool tileKeyboardActive_ = false;
    KeyCombo held_;
    bool tracksLiveModifiers_ = true;
    std::optional<std::string> baselineReturnID_;
    bool onlySystemApps_ = false;
    std::set<std::string> installedIDs_;
    std::optional<ConnectiveApp> chosenApp_;
    std::optional<TourKeymapEdit> lastEdit_;
    bool finished_ = false;
    std::function<void()> onChange_;
    // The chooser's answer may come after the model is gone; it holds this weakly.
    std::shared_ptr<TourModel*> lifetime_;
    void* hostWindow_ = nullptr;
};

// The id of a new location named `name` among `roots`: its slug ("root" when empty), then
// "-2", "-3"… until no location has it.
std::string uniqueRootID(const std::string& name, const std::vector<RootConfig>& roots);

// The last path component without its extension ("Projects.old" -> "Projects"); a leading
// dot starts no extension.
std::string nameWithoutExtension(const std::string& path);

}  // namespace stackyard
