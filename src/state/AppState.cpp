// The state object itself: construction, the published fields and the change handling of
// query, scope, browse stack and favourites-only, and the list rebuild they all end in.
#include "state/AppState.hpp"

#include "core/Paths.hpp"
#include "core/UIScale.hpp"
#include "state/LookupPass.hpp"

namespace stackyard {

// Members are built in the order the header declares them, not the order written here: store_
// comes before templateStore_, so store_.directory() already reads the moved-in store.
AppState::AppState(ConfigStore store, AppServices services)
    : store_(std::move(store)),
      services_(services),
      openerService_(services.workspace, services.applicationChooser),
      templateStore_(joinPath(store_.directory(), TemplateStore::folderName)),
      lifetime_(std::make_shared<AppState*>(this)) {
    // These fields are filled directly, without assign, since nobody can have subscribed yet. The
    // configuration has to be loaded before followUIScaleSetting, which reads the scale from it.
    config_ = store_.loadConfig();
    recentsFile_ = store_.loadRecents();
    restoreFolderAccess();
    followUIScaleSetting();
    // Seeding comes before listing, so that templates seeded on this start are already in
    // templates_.
    templateStore_.seedBuiltIns();
    templates_ = templateStore_.list();
}

AppState::~AppState() {
    feedbackTask_.cancel();
    completedLaunchResetTask_.cancel();
    relistingTask_.cancel();
}

// Valid only while a PassScope is open, because pass_ is dereferenced unchecked.
LookupPass& AppState::pass() { return *pass_; }

// ----- Published fields -----

void AppState::setSelectionID(std::optional<std::string> id) {
    // assign notifies before it stores and compares nothing, so observers are told even when the
    // new value equals the old one.
    assign(StateField::selectionID, selectionID_, std::move(id));
}
void AppState::setOverlay(std::optional<Overlay> overlay) { assign(StateField::overlay, overlay_, std::move(overlay)); }
void AppState::setFocusedPanel(FocusPanel panel) { assign(StateField::focusedPanel, focusedPanel_, panel); }
void AppState::setOpenCursor(int cursor) { assign(StateField::openCursor, openCursor_, cursor); }
void AppState::setPaletteIndex(int index) { assign(StateField::paletteIndex, paletteIndex_, index); }
void AppState::setSpotlight(bool spotlight) { assign(StateField::isSpotlight, isSpotlight_, spotlight); }
void AppState::setHeldModifiers(KeyCombo modifiers) { assign(StateField::heldModifiers, heldModifiers_, modifiers); }
void AppState::setTemplates(std::vector<TemplateInfo> templates) {
    assign(StateField::templates, templates_, std::move(templates));
}
void AppState::setConfig(ConfigFile config) {
    // Kept before the assignment replaces config_, so that a changed scale can be told from an
    // unchanged one.
    const double scale = config_.uiScale;
    assign(StateField::config, config_, std::move(config));
    if (config_.uiScale != scale) followUIScaleSetting();
}
void AppState::setRecentsFile(RecentsFile recents) {
    assign(StateField::recentsFile, recentsFile_, std::move(recents));
}

// The single notification goes out before the edit runs. Nothing is written to disk here; a caller
// that wants the change kept saves afterwards, as adjustUIScale does.
void AppState::editConfig(const std::function<void(ConfigFile&)>& edit) {
    const double scale = config_.uiScale;
    observers_.notify(StateField::config);
    edit(config_);
    if (config_.uiScale != scale) followUIScaleSetting();
}

// The process's interface scale is the stored setting's mirror, written here and nowhere else:
// every change of the setting passes through the configuration, so the views built after it
// (the state's observers included) draw at the new scale.
void AppState::followUIScaleSetting() const { setCurrentUIScale(config_.uiScale); }

void AppState::adjustUIScale(std::optional<double> step) {
    const double scale = step ? steppedUIScale(config_.uiScale, *step) : defaultUIScale;
    // A reset at the default, or a step that leads nowhere because a bound is reached, ends here
    // without a notification or a write.
    if (scale == config_.uiScale) return;
    editConfig([&](ConfigFile& c) { c.uiScale = scale; });
    saveConfig();
}

void AppState::editRecents(const std::function<void(RecentsFile&)>& edit) {
    observers_.notify(StateField::recentsFile);
    edit(recentsFile_);
}

void AppState::requestFocusSearchEnd() {
    // The number itself means nothing; raising it makes each request a change, even when the
    // previous one was identical.
    assign(StateField::focusSearchEndToken, focusSearchEndToken_, focusSearchEndToken_ + 1);
}

// ----- Change handling -----

void AppState::setQuery(std::string query) {
    std::string old = query_;
    assign(StateField::query, query_, std::move(query));
    // While the browse state is being restored, the trim and rebuild are skipped.
    if (query_ == old || restoringBrowseState_) return;
    // The stack is cut first, so that the rebuild lists rows for the folders the new query still
    // names.
    trimBrowseStackToQuery();
    rebuildItems(false);
    setFocusedPanel(FocusPanel::projects);
}

void AppState::setScope(Scope scope) {
    Scope old = scope_;
    assign(StateField::scope, scope_, std::move(scope));
    scopeDidChange(old);
}

void AppState::setBrowseStack(std::vector<ProjectFolder> stack) {
    std::vector<ProjectFolder> old = browseStack_;
    assign(StateField::browseStack, browseStack_, std::move(stack));
    browseStackDidChange(old);
}

void AppState::setFavoritesOnly(bool favoritesOnly) {
    const bool old = favoritesOnly_;
    assign(StateField::favoritesOnly, favoritesOnly_, favoritesOnly);
    if (favoritesOnly_ == old) return;
    // Set before the rebuild, so that whoever is notified by it already finds the request to
    // scroll.
    scrollSelectionIntoView_ = true;
    rebuildItems(false);
}

void AppState::scopeDidChange(const Scope& oldScope) {
    if (scope_ == oldScope) return;
    // With nothing browsed, setBrowseStack({}) would see no change and rebuild nothing, so the
    // rebuild is called directly.
    if (browseStack_.empty()) {
        rebuildItems(false);
        return;
    }
    // Emptying the stack clears the history and rebuilds, so the list is rebuilt once.
    setBrowseStack({});
}

void AppState::browseStackDidChange(const std::vector<ProjectFolder>& oldStack) {
    if (browseStack_ == oldStack || restoringBrowseState_) return;
    browseHistory_.clear();
    rebuildItems(false);
}

// Walks the stack from the outside in and counts the folders whose path still starts the query.
// With code and web browsed and the query cut from "code/web/" to "code/we", "code/" matches and
// "code/web/" does not, so named is 1 and only code stays.
void AppState::trimBrowseStackToQuery() {
    if (browseStack_.empty() || query_.starts_with(browsePath())) return;
    std::size_t named = 0;
    std::string prefix;
    for (const auto& folder : browseStack_) {
        prefix += folder.folderName + "/";
        if (!query_.starts_with(prefix)) break;
        ++named;
    }
    // The flag keeps browseStackDidChange from clearing the whole history and rebuilding; setQuery
    // rebuilds once afterwards.
    restoringBrowseState_ = true;
    setBrowseStack(std::vector<ProjectFolder>(browseStack_.begin(), browseStack_.begin() + static_cast<long>(named)));
    restoringBrowseState_ = false;
    // Going back must lead to a shallower level. With one folder left, entries holding one or more
    // folders go and those with an empty stack stay.
    std::erase_if(browseHistory_, [&](const BrowseHistoryEntry& entry) { return entry.stack.size() >= named; });
}

std::string AppState::browsePath() const {
    if (browseStack_.empty()) return {};
    std::string path;
    for (const auto& folder : browseStack_) path += folder.folderName + "/";
    return path;
}

// With code and web browsed, "code/web/ap" gives "ap". A query that has left the browse path, or
// an empty stack, gives the whole query.
std::string AppState::queryBelowBrowsePath() const {
    const std::string prefix = browsePath();
    if (!query_.starts_with(prefix)) return query_;
    return query_.substr(prefix.size());
}

// ----- The rebuild -----

void AppState::rebuildItems(bool refreshFavorites) {
    // Held until the function returns, so the favourites, the rows and the rebuild observers share
    // one set of lookups.
    PassScope scope(*this);
    nameMemo_.trim();
    gitCache_.clear();
    typedParentTrails_.clear();
    if (refreshFavorites) assign(StateField::cachedFavorites, cachedFavorites_, favoriteProjects());

    std::shared_ptr<const std::vector<ListItem>> rows;
    // Only the bare favourites view takes this short way. The slash is tested apart from the
    // words, so that a typed path goes through searchItems even if it yields no search word.
    if (favoritesOnly_ && scope_.isAll() && browseStack_.empty() && searchWords(query_).empty() &&
        query_.find('/') == std::string::npos) {
        std::vector<ListItem> favourites;
        // Asked afresh instead of taken from cachedFavorites_, which is left as it was when
        // refreshFavorites is false.
        for (auto& project : favoriteProjects()) favourites.push_back(ListItem::project(std::move(project)));
        rows = std::make_shared<const std::vector<ListItem>>(std::move(favourites));
    } else {
        rows = applyFavoritesOnly(searchItems());
    }
    assign(StateField::cachedItems, cachedItems_, std::move(rows));

    // Reads the rows just assigned, so it must run after them. Headers never count as the selected
    // row.
    const auto listed = [&] {
        if (selectionID_)
            for (const auto& item : cachedItems())
                if (!item.isHeader() && item.hasID(*selectionID_)) return true;
        return false;
    };
    // A selection that is still listed survives the rebuild; otherwise it moves to the first
    // selectable row.
    if (!listed()) setSelectionID(firstSelectableItemID());
    rebuildObservers_.notify(StateField::cachedItems);
}

}  // namespace stackyard
