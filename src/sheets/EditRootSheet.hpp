#pragma once
// The Edit Location sheet without its widgets: the copy of the location being added or
// changed, the focus, the anchored cards and their keys, the folder from the dialog or a
// drop, the remove confirmation, and saving and removing through the launcher state. The
// widgets draw what this holds and forward clicks and keys to it; nothing is stored before
// the person saves or removes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Scheduler.hpp"
#include "sheets/EditRootSheetRules.hpp"
#include "sheets/NewProjectOpener.hpp"
#include "state/AppState.hpp"

namespace stackyard {

class EditRootSheet {
public:
    using Key = NewProjectOpenerMenuState::Key;

    // What a presenter hands the sheet.
    struct Setup {
        std::optional<std::string> rootID;  // nothing: a new location
        std::optional<FolderCandidate> initialFolder;
        std::function<void()> onDismiss;  // nothing: closing clears the launcher's overlay
        bool openKeysExpanded = false;
        std::optional<EditLocationRemoveConfirmation> initialRemoveConfirm;
    };
    // The launcher's overlays that show the sheet: editRoot, editRootOpenKeys, addRootFromFolder.
    static std::optional<Setup> setupForOverlay(const Overlay& overlay);

    // The line under the new-projects row.
    struct TemplateStatusLine {
        std::string text;
        bool isWarning = false;
        bool operator==(const TemplateStatusLine&) const = default;
    };
    // How the token of an open-key row reads.
    struct OpenKeyToken {
        std::string text;
        bool accent = true;
        bool muted = false;
        std::optional<ConnectiveApp> app;
        std::optional<std::string> symbol;
        bool operator==(const OpenKeyToken&) const = default;
    };
    // One line of an anchored card as it is drawn: a separator, a row of the template card,
    // or a designed menu row. `index` is the row's place among the card's choices.
    struct CardRow {
        enum class Kind { separator, templateRow, menuRow };
        Kind kind = Kind::templateRow;
        int index = -1;  // -1 for a separator
        std::string title;
        bool mono = false;                    // template rows
        std::optional<std::string> trailing;  // template rows
        bool checked = false;                 // template rows
        bool warning = false;                 // template rows
        std::string entryID;                  // menu rows
        std::optional<ConnectiveApp> badge;   // menu rows
        std::optional<std::string> symbol;    // menu rows
        std::optional<std::string> chip;      // menu rows
        bool operator==(const CardRow&) const = default;
    };

    EditRootSheet(AppState& state, Setup setup);
    ~EditRootSheet();
    EditRootSheet(const EditRootSheet&) = delete;
    EditRootSheet& operator=(const EditRootSheet&) = delete;

    // Told after a step that ran on a later turn (the focus after a folder, the folder
    // dialog after an armed key), so the widgets draw it; their own calls they re-read.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
    // The window the sheet is shown in: the folder dialog is kept above it.
    void setHostWindow(void* window) { hostWindow_ = window; }

    // ----- State -----
    const std::optional<std::string>& rootID() const { return rootID_; }
    const RootConfig& draft() const { return draft_; }
    bool isNew() const { return isNew_; }
    bool pickerShown() const { return pickerShown_; }
    bool moreExpanded() const { return moreExpanded_; }
    const std::optional<EditLocationCard>& openCard() const { return openCard_; }
    const NewProjectOpenerMenuState& cardMenu() const { return cardMenu_; }
    const std::optional<KeyCombo>& pendingKey() const { return pendingKey_; }
    const EditLocationRemoveConfirmation& removeConfirm() const { return removeConfirm_; }
    const std::optional<std::string>& autoFilledName() const { return autoFilledName_; }
    bool dropTargeted() const { return dropTargeted_; }
    const std::optional<std::string>& dropMessage() const { return dropMessage_; }
    const std::optional<Key>& panelArmedKey() const { return panelArmedKey_; }
    const std::optional<EditLocationField>& focus() const { return focus_; }

    // A change of focus; moving it off the field that owns the open card closes the card.
    void setFocus(std::optional<EditLocationField> focus);
    void setName(std::string name) { draft_.name = std::move(name); }
    void setPickerShown(bool shown) { pickerShown_ = shown; }
    void setDropTargeted(bool targeted) { dropTargeted_ = targeted; }

    // Run each time the sheet is shown: the templates are listed afresh and the location read.
    void loadDraft();
    bool needsFolder() const;
    std::string title() const { return isNew_ ? "Add location" : "Edit location"; }
    std::string namePlaceholder() const { return isNew_ ? "Named after the folder" : "Location name"; }

    // ----- Icon and colour -----
    // The picker's title: the name without " Projects", "location" when there is none.
    std::string pickerTitle() const;
    std::string iconButtonAccessibilityLabel() const;
    // A present icon or colour replaces the draft's; an absent one leaves it.
    void pickIconColor(const std::optional<std::string>& icon, const std::optional<std::string>& colorID);
    // Back to a new location's folder in orange.
    void clearIconColor();

    // ----- New projects -----
    EditLocationTemplateChoice currentTemplateChoice() const;
    std::optional<TemplateStatusLine> templateStatusLine() const;
    // The token's text: the template's id, or "empty folder".
    std::string templateTokenText() const;
    std::string templateTokenAccessibilityLabel() const;
    void toggleTemplateCard();
    bool gitRepo() const { return draft_.initGit; }
    // A new project becomes a repository with a .gitignore, or neither.
    void setGitRepo(bool on);

    // ----- Open keys -----
    std::vector<KeyCombo> openKeyRows() const;
    std::vector<KeyCombo> openKeysToAdd() const;
    OpenKeyToken openKeyToken(KeyCombo combo) const;
    std::string openKeysSummary() const;
    std::string openKeysAccessibilityValue() const;
    std::string openKeyAccessibilityLabel(KeyCombo combo) const;
    void toggleOpenKeysExpanded() { moreExpanded_ = !moreExpanded_; }
    void toggleAppCard(KeyCombo combo);
    void toggleAddKeyCard();

    // ----- Anchored cards -----
    std::optional<EditLocationCard> cardForFocusedField() const;
    void presentCard(EditLocationCard card);
    void closeCard();
    void chooseCardRow(EditLocationCard card, int index);
    bool handleCardKey(EditLocationCard card, Key key, bool isRepeat);
    int cardRowCount(EditLocationCard card) const;
    std::optional<int> defaultCardHighlight(EditLocationCard card) const;
    // The row shown highlighted: the arrow keys' choice, else the current one.
    std::optional<int> displayedCardHighlight(EditLocationCard card) const;
    std::vector<EditLocationTemplateChoice> templateCardChoices() const;
    // The lines of a card, top to bottom, separators included.
    std::vector<CardRow> cardRows(EditLocationCard card) const;
    std::optional<std::string> usualAppTitle(KeyCombo combo) const;
    std::string cardLocationName() const;
    std::string cardHeader(EditLocationCard card) const;
    // "The usual · " and the application the keymap binds to the key, or "Not assigned".
    std::string usualRowTitle(KeyCombo combo) const;
    // A row of the add-key card: "Usually " and that application, or "Usually not assigned".
    std::string addKeyRowTitle(KeyCombo combo) const;
    // The trailing text of a template row: "1 item", "12 items".
    static std::string templateItemCountText(int count);

    // ----- Folder -----
    void openFolderPanel();
    // Takes the first dropped URL that is a folder on this computer; else says why not.
    bool handleFolderDrop(const std::vector<std::string>& urls);
    void applyFolder(const std::string& path, const std::optional<std::string>& bookmark);

    // ----- Keys -----
    bool handleSheetKey(Key key, bool isRepeat, bool isKeyUp);
    bool handleSheetLayerKey(Key key, bool isRepeat);
    // Any other key pressed in the window: an armed folder key no longer opens the dialog.
    void otherKeyPressed() { panelArmedKey_.reset(); }

    // ----- Saving and removing -----
    bool canSaveLocation() const;
    std::string saveButtonTitle() const { return isNew_ ? "Add location" : "Save"; }
    void saveLocation();
    void beginRemoveConfirmation();
    void keepLocation();
    void removeLocation();
    void cancelEditLocation() { close(); }
    std::string removeStripTitle() const;
    // The step the Keep button runs once it is shown: the focus goes to Keep unless it is on Remove.
    void focusKeepWhenShown();

private:
    void close();
    // A released key that armed the folder dialog opens it, once the key event is over.
    bool releaseArmedKey(Key key);
    // The remove strip's answer while it asks; false leaves the key to the sheet.
    bool handleRemoveStripKey(Key key, bool isRepeat);
    void changed() const {
        if (onChange_) onChange_();
    }

    AppState& state_;
    std::optional<std::string> rootID_;
    std::function<void()> onDismiss_;
    std::function<void()> onChange_;
    void* hostWindow_ = nullptr;

    RootConfig draft_ = defaultLocationDraft();
    bool isNew_ = true;
    bool pickerShown_ = false;
    bool moreExpanded_ = false;
    std::optional<EditLocationCard> openCard_;
    NewProjectOpenerMenuState cardMenu_;
    std::optional<KeyCombo> pendingKey_;
    EditLocationRemoveConfirmation removeConfirm_;
    std::optional<std::string> autoFilledName_;
    bool dropTargeted_ = false;
    std::optional<std::string> dropMessage_;
    std::optional<Key> panelArmedKey_;
    std::optional<EditLocationField> focus_;

    std::vector<TaskHandle> deferred_;  // cancelled when the sheet ends first
    // The folder dialog holds this weakly: a choice made after the sheet ended changes nothing.
    std::shared_ptr<EditRootSheet*> lifetime_ = std::make_shared<EditRootSheet*>(this);
};

}  // namespace stackyard
