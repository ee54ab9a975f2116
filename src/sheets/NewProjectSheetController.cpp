/*
 * Holds the sheet's state and turns each key, click or launcher change into new state. Most
 * mutators store a value and then run changed(), which compares it with the last snapshot, replans
 * the destination or closes the menu where needed, and calls the view's callback. The location and
 * whether creation is possible are worked out afresh from AppState on demand, but the plan for a
 * nested destination is cached and must be refreshed when name or location changes. shown() has to
 * run first, because changed() only calls the callback until a snapshot exists. A creation passes
 * through submit(), whose guard lets one success through.
 */
#include "sheets/NewProjectSheetController.hpp"

#include <algorithm>

#include "core/FolderNaming.hpp"
#include "core/Paths.hpp"
#include "keys/SheetKey.hpp"
#include "platform/MacKeyCodes.hpp"

namespace stackyard {

namespace {

std::vector<std::string> locationIDs(const AppState& state) {
    std::vector<std::string> ids;
    for (const auto& root : state.config().roots) ids.push_back(root.id);
    return ids;
}

}  // namespace

// The order of `now` decides and removed ids are ignored: {a, b} against {a, c, d} gives c.
std::optional<std::string> firstNewRootID(const std::vector<std::string>& before, const std::vector<std::string>& now) {
    for (const auto& id : now)
        if (std::find(before.begin(), before.end(), id) == before.end()) return id;
    return std::nullopt;
}

NewProjectSheetController::NewProjectSheetController(AppState& state, const Overlay::NewProject& overlay)
    : state_(state), pathChoice_(overlay.pathChoice), name_(overlay.prefillName), rootID_(overlay.rootID) {}

// ----- Life -----

void NewProjectSheetController::shown() {
    state_.setTemplates(state_.templateStore().list());
    // Settles a missing or outdated id on a location that exists, so the git default and the plan
    // below start from the same one.
    rootID_ = currentRootID();
    if (const auto root = currentRoot()) adoptLocationGitDefault(*root);
    refreshPathPlan();
    const bool fixedBase = pathChoice_ && pathChoice_->baseDirectory;
    // The cards get the keyboard only when they can be used and the name already gives a folder
    // name; otherwise typing a name comes first.
    focusedTarget_ =
        (!fixedBase && currentRootID() && !slugify(name_).empty()) ? FocusTarget::roots : FocusTarget::name;
    // Taken last, so that the first changed() compares with the settled opening state and not with
    // the values set above.
    last_ = snapshot();
    if (onChange_) onChange_();
}

void NewProjectSheetController::stateDidChange() { changed(); }

NewProjectSheetController::Snapshot NewProjectSheetController::snapshot() const {
    return {.currentRootID = currentRootID(),
            .name = name_,
            .heldCombo = heldCombo_,
            .canCreate = canCreate(),
            .focus = focusedTarget_};
}

// The order matters: the plan is refreshed before canCreate() is asked, because a nested
// destination is judged by that plan. The menu is changed directly here, since its setters would
// call changed() again.
void NewProjectSheetController::changed() {
    if (last_) {
        const Snapshot before = *last_;
        // A highlight left by the arrows would hide the row of the newly held keys, as
        // displayedHighlight() prefers it.
        if (before.heldCombo != heldCombo_) menu_.clearHighlight();
        const auto rootNow = currentRootID();
        if (before.name != name_ || before.currentRootID != rootNow) refreshPathPlan();
        if (before.currentRootID != rootNow) menu_.close();
        // Only the step from possible to impossible closes the menu, for example when a flat name
        // "app" is erased to "".
        if (before.canCreate && !canCreate()) menu_.close();
        if (before.focus == FocusTarget::opener && focusedTarget_ != FocusTarget::opener) menu_.close();
        last_ = snapshot();
    }
    if (onChange_) onChange_();
}

void NewProjectSheetController::setName(std::string name) {
    // An equal value ends here, so a view that writes the same text back starts no new round of
    // redrawing.
    if (name == name_) return;
    name_ = std::move(name);
    changed();
}

void NewProjectSheetController::setHeldCombo(KeyCombo combo) {
    if (combo == heldCombo_) return;
    heldCombo_ = combo;
    changed();
}

void NewProjectSheetController::setFocusedTarget(std::optional<FocusTarget> target) {
    if (target == focusedTarget_) return;
    focusedTarget_ = target;
    changed();
}

void NewProjectSheetController::setGitRepo(bool gitRepo) {
    options_.gitRepo = gitRepo;
    // Set even when the value stays the same: from here on adoptLocationGitDefault() leaves the
    // option alone.
    options_.touchedByUser = true;
    changed();
}

void NewProjectSheetController::setApplyTemplate(bool applyTemplate) {
    options_.applyTemplate = applyTemplate;
    changed();
}

void NewProjectSheetController::toggleMenu() {
    menu_.toggle();
    changed();
}

void NewProjectSheetController::closeMenu() {
    menu_.close();
    changed();
}

void NewProjectSheetController::cancel() { state_.setOverlay(std::nullopt); }

// ----- Derived values -----

std::optional<std::string> NewProjectSheetController::currentRootID() const {
    // A location named by the path choice overrides rootID_. If it no longer exists the answer is
    // none, not another location, so nothing is created in the wrong place.
    if (pathChoice_ && pathChoice_->rootID) {
        const auto root = state_.root(pathChoice_->rootID);
        return root ? std::optional(root->id) : std::nullopt;
    }
    const auto& roots = state_.config().roots;
    // The selection counts only while it is still configured: with b selected and removed from {a,
    // b}, the answer becomes a.
    if (rootID_ && std::any_of(roots.begin(), roots.end(), [&](const RootConfig& r) { return r.id == *rootID_; }))
        return rootID_;
    if (!roots.empty()) return roots.front().id;
    return std::nullopt;
}

std::optional<RootConfig> NewProjectSheetController::currentRoot() const {
    const auto id = currentRootID();
    return id ? state_.root(id) : std::nullopt;
}

bool NewProjectSheetController::hasNoLocations() const { return state_.config().roots.empty(); }

std::optional<std::string> NewProjectSheetController::baseDirectory() const {
    // A path choice settles the matter even when it has no base directory; the browsed folder is
    // then not consulted.
    if (pathChoice_) return pathChoice_->baseDirectory;
    const auto& stack = state_.browseStack();
    if (stack.empty()) return std::nullopt;
    const auto root = currentRoot();
    const ProjectFolder& browsed = stack.back();
    // The browsed folder serves as base only while its own location is the current one, so
    // selecting another card drops it.
    if (root && browsed.rootID && *browsed.rootID == root->id) return browsed.absolutePath;
    return std::nullopt;
}

// A path choice, a base directory or a slash in the name each suffices: "web/api" is nested, while
// "api" alone at the top of a location is flat.
bool NewProjectSheetController::isNestedDestination() const {
    return pathChoice_.has_value() || baseDirectory().has_value() || name_.find('/') != std::string::npos;
}

// Clears the plan for a flat destination, so a nested one never starts with an old plan. A nested
// destination left without a plan counts as refused.
void NewProjectSheetController::refreshPathPlan() {
    const auto root = currentRoot();
    if (root && isNestedDestination())
        pathPlan_ = state_.nestedDestinationPlan(name_, *root, baseDirectory());
    else
        pathPlan_.reset();
}

std::string NewProjectSheetController::destinationText() const {
    if (!currentRoot()) return "";
    if (isNestedDestination()) return pathPlan_ ? abbreviatingTilde(pathPlan_->absolutePath) : refusedPlanText;
    return slugify(name_);
}

bool NewProjectSheetController::canCreate() const {
    if (!currentRoot()) return false;
    if (isNestedDestination()) return pathPlan_.has_value();
    return !slugify(name_).empty();
}

// The pressed keys must also pass comboIsAssigned() with the opener this location gives for them;
// otherwise Return is swallowed and creates nothing.
bool NewProjectSheetController::canSubmit(KeyCombo combo) const {
    if (!canCreate()) return false;
    const auto root = currentRoot();
    const auto opener = root ? state_.openerForModifiers(combo, *root) : std::nullopt;
    return comboIsAssigned(opener, combo);
}

// Follows the keys held now, for drawing. Submitting with Return uses the keys of the press
// instead.
std::optional<ConnectiveApp> NewProjectSheetController::selectedOpener() const {
    const auto root = currentRoot();
    return root ? state_.openerForModifiers(heldCombo_, *root) : std::nullopt;
}

std::optional<EditLocationTemplateChoice> NewProjectSheetController::locationTemplateStatus() const {
    const auto root = currentRoot();
    std::vector<std::string> known;
    for (const auto& info : state_.templates()) known.push_back(info.id);
    const auto status = templateStatus(root ? root->templateID : std::nullopt, known);
    if (status.kind == EditLocationTemplateChoice::Kind::empty) return std::nullopt;
    return status;
}

std::vector<NewProjectOpener::MenuItem> NewProjectSheetController::menuItems() const {
    return openerMenuItems(currentRoot(), state_.config().keymap, state_.config().apps);
}

std::optional<int> NewProjectSheetController::heldRowIndex() const { return heldMenuRow(menuItems(), heldCombo_); }

std::optional<int> NewProjectSheetController::displayedHighlight() const {
    // Tests whether a highlight is present, not its value, so row 0 counts as highlighted.
    return menu_.highlighted ? menu_.highlighted : heldRowIndex();
}

bool NewProjectSheetController::showsFixedBaseDirectory() const {
    // Looks at the path choice alone: a base taken from the browsed folder keeps the cards on
    // show.
    return !hasNoLocations() && pathChoice_ && pathChoice_->baseDirectory.has_value();
}

// ----- Locations -----

void NewProjectSheetController::adoptLocationGitDefault(const RootConfig& location) {
    // The option follows the location until the person toggles it. Moving from a location with git
    // on to one with it off turns it off, unless it was touched.
    if (!options_.touchedByUser) options_.gitRepo = location.initGit;
}

void NewProjectSheetController::selectLocation(const RootConfig& location) {
    rootID_ = location.id;
    adoptLocationGitDefault(location);
    // Written directly rather than through setFocusedTarget(), so location and focus reach the
    // view in one change.
    focusedTarget_ = FocusTarget::roots;
    changed();
}

void NewProjectSheetController::stepLocation(int step) {
    const auto current = currentRootID();
    const auto next = stepSelection(locationIDs(state_), current, step);
    // No step to take, so neither the git default nor the view is disturbed.
    if (!next || next == current) return;
    const auto root = state_.root(next);
    if (!root) return;
    rootID_ = next;
    adoptLocationGitDefault(*root);
    changed();
}

// ----- Keys -----

OpenerMenuKeyContext NewProjectSheetController::menuContext(
    const std::vector<NewProjectOpener::MenuItem>& items) const {
    return {.rowCount = static_cast<int>(items.size()),
            .heldRow = heldMenuRow(items, heldCombo_),
            .openerHasFocus = focusedTarget_ == FocusTarget::opener,
            .canCreate = canCreate()};
}

bool NewProjectSheetController::handleReturn(KeyCombo combo, bool isRepeat, bool composing) {
    // The input method owns Return while it composes: it commits the text there.
    if (composing) return false;
    // Swallowed, so holding Return down creates or chooses once.
    if (isRepeat) return true;
    // An open menu takes Return before anything else, and the press stays swallowed whatever the
    // menu answers.
    if (menu_.isOpen) {
        handleMenuKey(SheetKey::enter, false);
        return true;
    }
    if (hasNoLocations()) {
        // Only a plain Return opens the add-location flow; with other keys held it is swallowed
        // without effect.
        if (combo.isEmpty()) startAddingLocation();
        return true;
    }
    if (canSubmit(combo)) submitWithCombo(combo);
    return true;
}

bool NewProjectSheetController::handleMenuKey(SheetKey key, bool isRepeat) {
    const auto items = menuItems();
    const NewProjectOpenerMenuState before = menu_;
    const auto outcome = menu_.handleKey(key, isRepeat, menuContext(items));
    if (outcome.chosenRow) {
        // The menu closed itself; choosing creates with the row's application.
        menu_ = before;
        // With the earlier menu state restored, a choice that chooseOpenerItem() refuses leaves
        // the menu as it was.
        chooseOpenerItem(*outcome.chosenRow);
    } else if (menu_ != before) {
        changed();
    }
    // False lets handleKey() give the key its second meaning, such as Escape cancelling the sheet.
    return outcome.handled;
}

bool NewProjectSheetController::handleNameFieldDown() {
    if (menu_.isOpen || showsFixedBaseDirectory()) return false;
    setFocusedTarget(FocusTarget::roots);
    return true;
}

// The answer has three values: none passes the key on to the menu keys, while true or false
// settles it here.
std::optional<bool> NewProjectSheetController::handleLocationKey(const RoutedKey& key) {
    if (!key.press.macKeyCode) return std::nullopt;
    switch (*key.press.macKeyCode) {
        case MacKeyCodes::leftArrow:
        case MacKeyCodes::rightArrow:
            if (!hasNoLocations()) stepLocation(key.is(MacKeyCodes::leftArrow) ? -1 : +1);
            return true;
        case MacKeyCodes::upArrow: setFocusedTarget(FocusTarget::name); return true;
        // Nothing lies below the cards: Down stays there.
        case MacKeyCodes::downArrow: return true;
        case MacKeyCodes::space:
            // With cards present, Space is left to the menu keys.
            if (!hasNoLocations()) return std::nullopt;
            if (!key.isRepeat()) startAddingLocation();
            return true;
        default: return std::nullopt;
    }
}

// Each stage sees only what the earlier ones left: Return, the location keys, the menu keys, then
// Escape and Down from the name field. Moving Escape ahead of the menu would cancel the sheet
// while a menu is open.
bool NewProjectSheetController::handleKey(const RoutedKey& key, bool composing, std::optional<FocusTarget> keyboardAt) {
    if (key.isRelease()) return false;
    if (key.isReturn()) return handleReturn(key.combo(), key.isRepeat(), composing);
    if (keyboardAt == FocusTarget::roots && !menu_.isOpen)
        if (const auto taken = handleLocationKey(key)) return *taken;
    // With Ctrl held the menu keys keep their ordinary meaning (shortcuts, text editing).
    if (key.holdsCommand() || !key.press.macKeyCode) return false;
    const auto sheetKey = sheetKeyForKeyCode(*key.press.macKeyCode);
    if (!sheetKey) return false;
    if (handleMenuKey(*sheetKey, key.isRepeat())) return true;
    if (*sheetKey == SheetKey::escape) {
        if (!key.isRepeat()) cancel();
        return true;
    }
    return *sheetKey == SheetKey::down && keyboardAt == FocusTarget::name && handleNameFieldDown();
}

// ----- Adding a location -----

void NewProjectSheetController::startAddingLocation() {
    if (addingLocation_) return;
    // Recorded before the callback runs, since selectAddedLocation() finds the new location by
    // comparing with this list.
    rootIDsBeforeAdd_ = locationIDs(state_);
    addingLocation_ = true;
    changed();
    if (onStartAddingLocation_) onStartAddingLocation_();
}

std::optional<NewProjectSheetController::FocusTarget> NewProjectSheetController::selectAddedLocation() {
    // Cleared whether or not something was added, so the flow can be started again.
    addingLocation_ = false;
    const auto added = firstNewRootID(rootIDsBeforeAdd_, locationIDs(state_));
    const auto root = added ? state_.root(added) : std::nullopt;
    if (!root) {
        changed();
        return std::nullopt;
    }
    rootID_ = root->id;
    adoptLocationGitDefault(*root);
    changed();
    // Returned, not applied: the caller gives the focus. An empty name still needs typing,
    // otherwise the cards get it.
    return slugify(name_).empty() ? FocusTarget::name : FocusTarget::roots;
}

// ----- Creating -----

std::optional<AppState::CreateRequest> NewProjectSheetController::requestForOpener(
    const std::optional<std::string>& openerID) const {
    // Checks only that a location exists; callers test canCreate() themselves. The nested fields
    // are left for submit() to fill.
    const auto root = currentRoot();
    if (!root) return std::nullopt;
    return AppState::CreateRequest{
        .name = name_,
        .rootID = root->id,
        .openerID = openerID,
        .initGit = options_.gitRepo,
        .writeGitignore = options_.gitRepo,
        // "" asks for no template; none would mean the location's own.
        .templateID = options_.applyTemplate ? root->templateID : std::optional<std::string>(""),
    };
}

std::optional<AppState::CreateRequest> NewProjectSheetController::requestForCombo(KeyCombo combo) const {
    const auto root = currentRoot();
    if (!root || !canSubmit(combo)) return std::nullopt;
    // Looked up with the same keys canSubmit() accepted, so the opener tested is the opener
    // requested.
    const auto opener = state_.openerForModifiers(combo, *root);
    return requestForOpener(opener ? std::optional(opener->id) : std::nullopt);
}

void NewProjectSheetController::submitWithCombo(KeyCombo combo) {
    if (auto request = requestForCombo(combo)) submit(std::move(*request));
}

void NewProjectSheetController::chooseOpenerItem(int index) {
    const auto items = menuItems();
    // The index is checked against a freshly built list, since the rows depend on the current
    // location and configuration.
    if (!currentRoot() || !canCreate() || index < 0 || index >= static_cast<int>(items.size())) return;
    menu_.close();
    // Built before changed() runs the view's callback, so the request holds the state at the
    // moment of choosing.
    auto request = requestForOpener(items[static_cast<std::size_t>(index)].app.id);
    changed();
    if (request) submit(std::move(*request));
}

void NewProjectSheetController::submit(AppState::CreateRequest request) {
    if (submitGuard_.hasSubmitted || submitGuard_.inFlight) return;
    // Set before createProject(), so a second submit arriving during the call returns at once.
    submitGuard_ = {.hasSubmitted = false, .inFlight = true};
    request.nestedPath = isNestedDestination();
    if (request.nestedPath) {
        request.baseDirectory = baseDirectory();
        // Passes on the cached plan, the one destinationText() shows, rather than planning anew.
        request.confirmedPath = pathPlan_ ? std::optional(pathPlan_->absolutePath) : std::nullopt;
        request.confirmedIdentity = pathPlan_ ? std::optional(pathPlan_->canonicalDestination) : std::nullopt;
    }
    // The controller must still exist when this call returns, because the guard is written and
    // changed() runs afterwards.
    if (state_.createProject(request)) {
        submitGuard_ = {.hasSubmitted = true, .inFlight = false};
    } else {
        submitGuard_.inFlight = false;
        // Plans again because the destination may no longer be available; name and options stay,
        // and the cleared guard allows another try.
        refreshPathPlan();
    }
    changed();
}

}  // namespace stackyard
