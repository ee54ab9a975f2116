/*
 * Holds the logic for adding a location or editing an existing one, working on a draft that
 * reaches the launcher state only on save. An overlay is turned into a setup, the constructor
 * seeds the draft from it, and loadDraft then lists the templates, reads an existing location and
 * places the focus. The text and row getters compute their answers from the draft, the pending key
 * and the state on each call. Saving and removing check their conditions again, act on the state
 * and finish by closing, which may destroy the object.
 */
#include "sheets/EditRootSheet.hpp"

#include <filesystem>
#include <system_error>

#include "core/DisplayText.hpp"
#include "core/FolderNaming.hpp"
#include "core/Paths.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

namespace {

constexpr std::string_view locationAddedMessage = "Location added";
constexpr std::string_view locationUpdatedMessage = "Location updated";
constexpr std::string_view locationGoneMessage = "That location is no longer in Stackyard";
// The look clearIconColor puts back.
constexpr std::string_view defaultIcon = "folder";
constexpr std::string_view defaultColor = "orange";

}  // namespace

// Any overlay other than these three gives nothing, which tells the caller that this sheet does
// not belong to it.
std::optional<EditRootSheet::Setup> EditRootSheet::setupForOverlay(const Overlay& overlay) {
    if (const auto* edit = overlay.as<Overlay::EditRoot>()) return Setup{.rootID = edit->rootID};
    if (const auto* keys = overlay.as<Overlay::EditRootOpenKeys>())
        return Setup{.rootID = keys->rootID, .openKeysExpanded = true};
    if (const auto* add = overlay.as<Overlay::AddRootFromFolder>()) return Setup{.initialFolder = add->candidate};
    return std::nullopt;
}

// Only the id and the dismiss callback are moved out of the setup, so its other fields can still
// be read in the body. Having no id is what makes the location new.
EditRootSheet::EditRootSheet(AppState& state, Setup setup)
    : state_(state), rootID_(std::move(setup.rootID)), onDismiss_(std::move(setup.onDismiss)) {
    isNew_ = !rootID_.has_value();
    moreExpanded_ = setup.openKeysExpanded;
    if (setup.initialRemoveConfirm) removeConfirm_ = *setup.initialRemoveConfirm;
    if (setup.initialFolder) {
        const std::string name = suggestedLocationName(setup.initialFolder->path);
        draft_.name = name;
        draft_.rootDir = setup.initialFolder->path;
        draft_.bookmark = setup.initialFolder->bookmark;
        // The suggestion is kept beside the draft because setName changes only the draft's name,
        // so the two differ once the name is edited.
        autoFilledName_ = name;
    }
}

EditRootSheet::~EditRootSheet() {
    // The posted steps capture this, so one that ran after the sheet had gone would touch freed
    // memory.
    for (auto& task : deferred_) task.cancel();
}

// Closes the card only when the focus really leaves its owner: setting the owner again keeps it
// open, and so does a move between two other fields. The new focus is stored before closeCard
// runs.
void EditRootSheet::setFocus(std::optional<EditLocationField> focus) {
    const auto old = focus_;
    focus_ = focus;
    if (openCard_ && old == openCard_->owner() && focus_ != old) closeCard();
}

void EditRootSheet::loadDraft() {
    // Done for new locations as well, because the template getters read this list from the state.
    state_.setTemplates(state_.templateStore().list());
    if (rootID_) {
        // If the id is no longer found, the draft stays as it was and isNew_ remains false, so
        // saveLocation still treats it as an edit and not as an addition.
        if (auto location = state_.root(rootID_)) {
            draft_ = std::move(*location);
            isNew_ = false;
        }
    }
    // While the removal question is up the focus is left alone; focusKeepWhenShown places it.
    if (removeConfirm_.isConfirming) return;
    // A card that is already open needs the focus on its owner, since setFocus ties the card to
    // that field.
    if (openCard_) {
        focus_ = openCard_->owner();
    } else {
        focus_ = EditLocationField::of(needsFolder() ? EditLocationField::Kind::choose : EditLocationField::Kind::name);
    }
}

bool EditRootSheet::needsFolder() const { return isNew_ && draft_.rootDir.empty(); }

std::string EditRootSheet::pickerTitle() const {
    if (draft_.name.empty()) return "location";
    return displayText(draft_.displayName());
}

std::string EditRootSheet::iconButtonAccessibilityLabel() const {
    return "Icon and color, " + draft_.icon + ", " + draft_.colorID + ". Change";
}

// The two arguments are independent, so picking a colour alone keeps the icon.
void EditRootSheet::pickIconColor(const std::optional<std::string>& icon, const std::optional<std::string>& colorID) {
    if (icon) draft_.icon = *icon;
    if (colorID) draft_.colorID = *colorID;
}

void EditRootSheet::clearIconColor() {
    draft_.icon = defaultIcon;
    draft_.colorID = defaultColor;
}

// ----- New projects -----

EditLocationTemplateChoice EditRootSheet::currentTemplateChoice() const {
    // Resolved against the state's current list on each call, so a template that has left the list
    // is noticed without a stored flag.
    std::vector<std::string> ids;
    for (const auto& info : state_.templates()) ids.push_back(info.id);
    return templateStatus(draft_.templateID, ids);
}

std::optional<EditRootSheet::TemplateStatusLine> EditRootSheet::templateStatusLine() const {
    const auto choice = currentTemplateChoice();
    using Kind = EditLocationTemplateChoice::Kind;
    if (choice.kind == Kind::missing)
        return TemplateStatusLine{choice.id + " template not found \u2014 new projects start empty", true};
    if (choice.kind != Kind::templateFolder) return std::nullopt;
    for (const auto& info : state_.templates())
        if (info.id == choice.id) return TemplateStatusLine{templateSummary(info.previewItems, info.itemCount), false};
    // Reached when the list has no entry with the chosen id; no line is shown then.
    return std::nullopt;
}

// Every kind but empty shows its id, so a missing template is still named on the token.
std::string EditRootSheet::templateTokenText() const {
    const auto choice = currentTemplateChoice();
    return choice.kind == EditLocationTemplateChoice::Kind::empty ? "empty folder" : choice.id;
}

std::string EditRootSheet::templateTokenAccessibilityLabel() const {
    return "Template for new projects, " + templateTokenText() + ", menu";
}

// With no card open the comparison is false, so the first press presents the card and a second one
// closes it.
void EditRootSheet::toggleTemplateCard() {
    if (openCard_ == EditLocationCard::templateCard()) {
        closeCard();
    } else {
        presentCard(EditLocationCard::templateCard());
    }
}

// Both flags are written together because gitRepo() reports initGit alone.
void EditRootSheet::setGitRepo(bool on) {
    draft_.initGit = on;
    draft_.writeGitignore = on;
}

// ----- Open keys -----

std::vector<KeyCombo> EditRootSheet::openKeyRows() const {
    auto keys = openKeyKeys(draft_.openerOverrides);
    // A key just added has no exception until an app is picked, so it is added by hand to get a
    // row. The search prevents a second row once the exception exists: two exceptions and a new
    // pending key give three rows.
    if (pendingKey_ && std::find(keys.begin(), keys.end(), *pendingKey_) == keys.end()) keys.push_back(*pendingKey_);
    sortKeyCombos(keys);
    return keys;
}

std::vector<KeyCombo> EditRootSheet::openKeysToAdd() const {
    auto keys = openKeysWithoutException(draft_.openerOverrides);
    // The pending key already has its row, so it is not offered again.
    if (pendingKey_) std::erase(keys, *pendingKey_);
    return keys;
}

EditRootSheet::OpenKeyToken EditRootSheet::openKeyToken(KeyCombo combo) const {
    const auto choice = openKeyChoice(combo, draft_.openerOverrides);
    using Kind = OpenKeyExceptions::Choice::Kind;
    switch (choice.kind) {
        case Kind::usual:
            // A pending key without an exception asks for an app, where any other key would say it
            // follows the usual one.
            if (pendingKey_ == combo) return {.text = "Choose an app", .accent = false, .muted = true};
            return {.text = "The usual"};
        case Kind::notAssigned: return {.text = "Not assigned", .symbol = "nosign"};
        case Kind::app:
            if (auto app = state_.appEntry(choice.appID)) {
                // The title is taken before the app is moved into the token, because the move may
                // empty it.
                std::string title = displayText(app->shownCompactTitle());
                return {.text = std::move(title), .app = std::move(app)};
            }
            // An app the state does not know is shown by its raw id.
            return {.text = choice.appID};
    }
    return {};
}

// The qualifier is needed: inside the class the bare name finds this member, which takes no
// argument.
std::string EditRootSheet::openKeysSummary() const { return stackyard::openKeysSummary(draft_.openerOverrides); }

std::string EditRootSheet::openKeysAccessibilityValue() const {
    return moreExpanded_ ? "Expanded" : "Collapsed, " + openKeysSummary();
}

std::string EditRootSheet::openKeyAccessibilityLabel(KeyCombo combo) const {
    return spokenComboName(combo) + " opens in " + openKeyToken(combo).text + ", menu";
}

void EditRootSheet::toggleAppCard(KeyCombo combo) {
    if (openCard_ == EditLocationCard::app(combo)) {
        closeCard();
    } else {
        presentCard(EditLocationCard::app(combo));
    }
}

void EditRootSheet::toggleAddKeyCard() {
    if (openCard_ == EditLocationCard::addKey()) {
        closeCard();
    } else {
        presentCard(EditLocationCard::addKey());
    }
}

// ----- Saving and removing -----

bool EditRootSheet::canSaveLocation() const {
    // A name or folder made only of spaces and tabs counts as empty.
    if (unicode::trimmedSpacesAndTabs(draft_.name).empty()) return false;
    if (unicode::trimmedSpacesAndTabs(draft_.rootDir).empty()) return false;
    if (!isNew_) return true;
    // Only a new location is checked for a clash. If its name gives the slug "work" and a root
    // already has that id, saving is refused; an existing location can be renamed without this
    // test.
    const std::string slug = slugify(draft_.name);
    if (slug.empty()) return false;
    for (const auto& location : state_.config().roots)
        if (location.id == slug) return false;
    return true;
}

void EditRootSheet::saveLocation() {
    if (!canSaveLocation()) return;
    const auto location = draftForSave(draft_, isNew_);
    if (!location) return;
    // A location removed while the sheet was open (from the command line, say) is not
    // brought back, and never stored without an id.
    if (!isNew_ && (location->id.empty() || !state_.root(location->id))) {
        state_.showFeedback(Feedback::Kind::error, std::string(locationGoneMessage));
        close();
        return;
    }
    // The tilde is expanded only for the folder check; the location is stored with its path as
    // draftForSave returned it.
    const std::string folder = expandingTilde(location->rootDir);
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as present
    // and no folder is made in its place. An error such as denied access gives another type and
    // also creates nothing.
    if (std::filesystem::symlink_status(folder, error).type() == std::filesystem::file_type::not_found)
        std::filesystem::create_directories(folder, error);  // a failure leaves the location saved all the same
    state_.saveRoot(*location);
    state_.showFeedback(Feedback::Kind::success, std::string(isNew_ ? locationAddedMessage : locationUpdatedMessage));
    close();
}

void EditRootSheet::beginRemoveConfirmation() {
    closeCard();
    removeConfirm_.isConfirming = true;
}

void EditRootSheet::keepLocation() {
    removeConfirm_.isConfirming = false;
    focus_.reset();
}

void EditRootSheet::removeLocation() {
    // Removal works only on an existing location and after beginRemoveConfirmation has set the
    // flag, so a stray call does nothing.
    if (isNew_ || !removeConfirm_.isConfirming) return;
    state_.removeRoot(draft_.id);
    close();
}

std::string EditRootSheet::removeStripTitle() const {
    return "Remove " + displayText(draft_.displayName()) + " from Stackyard?";
}

// The step runs later from the scheduler, so it checks the state afresh: the question may have
// been answered, or the focus moved to Remove, in the meantime. It then calls changed(), because
// the widgets made no call of their own to redraw after. The handle is kept for the destructor to
// cancel.
void EditRootSheet::focusKeepWhenShown() {
    deferred_.push_back(state_.services().scheduler.post([this] {
        if (removeConfirm_.isConfirming && focus_ != EditLocationField::of(EditLocationField::Kind::confirmRemove)) {
            setFocus(EditLocationField::of(EditLocationField::Kind::keep));
            changed();
        }
    }));
}

void EditRootSheet::close() {
    // The presenter may end the sheet (and this object) here: nothing runs after it.
    if (onDismiss_) {
        // A local copy is called because dismissing may destroy this object and onDismiss_ with it
        // while the function is still running.
        const auto dismiss = onDismiss_;
        dismiss();
    } else {
        state_.setOverlay(std::nullopt);
    }
}

}  // namespace stackyard
