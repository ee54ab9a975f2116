/*
 * Holds the state of one tour run: the page shown, the application chosen for Return and the
 * location picked. Choices are kept in the model while the tour is open, and keymap(), apps() and
 * returnApp() answer as if the chosen application had been adopted already. Only
 * commitTourIfNeeded hands the choices to AppState, and it works them out afresh over the
 * configuration of that moment. Methods that alter what the tour shows finish with changed(),
 * which tells the listener.
 */
#include "tour/TourModel.hpp"

#include <algorithm>

#include "core/DisplayText.hpp"
#include "core/FileIO.hpp"
#include "core/FolderNaming.hpp"
#include "core/LinuxWords.hpp"
#include "core/OpenerCatalog.hpp"
#include "core/Paths.hpp"
#include "core/ProjectScanner.hpp"
#include "openers/ChosenApplicationOpener.hpp"
#include "openers/OpenerAvailability.hpp"
#include "state/AppState.hpp"
#include "tour/TourContent.hpp"

namespace stackyard {

namespace {

// Both the folder name suggested by createInDocuments and the fallback for a location without a
// name. The chooser's message there spells the name out itself, so the two have to change
// together.
constexpr const char* defaultLocationName = "Stackyard";

// Looks up the key without modifiers; nothing means that plain Return is unbound.
std::optional<std::string> returnBinding(const Keymap& keymap) {
    const auto bound = keymap.find(KeyCombo::none().keymapKey());
    if (bound == keymap.end()) return std::nullopt;
    return bound->second;
}

// Tries the base itself, then numbers from 2 upwards. With "work" and "work-2" taken, the result
// is "work-3".
std::string firstFreeID(const std::string& base, const std::vector<RootConfig>& roots) {
    const auto taken = [&](const std::string& id) {
        return std::any_of(roots.begin(), roots.end(), [&](const RootConfig& r) { return r.id == id; });
    };
    if (!taken(base)) return base;
    for (int n = 2;; ++n)
        if (std::string id = base + "-" + std::to_string(n); !taken(id)) return id;
}

}  // namespace

std::string uniqueRootID(const std::string& name, const std::vector<RootConfig>& roots) {
    std::string slug = slugify(name);
    // A name may leave nothing after slugifying, and an ID must not be empty.
    if (slug.empty()) slug = "root";
    return firstFreeID(slug, roots);
}

std::string nameWithoutExtension(const std::string& path) {
    std::string name = lastPathComponent(path);
    const size_t dot = name.rfind('.');
    // A leading dot marks a hidden name and a trailing dot has no extension after it, so ".config"
    // and "Notes." stay whole. Otherwise only the last part goes: "a.b.c" becomes "a.b".
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return name;
    return name.substr(0, dot);
}

TourModel::TourModel(TourMode mode, const AppState& state, Options options)
    : mode_(mode),
      pages_(pagesForMode(mode)),
      hasIntro_(mode.isUpdated()),
      held_(options.held),
      tracksLiveModifiers_(options.tracksLiveModifiers),
      lifetime_(std::make_shared<TourModel*>(this)) {
    if (pages_.empty()) pages_ = allTourPages();
    // An explicit option wins. Without one, the intro shows only if the mode has it and no start
    // page was asked for, even if that page then turns out not to be among pages_.
    showingIntro_ = options.showIntro.value_or(hasIntro_ && !options.startPage);
    if (options.startPage) {
        const auto found = std::find(pages_.begin(), pages_.end(), *options.startPage);
        if (found != pages_.end()) index_ = static_cast<int>(found - pages_.begin());
    }

    const auto& config = state.config();
    // Taken once at the start, so it stays the binding from before the tour whatever is chosen
    // later.
    baselineReturnID_ = returnBinding(config.keymap);
    const Workspace& workspace = state.services().workspace;
    const InstalledTest isInstalled = [&workspace](const ConnectiveApp& app) { return isAppInstalled(app, workspace); };
    tiles_ = tourAppTiles(config.apps, extraKnownApps(), baselineReturnID_, isInstalled);
    onlySystemApps_ = isOnlySystemApps(tiles_);
    // Goes over the configured and the extra known applications; the set absorbs an ID that occurs
    // in both.
    for (const auto* list : {&config.apps, &extraKnownApps()})
        for (const auto& app : *list)
            if (isInstalled(app)) installedIDs_.insert(app.id);
    // The file manager counts as installed without a test.
    installedIDs_.insert(std::string(LinuxWords::fileManagerOpenerID));

    const int bound = baselineReturnID_ ? tilePosition(*baselineReturnID_) : -1;
    // Starts on the tile bound to Return, otherwise on the last one: index 4 of five tiles. The
    // size is cast before the subtraction so that an empty list gives -1, which max turns into 0,
    // and not a huge unsigned number.
    tileIndex_ = bound >= 0 ? bound : std::max(0, static_cast<int>(tiles_.size()) - 1);
}

TourModel::~TourModel() = default;

// Does nothing until a listener is set.
void TourModel::changed() const {
    if (onChange_) onChange_();
}

int TourModel::tilePosition(const std::string& appID) const {
    const auto found =
        std::find_if(tiles_.begin(), tiles_.end(), [&](const ConnectiveApp& t) { return t.id == appID; });
    return found == tiles_.end() ? -1 : static_cast<int>(found - tiles_.begin());
}

// ----- Navigation -----

std::optional<TourPage> TourModel::currentPage() const {
    // Nothing during the intro, as the intro is not one of pages_.
    if (showingIntro_ || index_ < 0 || index_ >= static_cast<int>(pages_.size())) return std::nullopt;
    return pages_[static_cast<size_t>(index_)];
}

bool TourModel::isLastPage() const { return !showingIntro_ && index_ == static_cast<int>(pages_.size()) - 1; }

// Counts from 1, with the intro as step 1 where the mode has one. With an intro and three pages,
// the first page is step 2 and the last is step 4, which equals stepCount().
int TourModel::stepNumber() const {
    if (!hasIntro_) return index_ + 1;
    return showingIntro_ ? 1 : index_ + 2;
}

int TourModel::stepCount() const { return static_cast<int>(pages_.size()) + (hasIntro_ ? 1 : 0); }

void TourModel::advance() {
    if (showingIntro_) {
        showingIntro_ = false;
        // Leaving the intro leads to the first page, whatever index_ held before.
        index_ = 0;
    } else if (index_ < static_cast<int>(pages_.size()) - 1) {
        ++index_;
    } else {
        // Already on the last page: nothing moved, so the listener isn't called. goBack does the
        // same at its start.
        return;
    }
    changed();
}

void TourModel::goBack() {
    if (showingIntro_) return;
    // From the first page the way back leads to the intro, if the mode has one.
    if (index_ > 0)
        --index_;
    else if (hasIntro_)
        showingIntro_ = true;
    else
        return;
    changed();
}

// ----- The usual-app page -----

void TourModel::setTileIndex(int index) {
    tileIndex_ = index;
    changed();
}

void TourModel::setTileKeyboardActive(bool active) {
    tileKeyboardActive_ = active;
    changed();
}

TourKeymapChoice TourModel::choiceOver(const Keymap& keymap) const {
    // Nothing of the run is saved before the commit, so each choice starts from the keymap as
    // it is: there is no earlier choice in it to undo.
    return keymapChoosingReturnApp(chosenApp_->id, keymap, std::nullopt, mode_.isFirstRun(), installedIDs_);
}

void TourModel::selectTile(const ConnectiveApp& app, const AppState& state) {
    // Set before choiceOver, which reads chosenApp_ without checking it; its other callers test
    // for a choice first.
    chosenApp_ = app;
    lastEdit_ = choiceOver(state.config().keymap).edit;
    // An application without a tile leaves the highlighted tile where it was.
    if (const int position = tilePosition(app.id); position >= 0) tileIndex_ = position;
    changed();
}

// Worked out on each call from the current configuration, so a change made outside the tour shows
// up here too.
Keymap TourModel::keymap(const AppState& state) const {
    if (!chosenApp_) return state.config().keymap;
    return choiceOver(state.config().keymap).keymap;
}

std::vector<ConnectiveApp> TourModel::apps(const AppState& state) const {
    std::vector<ConnectiveApp> apps = state.config().apps;
    // Added only if the configuration has no entry with this ID, so the list doesn't show the
    // application twice.
    if (chosenApp_ && !state.appEntry(chosenApp_->id)) apps.push_back(*chosenApp_);
    return apps;
}

std::optional<ConnectiveApp> TourModel::returnApp(const AppState& state) const {
    if (chosenApp_) return chosenApp_;
    return returnKeyApp(state);
}

void TourModel::chooseOtherApp(AppState& state, DescribeApplication describe) {
    const ApplicationChooserOptions options{
        .title = "Other App",
        .prompt = "Choose",
        .message = "Choose the app the Enter key should open projects in.",
        .hostWindow = hostWindow_,
    };
    // The chooser may answer after the model is gone. The weak pointer then fails to lock and the
    // answer is dropped. The state is held by plain pointer, so it has to outlive the model while
    // a chooser is open.
    std::weak_ptr<TourModel*> alive = lifetime_;
    AppState* target = &state;
    state.services().applicationChooser.chooseApplication(
        options, [alive, target, describe = std::move(describe)](std::optional<std::string> application) {
            const auto model = alive.lock();
            if (!model || !application || !describe) return;
            if (const auto chosen = describe(*application)) (*model)->adoptOtherApp(*chosen, *target);
        });
}

// Looks for an existing opener first, then for a configured entry whose ID is the slug of the
// name, and only then makes a new one. A name that gives no slug is dropped unless the first step
// found an opener.
void TourModel::adoptOtherApp(const ChosenApplication& chosen, const AppState& state) {
    std::optional<ConnectiveApp> app =
        knownOpenerForApplication(chosen, state.config().apps, state.services().workspace);
    const std::string slug = slugify(chosen.name);
    if (!app) app = state.appEntry(slug);
    if (!app && slug.empty()) return;
    if (!app) app = connectiveAppForApplication(chosen.name, chosen.bundleID);

    if (tilePosition(app->id) < 0) {
        // A new tile goes in front of the file manager's, or at the end if that has none. It is
        // inserted before selectTile, which looks its position up to highlight it.
        const int finder = tilePosition(std::string(LinuxWords::fileManagerOpenerID));
        tiles_.insert(finder >= 0 ? tiles_.begin() + finder : tiles_.end(), *app);
    }
    selectTile(*app, state);
}

// ----- The open-keys page -----

void TourModel::setHeld(KeyCombo held) {
    held_ = held;
    changed();
}

// ----- The location page -----

void TourModel::createInDocuments(AppState& state, const std::optional<std::string>& documentsFolder) {
    chooseFolderThen(state,
                     {
                         .prompt = "Create",
                         .message = "Choose where your \u201CStackyard\u201D folder should live. Documents is the "
                                    "suggested place.",
                         .directory = documentsFolder,
                         .selectedName = defaultLocationName,
                         .canCreateDirectories = true,
                         .mode = FolderChooserMode::save,
                         .hostWindow = hostWindow_,
                     },
                     [](TourModel& model, AppState& target, const std::string& chosen) {
                         // A failure shows in the adoption, which takes only a folder that exists.
                         (void)createFolders(chosen);
                         // The chooser runs in save mode and may return a folder that doesn't
                         // exist yet, hence its creation just before. The location is named after
                         // what was typed, less an extension.
                         model.adoptLocation(chosen, nameWithoutExtension(chosen), target);
                     });
}

void TourModel::chooseExistingFolder(AppState& state) {
    chooseFolderThen(state,
                     {
                         .prompt = "Use Folder",
                         .message = "Pick a folder you already keep projects in \u2014 it becomes your first "
                                    "location.",
                         .canCreateDirectories = true,
                         .hostWindow = hostWindow_,
                     },
                     [](TourModel& model, AppState& target, const std::string& chosen) {
                         // An existing folder keeps its full name, dots included.
                         model.adoptLocation(chosen, lastPathComponent(chosen), target);
                     });
}

void TourModel::chooseFolderThen(AppState& state, const FolderChooserOptions& options,
                                 std::function<void(TourModel&, AppState&, const std::string&)> use) {
    // Guards the answer as in chooseOtherApp. A cancelled chooser brings no folder, so the earlier
    // location and error text stay as they are.
    std::weak_ptr<TourModel*> alive = lifetime_;
    AppState* target = &state;
    state.services().folderChooser.chooseFolder(
        options, [alive, target, use = std::move(use)](std::optional<std::string> chosen) {
            const auto model = alive.lock();
            if (model && chosen) use(**model, *target, *chosen);
        });
}

void TourModel::adoptLocation(const std::string& folder, const std::string& name, AppState& state) {
    const std::string path = folder.starts_with('/') ? standardizedPath(folder) : folder;
    if (!ProjectScanner::isFolder(path)) {
        // Only the error text changes here; a location adopted earlier is kept.
        locationError_ = "\u201C" + displayText(abbreviatingTilde(path)) +
                         "\u201D isn't a folder, so it can't be your first location.";
        changed();
        return;
    }
    // Kept in the model until the commit. The ID is unique among the present locations only, which
    // is why rootToCommit checks it again. The directory is stored in its tilde form, while the
    // bookmark is made from the full path.
    createdRoot_ = RootConfig{.id = uniqueRootID(name, state.config().roots),
                              .name = name.empty() ? defaultLocationName : name,
                              .icon = "folder",
                              .colorID = "orange",
                              .rootDir = abbreviatingTilde(path),
                              .useDatePrefix = false,
                              .idempotentCreate = true,
                              .initGit = false,
                              .writeGitignore = false,
                              .bookmark = state.services().folderAccess.makeBookmark(path)};
    locationError_.clear();
    changed();
}

// ----- Ending -----

RootConfig TourModel::rootToCommit(const RootConfig& chosen, const AppState& state) const {
    // Another location may have come in while the tour was open (the command line adds them):
    // it is kept, never overwritten by the tour's.
    const auto& roots = state.config().roots;
    // Both sides are expanded and resolved before comparing, so a tilde path and a full path to
    // the same folder match. The existing entry is then returned with its own name and settings.
    const std::string folder = resolvedPath(expandingTilde(chosen.rootDir));
    for (const auto& existing : roots)
        if (resolvedPath(expandingTilde(existing.rootDir)) == folder) return existing;
    RootConfig root = chosen;
    // The ID may have been taken since the folder was chosen: "work" then becomes "work-2", and a
    // taken "work-2" becomes "work-2-2".
    root.id = firstFreeID(chosen.id, roots);
    return root;
}

void TourModel::commitTourIfNeeded(AppState& state) {
    if (finished_) return;
    // Set before the calls below, so that a second call, even one made from within them, returns
    // at once.
    finished_ = true;
    if (chosenApp_) state.adoptTourApp(*chosenApp_, choiceOver(state.config().keymap).keymap);
    std::optional<RootConfig> root;
    if (createdRoot_) root = rootToCommit(*createdRoot_, state);
    // Called without a location too, since the tour can end before one was chosen.
    state.completeOnboarding(root);
    changed();
}

}  // namespace stackyard
