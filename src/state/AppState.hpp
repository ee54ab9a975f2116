#pragma once
// The launcher's state: the one object behind the launcher panel, the settings window, the
// tour and the app's side of the mailbox. It holds the loaded configuration and recents and
// all launcher state (query, scope, browse stack, rows, selection, panels, overlay, toast),
// and carries out every operation a person can do in the launcher. Plain C++ on the main
// thread; views observe its published fields and call its operations.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/AppVersion.hpp"
#include "core/ConfigStore.hpp"
#include "core/Feedback.hpp"
#include "core/KeyCombo.hpp"
#include "core/ProjectCreator.hpp"
#include "core/ProjectFolder.hpp"
#include "core/ProjectScanner.hpp"
#include "core/Scaffolder.hpp"
#include "core/SearchRules.hpp"
#include "core/TemplateStore.hpp"
#include "openers/OpenerService.hpp"
#include "platform/BackgroundWork.hpp"
#include "state/AppServices.hpp"
#include "state/KeptListings.hpp"
#include "state/ListItem.hpp"
#include "state/OpenPanelRow.hpp"
#include "state/Overlay.hpp"
#include "state/Scope.hpp"
#include "state/StateObservers.hpp"

namespace stackyard {

class LookupPass;

class AppState {
public:
    using ConfigFile = ConfigStore::ConfigFile;
    using RecentsFile = ConfigStore::RecentsFile;
    using TemplateInfo = TemplateStore::TemplateInfo;

    static constexpr std::size_t maxRecentlyOpened = 25;
    static constexpr auto feedbackDuration = std::chrono::nanoseconds(2'400'000'000);
    static constexpr auto launchResetDelay = std::chrono::nanoseconds(10'000'000'000);
    static constexpr std::int64_t currentTourVersion = 2;

    // Where a browse step came from, to go back to.
    struct BrowseHistoryEntry {
        std::vector<ProjectFolder> stack;
        std::string query;
        std::optional<std::string> selectionID;
        bool operator==(const BrowseHistoryEntry&) const = default;
    };

    // The input of every project creation: the quick create and the New Project sheet.
    struct CreateRequest {
        std::string name;  // as typed; for a nested request a relative path of folder names
        std::string rootID;
        std::optional<std::string> openerID;  // nothing or unknown: the location's Return opener
        bool initGit = false;
        bool writeGitignore = false;
        std::optional<std::string> templateID;     // nothing: the location's; "": none
        std::optional<std::string> baseDirectory;  // nothing: the location's folder
        bool nestedPath = false;
        std::optional<std::string> confirmedPath;      // nested: the folder the person confirmed
        std::optional<std::string> confirmedIdentity;  // nested: its resolved path as shown
        bool operator==(const CreateRequest&) const = default;
    };

    struct IconChoice {
        std::optional<std::string> icon;
        std::optional<std::string> colorID;
        bool operator==(const IconChoice&) const = default;
    };

    // What the launcher shows, compared when the reset after an open falls due.
    struct LaunchSurfaceSnapshot {
        std::string query;
        Scope scope;
        std::vector<ProjectFolder> browseStack;
        std::optional<std::string> selectionID;
        std::optional<Overlay> overlay;
        FocusPanel focusedPanel = FocusPanel::projects;
        bool operator==(const LaunchSurfaceSnapshot&) const = default;
    };

    // Loads the configuration and recents, restores folder access, sets the interface scale
    // and lists the templates (seeding the built-in ones into an empty folder). The list is
    // built when the launcher is first shown, not here.
    AppState(ConfigStore store, AppServices services);
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // ----- Observation -----
    Subscription observe(StateObserver observer) { return observers_.subscribe(std::move(observer)); }
    // Told (with StateField::cachedItems) at the end of every rebuild of the list, once the rows
    // and the selection are in place and while the rebuild's lookups are still at hand, so that
    // what it asks of the state about the rows' folders is resolved once: a view that keeps the
    // rows takes them here, in the same turn as the rebuild.
    Subscription observeRebuilds(StateObserver observer) { return rebuildObservers_.subscribe(std::move(observer)); }

    // ----- Services -----
    const ConfigStore& store() const { return store_; }
    const ProjectScanner& scanner() const { return scanner_; }
    OpenerService& openerService() { return openerService_; }
    const TemplateStore& templateStore() const { return templateStore_; }
    const AppServices& services() const { return services_; }

    // ----- Published fields -----
    const ConfigFile& config() const { return config_; }
    const RecentsFile& recentsFile() const { return recentsFile_; }
    const std::vector<TemplateInfo>& templates() const { return templates_; }
    const std::string& query() const { return query_; }
    const Scope& scope() const { return scope_; }
    const std::vector<ProjectFolder>& browseStack() const { return browseStack_; }
    int focusSearchEndToken() const { return focusSearchEndToken_; }
    bool favoritesOnly() const { return favoritesOnly_; }
    const std::optional<std::string>& selectionID() const { return selectionID_; }
    const std::optional<Overlay>& overlay() const { return overlay_; }
    const std::optional<Feedback>& feedback() const { return feedback_; }
    int paletteIndex() const { return paletteIndex_; }
    bool isSpotlight() const { return isSpotlight_; }
    const std::vector<ListItem>& cachedItems() const { return *cachedItems_; }
    // The same rows, shared: a view may keep the rows of a rebuild for as long as it shows them.
    std::shared_ptr<const std::vector<ListItem>> sharedCachedItems() const { return cachedItems_; }
    const std::vector<ProjectFolder>& cachedFavorites() const { return cachedFavorites_; }
    FocusPanel focusedPanel() const { return focusedPanel_; }
    int openCursor() const { return openCursor_; }
    KeyCombo heldModifiers() const { return heldModifiers_; }

    // Assignments with their change handling.
    void setQuery(std::string query);
    void setScope(Scope scope);
    void setBrowseStack(std::vector<ProjectFolder> stack);
    void setFavoritesOnly(bool favoritesOnly);

    // Plain assignments: observers are told, nothing else happens. Assigning the
    // configuration or recents writes nothing to disk.
    void setSelectionID(std::optional<std::string> id);
    void setOverlay(std::optional<Overlay> overlay);
    void setFocusedPanel(FocusPanel panel);
    void setOpenCursor(int cursor);
    void setPaletteIndex(int index);
    void setSpotlight(bool spotlight);
    void setHeldModifiers(KeyCombo modifiers);
    void setTemplates(std::vector<TemplateInfo> templates);
    void setConfig(ConfigFile config);
    void setRecentsFile(RecentsFile recents);
    // Changes the configuration or recents in place, telling observers once.
    void editConfig(const std::function<void(ConfigFile&)>& edit);
    void editRecents(const std::function<void(RecentsFile&)>& edit);
    // Asks the search field to take the focus with the caret at the end.
    void requestFocusSearchEnd();

    // Not published.
    bool scrollSelectionIntoView() const { return scrollSelectionIntoView_; }
    void setScrollSelectionIntoView(bool scroll) { scrollSelectionIntoView_ = scroll; }
    const std::vector<BrowseHistoryEntry>& browseHistory() const { return browseHistory_; }
    const std::map<std::string, std::vector<ProjectFolder>>& typedParentTrails() const { return typedParentTrails_; }

    // ----- Callbacks of the window layer; calling one that is not installed does nothing -----
    void setRequestDismiss(std::function<void()> callback) { requestDismiss_ = std::move(callback); }
    void setRequestFocusSearch(std::function<void()> callback) { requestFocusSearch_ = std::move(callback); }
    void setRequestPinnedChange(std::function<void(bool)> callback) { requestPinnedChange_ = std::move(callback); }
    void setRequestDockIconChange(std::function<void()> callback) { requestDockIconChange_ = std::move(callback); }
    void requestPinnedChange(bool pinned) const {
        if (requestPinnedChange_) requestPinnedChange_(pinned);
    }

    // ----- The list -----
    // Keeps each location's listing between keystrokes while the watcher watches its folder
    // (the watcher outlives the state); without one, every rebuild lists the folders afresh.
    void setFolderWatcher(FolderWatcher* watcher) { keptListings_.setWatcher(watcher); }
    // Drops the kept listings, so the next rebuild lists every location afresh: after the state
    // changed a location's folder itself. What was worked out from the known projects stays only
    // if the fresh listings find the same ones.
    void retakeListings() { keptListings_.forgetAll(); }
    // Reads every location again, at a summon, so that the list shows what changed while the
    // launcher was hidden (a folder made, a project's new time and place): with a background
    // worker (and a folder watcher) away from the main thread, keys being answered meanwhile
    // from the listings kept, out of date or not; the list is then rebuilt with the favourites
    // once the fresh listings are in, which leaves the rows that show the same alone. Without
    // one, at once.
    void relistLocations();
    bool relistingLocations() const { return relisting_; }
    // The worker outlives the state; nothing (the default) relists on the main thread.
    void setBackgroundWork(BackgroundWork* work) { backgroundWork_ = work; }
    std::size_t keptListingCount() const { return keptListings_.size(); }
    void scopeDidChange(const Scope& oldScope);
    void browseStackDidChange(const std::vector<ProjectFolder>& oldStack);
    // Cuts the browse stack to the folders the query still names.
    void trimBrowseStackToQuery();
    // Recomputes the rows (and, when asked, the favourites) and repairs the selection.
    void rebuildItems(bool refreshFavorites);
    // The browse position as a path prefix of the query: "code/web/", or "".
    std::string browsePath() const;
    // The part of the query typed below the browse position.
    std::string queryBelowBrowsePath() const;

    // ----- Search list and sections -----
    // The rows for the query as the location filter and the browsed folder stand.
    std::shared_ptr<const std::vector<ListItem>> searchItems();
    std::shared_ptr<const std::vector<ListItem>> applyFavoritesOnly(std::shared_ptr<const std::vector<ListItem>> items);
    // The favourites, most recently opened first.
    std::vector<ProjectFolder> favoriteProjects();

    // ----- Typed paths -----
    std::vector<ListItem> typedPathItems();
    std::vector<ListItem> pathCreateChoices(const std::vector<std::string>& components,
                                            const std::string& lastComponent,
                                            const std::optional<ProjectFolder>& browsedFolder,
                                            const std::optional<RootConfig>& location,
                                            const std::vector<ProjectFolder>& resolved, bool hasTrails, bool ambiguous);
    // A location's (or browsed folder's) rows, with a create row in front for a typed name.
    std::vector<ListItem> locationRows(const std::vector<ProjectFolder>& projects,
                                       const std::optional<RootConfig>& location) const;

    // ----- Known projects and lookups -----
    // The project of a folder, or nothing when `path` ("~" expanded) is no directory.
    std::optional<ProjectFolder> makeProjectFolder(const std::string& path, const std::optional<std::string>& rootID);
    // The recents whose folders exist, one entry per folder.
    std::vector<RecentEntry> existingRecents();
    std::vector<ProjectFolder> locationProjects();
    std::vector<ProjectFolder> individualFolderProjects();
    // Every project the launcher knows, each folder once: locations, individual folders,
    // recents, then overrides.
    std::vector<ProjectFolder> knownProjects(const std::vector<RecentEntry>& recents);
    std::vector<ProjectFolder> knownProjects();  // with existingRecents()
    std::optional<ProjectFolder> projectFolderForPath(const std::string& path,
                                                      const std::optional<std::vector<RecentEntry>>& recents = {});
    std::optional<ProjectOverride> projectOverride(const std::string& path);
    // For a folder that is one of the known projects of the pass under way (as the list's rows
    // are, not a copy): its override and when it was last opened, from a table made once for as
    // long as the known projects are kept. None for any other folder.
    struct KnownProjectFacts {
        std::optional<ProjectOverride> override;
        std::optional<Timestamp> lastOpenedAt;
    };
    std::optional<KnownProjectFacts> knownProjectFacts(const ProjectFolder& project);
    // What knownProjectFacts answers from for the known projects of the pass under way, for
    // whoever asks after the pass ended (a row first shown later): empty outside a pass or
    // before the pass listed them.
    struct KnownProjectLink {
        std::string overrideKey;
        std::optional<Timestamp> lastOpenedAt;
    };
    struct KnownProjectTable {
        std::shared_ptr<const std::vector<ProjectFolder>> known;
        std::shared_ptr<const std::vector<KnownProjectLink>> links;  // by index among `known`
        std::map<std::string, ProjectOverride> overrides;            // of the recents file then
        // Answers as knownProjectFacts did in that pass.
        std::optional<KnownProjectFacts> factsOf(const ProjectFolder& project) const;
        bool holds(const ProjectFolder& project) const;
    };
    KnownProjectTable passKnownProjectTable();
    // The known projects as the lookup pass under way holds them, once it has listed them:
    // rows that share these folders are the known projects themselves. None outside a pass.
    std::shared_ptr<const std::vector<ProjectFolder>> passKnownProjectsIfListed() const;
    Favourites favoritePaths(const std::vector<ProjectFolder>& projects);
    // The recents of the projects, by each project's absolutePath.
    RecentsMap recentEntriesByProjectPath(const std::vector<ProjectFolder>& projects,
                                          const std::vector<RecentEntry>& recents);
    std::vector<ProjectFolder> uniqueProjectsByCanonicalPath(std::vector<ProjectFolder> projects);

    std::optional<RootConfig> root(const std::optional<std::string>& id) const;
    std::optional<IndividualFolderConfig> individualFolder(const std::optional<std::string>& id) const;
    std::optional<ConnectiveApp> appEntry(const std::optional<std::string>& id) const;
    std::optional<IndividualFolderConfig> individualFolderEntry(const ProjectFolder& project);
    bool isIndividualFolder(const ProjectFolder& project);
    // The first location whose folder is the path or holds it ("~" expanded, nothing resolved).
    std::optional<RootConfig> rootForPath(const std::string& path) const;
    // The first location that lists the folder as one of its projects.
    std::optional<RootConfig> rootListingFolder(const std::string& path);
    // Where a quick create goes: the browsed folder's location, else the scope's.
    std::optional<RootConfig> newProjectTarget() const;
    std::optional<RecentEntry> recentEntry(const ProjectFolder& project);
    // The resolved path that identifies a folder (see resolvedPath).
    std::string canonicalPath(const std::string& path);

    // ----- Nesting -----
    // The innermost location that holds the project.
    std::optional<RootConfig> owningRoot(const ProjectFolder& folder);
    // The direct sub-folders of a folder that stay within its location or individual folder.
    std::vector<ProjectFolder> subfolders(const ProjectFolder& folder);
    // Where a typed relative path would be created in the location; nothing when it cannot be
    // planned or ends inside another location nested in this one.
    std::optional<ProjectCreator::Plan> nestedDestinationPlan(const std::string& relativePath,
                                                              const RootConfig& location,
                                                              const std::optional<std::string>& baseDirectory);

    // ----- Selection, panels and browsing -----
    void cycleFocusedPanel(int delta);
    void moveSelection(int delta);
    void moveScope(int delta);
    void moveListSelection(int delta);
    std::optional<ListItem> selectedItem() const;
    std::optional<ProjectFolder> selectedProject() const;
    std::optional<std::string> firstSelectableItemID() const;
    void enterPathFolder(const ProjectFolder& folder, const std::string& completion);
    void browseInto(const ProjectFolder& folder, const std::optional<std::string>& selectionID);
    std::vector<ProjectFolder> parentTrail(const ProjectFolder& folder);
    void browseBack();
    std::optional<std::string> browseTitle() const;
    void resetLauncherState();
    bool showsEmptyState() const;
    bool offerAddLocationIfEmpty(KeyCombo modifiers);

    // ----- Persistence, folder access, zoom, feedback -----
    // Write config.json (saveConfig then rebuilds the list) or recents.json. A write that fails
    // leaves the change in memory, returns false and is reported by an error toast after the
    // operation's own outcome.
    bool saveConfig();
    bool writeConfigFile();
    bool saveRecents();
    // The writes that failed so far, and what the last one said ("Couldn't save recents.json:
    // …"): whoever reports an outcome tells by them whether its change was saved.
    struct FailedWrites {
        std::uint64_t count = 0;
        std::string lastMessage;
    };
    const FailedWrites& failedWrites() const { return failedWrites_; }
    void recordSeenVersion(const AppVersion& version, bool markTourSeen);
    // The interface scale reset to its default, or moved by `step` (tenths), kept on the grid
    // of the scales the steps reach and within its bounds.
    void adjustUIScale(std::optional<double> step);
    void restoreFolderAccess();
    void startRootAccess(const RootConfig& location);
    void startFolderAccess(const IndividualFolderConfig& folder);
    void relocateProjectReferences(const std::string& from, const std::string& to);
    void requestRootAccess(const std::string& rootID);
    void showFeedback(Feedback::Kind kind, const std::string& message);
    bool holdsFolderAccess(const std::string& key) const { return securityScopedURLs_.count(key) > 0; }
    // The keys under which access to a location and to an individual folder is held.
    static std::string rootAccessKey(const std::string& id);
    static std::string folderAccessKey(const std::string& id);

    // ----- Opening -----
    std::optional<ConnectiveApp> ladderEntry(KeyCombo combo, const std::optional<ProjectFolder>& project);
    std::optional<ConnectiveApp> openerForModifiers(KeyCombo combo, const RootConfig& location) const;
    std::vector<std::pair<KeyCombo, ConnectiveApp>> openLadder(const std::optional<ProjectFolder>& project);
    std::vector<ConnectiveApp> unboundApps(const std::optional<ProjectFolder>& project);
    std::vector<OpenPanelRow> openPanelRows(const std::optional<ProjectFolder>& project);
    void activateOpenCursor();
    using OpenCompletion = std::function<void(std::optional<std::string> error)>;
    void openProject(const ProjectFolder& project, const ConnectiveApp& app, const OpenCompletion& completion = {});
    void openProjectWith(const ProjectFolder& project);
    // An entry of the open panel or the opening menu: its application opens the project, and
    // an entry without one (the last row) asks which application should.
    void openProjectWithEntry(const ProjectFolder& project, const std::optional<ConnectiveApp>& app);
    // Shows the project in the file manager; the error, when that failed.
    void revealInFinder(const ProjectFolder& project, const OpenCompletion& completion = {});
    void recordLaunch(const ProjectFolder& project);
    void scheduleLaunchReset(std::optional<std::chrono::nanoseconds> delay = std::nullopt);
    LaunchSurfaceSnapshot launchSurfaceSnapshot() const;

    // ----- Creating projects -----
    void beginNewProject(const std::string& name);
    std::optional<CreateRequest> quickCreateRequest(const std::string& name) const;
    bool createProject(const CreateRequest& request);

    // ----- Trash, rename, git, icons -----
    void trashProject(const ProjectFolder& project);
    void renameProject(const ProjectFolder& project, const std::string& newName);
    void initGit(const ProjectFolder& project);
    bool isGitRepository(const ProjectFolder& project);
    IconChoice iconFor(const IconTarget& target);
    void setIcon(const IconTarget& target, const std::optional<std::string>& icon,
                 const std::optional<std::string>& colorID);

    // ----- Locations and individual folders -----
    void saveRoot(const RootConfig& root);
    void removeRoot(const std::string& id);
    void moveRoot(const std::string& id, int offset);
    void chooseIndividualFolder();
    std::optional<ProjectFolder> addFolder(const std::string& path, const std::optional<std::string>& bookmark,
                                           bool announce);
    void confirmFolderAccess(const std::string& path);
    void classifyFolder(const std::string& path, const std::optional<std::string>& bookmark);
    void addDroppedFolders(const std::vector<std::string>& urls);
    void reconnectFolder(const std::string& id);
    void removeIndividualFolder(const std::string& id);

    // ----- Templates, applications, keys, tour, settings -----
    TemplateStore::CreateResult createTemplate(const std::string& name, bool reveal);
    void revealTemplates(const std::optional<std::string>& templateID);
    bool setRootTemplate(const std::optional<std::string>& templateID, const std::string& rootID);
    void setAppOpenKey(const std::optional<std::string>& appID, KeyCombo combo);
    std::optional<KeyCombo> openKeyForApp(const std::string& appID) const;
    void addApp(const ConnectiveApp& app);
    void updateApp(const ConnectiveApp& app);
    void removeApp(const std::string& appID);
    void setShowsDockIcon(bool show);
    void completeOnboarding(const std::optional<RootConfig>& createdRoot);
    void adoptTourApp(const ConnectiveApp& app, const Keymap& keymap);

private:
    friend class LookupPass;

    template <typename T>
    void assign(StateField field, T& slot, T value) {
        observers_.notify(field);
        slot = std::move(value);
    }

    // The memo of the lookup pass under way, opening one for the caller when none is.
    class PassScope;
    LookupPass& pass();

    void followUIScaleSetting() const;
    bool reportIfUnsaved(const std::string& fileName, std::error_code error);
    // After a launch the person started: the reset is due later, and a summoned launcher hides.
    void finishLaunch();
    bool isFavoriteProject(const ProjectFolder& project);
    // The pass's own answers, valid until the pass ends.
    const std::vector<ProjectFolder>& scanLocation(const RootConfig& location);
    // The same listing as held by the pass.
    std::shared_ptr<const FolderListing> locationListing(const RootConfig& location);
    // What the relisting of every location read away from the main thread, taken in.
    struct Relisting;
    void takeRelisting(const Relisting& relisting);
    const std::vector<RecentEntry>& passExistingRecents();
    const std::vector<ProjectFolder>& passLocationProjects();
    std::vector<ProjectFolder> collectLocationProjects();
    // Appends every location's projects whose folder is not in `taken` yet, and takes it.
    void collectLocationProjects(std::vector<ProjectFolder>& into, std::unordered_set<std::string_view>& taken);
    const std::vector<ProjectFolder>& passIndividualFolderProjects();
    const std::vector<ProjectFolder>& passKnownProjects();
    // The name order of passKnownProjects(), kept with them while they are kept.
    const NameOrder& passKnownNameOrder();
    // recentEntriesByProjectPath of passKnownProjects() and the existing recents, kept likewise.
    const RecentsMap& passKnownRecents();
    // The search forms of their folder names, by index, kept likewise.
    const SearchableNames& passKnownSearchable();
    // The key of the override naming each one's folder ("" for none) and its last opening, by
    // index, kept likewise.
    const std::vector<KnownProjectLink>& passKnownLinks();
    // Their order among names that match a query alike (relevanceStandingOf), kept likewise
    // with the favourites it was made from, while those stay the same.
    struct KnownStanding {
        std::vector<bool> favourite;
        std::vector<std::size_t> order;
    };
    const std::vector<std::size_t>& passKnownStanding();
    // The index of a folder that is one of the pass's known projects themselves, not a copy.
    std::optional<std::size_t> passKnownIndex(const ProjectFolder& project) const;
    static std::optional<std::size_t> indexAmong(const std::vector<ProjectFolder>& known, const ProjectFolder& project);
    static KnownProjectFacts factsOfLink(const KnownProjectLink& link,
                                         const std::map<std::string, ProjectOverride>& overrides);
    // The key of projectOverride's answer, or null.
    const std::string* projectOverrideKey(const std::string& path);
    std::vector<ProjectFolder> topLevelCandidates(const std::optional<ProjectFolder>& browsedFolder,
                                                  const std::optional<RootConfig>& location);
    bool inPlace(const ProjectFolder& folder);
    std::vector<ListItem> browsedFolderRows(const SearchQuery& query);
    std::vector<ListItem> rankedSearchRows(const SearchQuery& query);
    std::vector<ListItem> sectionedRows();
    // sectionedRows() of the known projects of the pass, kept with them: going back to the
    // empty query lists the same rows again without building thousands of them anew.
    std::shared_ptr<const std::vector<ListItem>> passSectionedRows();
    std::vector<ListItem> scopedLocationRows(const RootConfig& location, const SearchQuery& query);
    std::vector<ProjectFolder> matchingFolders(const std::string& component, const std::vector<ProjectFolder>& folders);
    // The steps of typedPathItems: the trails of folders the typed parent names lead to, one name
    // at a time, then the rows listing the fitting folders or their sub-folders.
    struct TypedParents;
    TypedParents resolveTypedParents(const std::vector<std::string>& parents,
                                     const std::vector<ProjectFolder>& topLevel);
    std::vector<std::vector<ProjectFolder>> extendTrails(const std::string& component,
                                                         const std::vector<std::vector<ProjectFolder>>& trails,
                                                         const std::vector<ProjectFolder>& topLevel);
    void appendMatchingFolderRows(std::vector<ListItem>& rows, const std::vector<std::vector<ProjectFolder>>& trails,
                                  const std::string& lastParent);
    std::vector<ProjectFolder> matchingSubfolders(const std::vector<ProjectFolder>& children,
                                                  const std::string& lastComponent, const SearchQuery& lastSearch);
    // Whether a header was added.
    bool appendTrailHeadRows(std::vector<ListItem>& rows, const std::vector<std::vector<ProjectFolder>>& trails,
                             const std::vector<ProjectFolder>& topLevel,
                             const std::optional<ProjectFolder>& browsedFolder, const std::string& lastComponent);
    void sortByRelevance(std::vector<ProjectFolder>& projects, const SearchQuery& query);

    ConfigStore store_;
    AppServices services_;
    ProjectScanner scanner_;
    OpenerService openerService_;
    Scaffolder scaffolder_;
    TemplateStore templateStore_;

    ConfigFile config_;
    RecentsFile recentsFile_;
    std::vector<TemplateInfo> templates_;
    std::string query_;
    Scope scope_;
    std::vector<ProjectFolder> browseStack_;
    int focusSearchEndToken_ = 0;
    std::vector<BrowseHistoryEntry> browseHistory_;
    bool restoringBrowseState_ = false;
    bool favoritesOnly_ = false;
    std::optional<std::string> selectionID_;
    std::optional<Overlay> overlay_;
    std::optional<Feedback> feedback_;
    int paletteIndex_ = 0;
    bool isSpotlight_ = false;
    std::shared_ptr<const std::vector<ListItem>> cachedItems_ = std::make_shared<const std::vector<ListItem>>();
    std::map<std::string, std::vector<ProjectFolder>> typedParentTrails_;
    std::vector<ProjectFolder> cachedFavorites_;
    bool scrollSelectionIntoView_ = false;
    FocusPanel focusedPanel_ = FocusPanel::projects;
    int openCursor_ = 0;
    KeyCombo heldModifiers_;
    std::function<void()> requestDismiss_;
    std::function<void()> requestFocusSearch_;
    std::function<void(bool)> requestPinnedChange_;
    std::function<void()> requestDockIconChange_;
    TaskHandle feedbackTask_;
    TaskHandle completedLaunchResetTask_;
    std::map<std::string, std::string> securityScopedURLs_;  // access key -> folder
    std::map<std::string, bool> gitCache_;
    std::string unsavedReport_;  // the save failure still to be shown
    FailedWrites failedWrites_;

    std::unique_ptr<LookupPass> pass_;
    KeptListings keptListings_;
    BackgroundWork* backgroundWork_ = nullptr;
    bool relisting_ = false;
    TaskHandle relistingTask_;
    // The known projects of the last pass and what they were made of; used again while every
    // location listing is still the kept one and the rest is unchanged.
    struct KnownProjectsMemo {
        std::vector<std::shared_ptr<const FolderListing>> listings;
        std::vector<ProjectFolder> individualFolders;
        std::vector<RecentEntry> recents;
        std::vector<std::string> overrideKeys;
        std::shared_ptr<const std::vector<ProjectFolder>> known;
        // Their name order, recents and links, once a list asked for them.
        std::shared_ptr<const NameOrder> nameOrder;
        std::shared_ptr<const RecentsMap> recentsByPath;
        std::shared_ptr<const SearchableNames> searchable;
        std::shared_ptr<const std::vector<KnownProjectLink>> links;
        std::shared_ptr<const KnownStanding> standing;
        // The empty query's rows (passSectionedRows), made from the links and recents above.
        std::shared_ptr<const std::vector<ListItem>> sectionedRows;
    };
    std::optional<KnownProjectsMemo> knownProjectsMemo_;
    // Search forms and collation keys of names, kept from keystroke to keystroke.
    NameMemo nameMemo_;
    // Tasks hold this weakly: one that runs after the state is gone does nothing.
    std::shared_ptr<AppState*> lifetime_;
    StateObservers observers_;
    StateObservers rebuildObservers_;

    // The folders of a nested creation, made one by one against the confirmed identities.
    ProjectCreator::Outcome createNestedProject(const CreateRequest& request, const RootConfig& location,
                                                const std::optional<std::string>& templateID,
                                                const ProjectCreator& creator);
    // Stops the access held under `key`, if any, and forgets it.
    void endFolderAccess(const std::string& key);
    // Shows the folder dialog without blocking; `use` runs with the chosen folder once it
    // closes, unless the person cancelled or the state is gone by then.
    void chooseFolderThen(const FolderChooserOptions& options, std::function<void(AppState&, const std::string&)> use);
    // The answers of the folder dialogs of `requestRootAccess` and `reconnectFolder`.
    void grantRootAccess(const std::string& rootID, const std::string& chosen);
    void reconnectFolderTo(const std::string& id, const std::string& chosen);
    void setProjectIcon(const ProjectFolder& project, const std::optional<std::string>& icon,
                        const std::optional<std::string>& colorID);
    // The first location whose folder is this folder, and the id of the first individual
    // folder entry (other than `exceptID`) that keeps it.
    std::optional<RootConfig> locationAt(const std::string& path);
    std::optional<std::string> keptFolderID(const std::string& path, const std::string& exceptID = {});
    // Leads the launcher to a folder offered to it: the location's own list, or the project
    // selected among all projects (`added`: the favourites are recomputed and the sheet closes).
    void showLocation(const std::string& rootID);
    void showProject(const ProjectFolder& project, bool added);
    // Keeps the dropped folders that are not yet known (each once) as individual folders, as
    // one change of the configuration written once, and leads the launcher to the last one
    // offered; the number kept anew.
    std::size_t addDroppedFolderCandidates(const std::vector<FolderCandidate>& candidates);
    // The id of the listed row of the project's folder, whatever spelling of its path it has.
    std::string listedRowID(const ProjectFolder& project);
};

// The projects that were opened, most recently opened first, at most `limit` of them.
std::vector<ProjectFolder> recentlyOpenedProjects(const std::vector<ProjectFolder>& projects, const RecentsMap& recents,
                                                  std::size_t limit, NameMemo* memo = nullptr);
// A typed absolute path ("/…", "~", "~/…" or a file URL), standardized; nothing otherwise.
std::optional<std::string> typedAbsolutePath(std::string_view text);

}  // namespace stackyard
