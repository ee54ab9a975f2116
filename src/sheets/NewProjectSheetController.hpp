#pragma once
// Everything the New Project sheet decides, without a toolkit: its state (name, location,
// options, held keys, opener menu, submit guard, focus), the values derived from it (current
// location, nested or flat destination and its plan, destination text, whether and with which
// opener it can create), its reactions to changes, its answers to Return and the menu keys, the
// add-location flow and the submit. The widgets draw it and forward events to it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/KeyCombo.hpp"
#include "core/ProjectCreator.hpp"
#include "keys/RoutedKey.hpp"
#include "sheets/NewProjectOpener.hpp"
#include "state/AppState.hpp"
#include "state/Overlay.hpp"

namespace stackyard {

class NewProjectSheetController {
public:
    enum class FocusTarget { name, roots, opener };

    // The sheet for the launcher's newProject overlay; nothing is computed until `shown()`.
    NewProjectSheetController(AppState& state, const Overlay::NewProject& overlay);

    // Called after every change of the sheet's state, so that the view redraws.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // ----- Steps of the life of the sheet -----
    // The sheet appears: fresh template list, a valid selection, the location's git default,
    // the plan, and the first focus.
    void shown();
    // The launcher state changed under the sheet (a location added or removed, say).
    void stateDidChange();

    // ----- State -----
    const std::string& name() const { return name_; }
    const std::optional<std::string>& rootID() const { return rootID_; }
    const NewProjectOptions& options() const { return options_; }
    KeyCombo heldCombo() const { return heldCombo_; }
    const NewProjectOpenerMenuState& menu() const { return menu_; }
    const NewProjectSubmitGuard& submitGuard() const { return submitGuard_; }
    const std::optional<ProjectCreator::Plan>& pathPlan() const { return pathPlan_; }
    const std::optional<PathCreateChoice>& pathChoice() const { return pathChoice_; }
    std::optional<FocusTarget> focusedTarget() const { return focusedTarget_; }
    bool addingLocation() const { return addingLocation_; }

    void setName(std::string name);
    void setHeldCombo(KeyCombo combo);
    void setFocusedTarget(std::optional<FocusTarget> target);
    // The git option toggled by the person: kept across later changes of location.
    void setGitRepo(bool gitRepo);
    void setApplyTemplate(bool applyTemplate);
    void toggleMenu();
    void closeMenu();

    // Cancel: the launcher's overlay goes, which closes the sheet.
    void cancel();

    // ----- Derived values -----
    const std::vector<RootConfig>& locations() const { return state_.config().roots; }
    std::optional<std::string> currentRootID() const;
    std::optional<RootConfig> currentRoot() const;
    bool hasNoLocations() const;
    std::optional<std::string> baseDirectory() const;
    bool isNestedDestination() const;
    // "" without a location; the folder name when flat; the "~/" path or a prompt when nested.
    std::string destinationText() const;
    bool canCreate() const;
    bool canSubmit(KeyCombo combo) const;
    std::optional<ConnectiveApp> selectedOpener() const;
    std::optional<EditLocationTemplateChoice> locationTemplateStatus() const;
    std::vector<NewProjectOpener::MenuItem> menuItems() const;
    std::optional<int> heldRowIndex() const;
    // The row drawn highlighted: the menu's highlight, else the held keys' row.
    std::optional<int> displayedHighlight() const;
    // The location section shows a fixed base directory instead of cards.
    bool showsFixedBaseDirectory() const;

    static constexpr const char* refusedPlanText = "Choose an available relative folder path";

    // ----- Locations -----
    void selectLocation(const RootConfig& location);
    void stepLocation(int step);

    // ----- Keys -----
    // Return or keypad Enter with the keys of the press. Always swallowed, except while an input
    // method composes in the name field: then Return commits the text and nothing is created.
    // Returns whether the key is swallowed.
    bool handleReturn(KeyCombo combo, bool isRepeat, bool composing);
    // Escape, Up, Down or Space without Ctrl; true when handled (swallowed).
    bool handleMenuKey(SheetKey key, bool isRepeat);
    // Down in the name field with the menu closed: to the cards, unless the destination is fixed.
    bool handleNameFieldDown();
    // A key of the sheet's window, as the key router hands it, with where the keyboard is (none:
    // a control that stands for no focus value): Return with the keys of its press (a repeat
    // only swallowed), the menu keys without Ctrl, Down from the name field, the arrows on the
    // location cards (Left and Right step, Up goes back to the name) and Space on the
    // add-location well, and Escape the menu leaves, which cancels. True when the key is taken.
    bool handleKey(const RoutedKey& key, bool composing, std::optional<FocusTarget> keyboardAt);

    // ----- Adding a location -----
    // Asks the owner to show the Edit Location sheet for a new location.
    void setOnStartAddingLocation(std::function<void()> callback) { onStartAddingLocation_ = std::move(callback); }
    void startAddingLocation();
    // The Edit Location sheet has gone: selects the location it added, if any, and returns the
    // focus to give once it has gone (none when nothing was added).
    std::optional<FocusTarget> selectAddedLocation();

    // ----- Creating -----
    // The request for the held or pressed keys, or for a menu row's application; none when
    // there is nothing to create.
    std::optional<AppState::CreateRequest> requestForCombo(KeyCombo combo) const;
    std::optional<AppState::CreateRequest> requestForOpener(const std::optional<std::string>& openerID) const;
    void submitWithCombo(KeyCombo combo);
    void chooseOpenerItem(int index);
    // Creates unless a submit is running or succeeded; a failure plans again and keeps the input.
    void submit(AppState::CreateRequest request);

private:
    struct Snapshot {
        std::optional<std::string> currentRootID;
        std::string name;
        KeyCombo heldCombo;
        bool canCreate = false;
        std::optional<FocusTarget> focus;
    };
    Snapshot snapshot() const;
    // Runs the change reactions against the last snapshot, then tells the view.
    void changed();
    void refreshPathPlan();
    void adoptLocationGitDefault(const RootConfig& location);
    OpenerMenuKeyContext menuContext(const std::vector<NewProjectOpener::MenuItem>& items) const;
    // A key while the keyboard is on the location cards or the add-location well; none for a
    // key they leave to the sheet's other keys.
    std::optional<bool> handleLocationKey(const RoutedKey& key);

    AppState& state_;
    std::optional<PathCreateChoice> pathChoice_;
    std::optional<ProjectCreator::Plan> pathPlan_;
    std::string name_;
    std::optional<std::string> rootID_;
    NewProjectOptions options_;
    KeyCombo heldCombo_;
    NewProjectOpenerMenuState menu_;
    NewProjectSubmitGuard submitGuard_;
    bool addingLocation_ = false;
    std::vector<std::string> rootIDsBeforeAdd_;
    std::optional<FocusTarget> focusedTarget_;
    std::optional<Snapshot> last_;  // none until shown
    std::function<void()> onChange_;
    std::function<void()> onStartAddingLocation_;
};

// The first id of `now` that `before` lacks; none when nothing was added.
std::optional<std::string> firstNewRootID(const std::vector<std::string>& before, const std::vector<std::string>& now);

}  // namespace stackyard
