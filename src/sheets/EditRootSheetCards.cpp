// The anchored cards of the Edit Location sheet and the keyboard routing that drives them,
// the remove strip and the sheet itself.
#include <algorithm>

#include "core/DisplayText.hpp"
#include "core/Unicode.hpp"
#include "sheets/EditRootSheet.hpp"

namespace stackyard {

// Maps the focused field to the card it would open, the inverse of EditLocationCard::owner().
// Fields outside these three kinds own no card, so handleSheetKey() gives them no card layer
// unless a card is already open.
std::optional<EditLocationCard> EditRootSheet::cardForFocusedField() const {
    if (!focus_) return std::nullopt;
    switch (focus_->kind) {
        case EditLocationField::Kind::exception: return EditLocationCard::app(focus_->combo);
        case EditLocationField::Kind::templateToken: return EditLocationCard::templateCard();
        case EditLocationField::Kind::addKey: return EditLocationCard::addKey();
        default: return std::nullopt;
    }
}

// The old card leaves through closeCard(), not by overwriting openCard_, so that the rule for a
// pending key also runs when one card replaces another.
void EditRootSheet::presentCard(EditLocationCard card) {
    if (openCard_) closeCard();
    openCard_ = card;
    cardMenu_.open();
}

// Drops the open card and closes its menu together; openCard_ and cardMenu_ must agree on whether
// a card is showing. Pending means picked from the add-key card with no choice made yet.
void EditRootSheet::closeCard() {
    // A key added a moment ago that got nothing chosen for it leaves again.
    if (openCard_ && openCard_->kind == EditLocationCard::Kind::app && pendingKey_ == openCard_->combo &&
        openKeyChoice(openCard_->combo, draft_.openerOverrides) == OpenKeyExceptions::Choice::usual())
        pendingKey_.reset();
    // Must come after the test above, which still needs the card's kind and combo.
    openCard_.reset();
    cardMenu_.close();
}

// Rebuilt from the current templates and draft on each call. Counting, highlighting, drawing and
// choosing all go through here, so a row index means the same choice in all four.
std::vector<EditLocationTemplateChoice> EditRootSheet::templateCardChoices() const {
    std::vector<std::string> ids;
    for (const auto& info : state_.templates()) ids.push_back(info.id);
    return templateChoices(ids, draft_.templateID);
}

// Counts the rows that can be chosen; separators are left out. It bounds the index in
// chooseCardRow() and the movement in handleCardKey().
int EditRootSheet::cardRowCount(EditLocationCard card) const {
    switch (card.kind) {
        case EditLocationCard::Kind::templateCard: return static_cast<int>(templateCardChoices().size());
        case EditLocationCard::Kind::addKey: return static_cast<int>(openKeysToAdd().size());
        // The two extra rows are "The usual" at the top and "Not assigned" at the bottom: three
        // apps give five rows, 0 to 4. This must match the length of openKeyChoices().
        case EditLocationCard::Kind::app: return static_cast<int>(state_.config().apps.size()) + 2;
    }
    return 0;
}

// The row that stands for the draft's present value, before the keyboard or pointer has picked
// another. With apps a and b and an exception for b, the choices are usual, a, b, not assigned, so
// the answer is 2.
std::optional<int> EditRootSheet::defaultCardHighlight(EditLocationCard card) const {
    switch (card.kind) {
        case EditLocationCard::Kind::templateCard: return templateChoiceIndex(templateCardChoices(), draft_.templateID);
        case EditLocationCard::Kind::addKey:
            if (openKeysToAdd().empty()) return std::nullopt;
            return 0;
        case EditLocationCard::Kind::app: {
            const auto choices = openKeyChoices(state_.config().apps);
            const auto it =
                std::find(choices.begin(), choices.end(), openKeyChoice(card.combo, draft_.openerOverrides));
            // The exception can name an app that is no longer configured. Then no row stands for
            // it and nothing is highlighted.
            if (it == choices.end()) return std::nullopt;
            return static_cast<int>(it - choices.begin());
        }
    }
    return std::nullopt;
}

// A highlight moved within the menu wins; until there is one, the row of the current value shows.
std::optional<int> EditRootSheet::displayedCardHighlight(EditLocationCard card) const {
    if (cardMenu_.highlighted) return cardMenu_.highlighted;
    return defaultCardHighlight(card);
}

// Looks the key up in the general keymap, not in this location's exceptions. An unbound key and a
// bound id without an app entry both give nullopt, which the row titles word as not assigned.
std::optional<std::string> EditRootSheet::usualAppTitle(KeyCombo combo) const {
    const std::string* id = boundOpener(state_.config().keymap, combo);
    if (!id) return std::nullopt;
    const auto app = state_.appEntry(*id);
    if (!app) return std::nullopt;
    return displayText(app->shownCompactTitle());
}

// A name of only spaces and tabs counts as none, so the card header then ends in "IN THIS
// LOCATION".
std::string EditRootSheet::cardLocationName() const {
    if (unicode::trimmedSpacesAndTabs(draft_.name).empty()) return "this location";
    return displayText(draft_.displayName());
}

std::string EditRootSheet::cardHeader(EditLocationCard card) const {
    switch (card.kind) {
        case EditLocationCard::Kind::templateCard: return "NEW PROJECTS START FROM";
        case EditLocationCard::Kind::addKey: return "CUSTOMIZE A KEY";
        case EditLocationCard::Kind::app:
            return card.combo.symbols() + " IN " + unicode::uppercased(cardLocationName());
    }
    return {};
}

std::string EditRootSheet::usualRowTitle(KeyCombo combo) const {
    return "The usual \u00b7 " + usualAppTitle(combo).value_or("Not assigned");
}

// Words the missing app differently from usualRowTitle(), because here the title is one phrase:
// "Usually not assigned".
std::string EditRootSheet::addKeyRowTitle(KeyCombo combo) const {
    const auto title = usualAppTitle(combo);
    return title ? "Usually " + *title : "Usually not assigned";
}

std::string EditRootSheet::templateItemCountText(int count) {
    return std::to_string(count) + (count == 1 ? " item" : " items");
}

// Builds what the card draws. Row indexes must follow the order of templateCardChoices(),
// openKeyChoices() or openKeysToAdd(), since chooseCardRow() looks the index up in those lists.
// Separators get no index and do not shift the numbering. Titles pass through displayText() for
// show only; a choice is resolved by index to the raw id.
std::vector<EditRootSheet::CardRow> EditRootSheet::cardRows(EditLocationCard card) const {
    using Kind = CardRow::Kind;
    std::vector<CardRow> rows;
    const auto separator = [&rows] { rows.push_back({.kind = Kind::separator}); };
    switch (card.kind) {
        case EditLocationCard::Kind::templateCard: {
            const auto choices = templateCardChoices();
            // An unset template and an empty id both mean no template, as in
            // templateChoiceIndex(), so the check mark and the highlight agree.
            const bool noTemplate = !draft_.templateID || draft_.templateID->empty();
            for (std::size_t i = 0; i < choices.size(); ++i) {
                const auto& choice = choices[i];
                const int index = static_cast<int>(i);
                using C = EditLocationTemplateChoice::Kind;
                switch (choice.kind) {
                    case C::templateFolder: {
                        std::optional<std::string> trailing;
                        // A choice carries just the template's id, so its item count is looked up
                        // again here.
                        for (const auto& info : state_.templates())
                            if (info.id == choice.id) trailing = templateItemCountText(info.itemCount);
                        rows.push_back({.kind = Kind::templateRow,
                                        .index = index,
                                        .title = displayText(choice.id),
                                        .mono = true,
                                        .trailing = trailing,
                                        .checked = draft_.templateID == choice.id});
                        break;
                    }
                    // This choice exists only while the draft names a template that is not in the
                    // list, so it is by definition the current one and is checked without a
                    // comparison.
                    case C::missing:
                        rows.push_back({.kind = Kind::templateRow,
                                        .index = index,
                                        .title = displayText(choice.id),
                                        .mono = true,
                                        .trailing = "not found",
                                        .checked = true,
                                        .warning = true});
                        break;
                    case C::empty:
                        separator();
                        rows.push_back({.kind = Kind::templateRow,
                                        .index = index,
                                        .title = "Empty folder",
                                        .trailing = "no template",
                                        .checked = noTemplate});
                        break;
                    case C::openFolder:
                        separator();
                        rows.push_back({.kind = Kind::menuRow,
                                        .index = index,
                                        .title = "Open Templates folder",
                                        .entryID = "reveal-templates",
                                        .symbol = "folder"});
                        break;
                }
            }
            break;
        }
        case EditLocationCard::Kind::app: {
            const auto& apps = state_.config().apps;
            rows.push_back({.kind = Kind::menuRow,
                            .index = 0,
                            .title = usualRowTitle(card.combo),
                            .entryID = "usual",
                            .symbol = "arrow.uturn.backward"});
            separator();
            // Apps start at 1 because "The usual" holds 0. With three apps they take 1 to 3 and
            // "Not assigned" takes 4.
            for (std::size_t j = 0; j < apps.size(); ++j)
                rows.push_back({.kind = Kind::menuRow,
                                .index = static_cast<int>(j) + 1,
                                .title = displayText(apps[j].shownTitle()),
                                .entryID = "app-" + apps[j].id,
                                .badge = apps[j]});
            separator();
            rows.push_back({.kind = Kind::menuRow,
                            .index = static_cast<int>(apps.size()) + 1,
                            .title = "Not assigned",
                            .entryID = "none",
                            .symbol = "nosign"});
            break;
        }
        case EditLocationCard::Kind::addKey: {
            const auto keys = openKeysToAdd();
            for (std::size_t i = 0; i < keys.size(); ++i)
                rows.push_back({.kind = Kind::menuRow,
                                .index = static_cast<int>(i),
                                .title = addKeyRowTitle(keys[i]),
                                .entryID = "key-" + keys[i].keymapKey(),
                                .symbol = "keyboard",
                                .chip = keys[i].symbols()});
            break;
        }
    }
    return rows;
}

// Applies a choice to the draft; nothing is saved here. The lists are built afresh, so the index
// is checked against their present length and a stale or negative one is ignored.
void EditRootSheet::chooseCardRow(EditLocationCard card, int index) {
    if (index < 0 || index >= cardRowCount(card)) return;
    switch (card.kind) {
        case EditLocationCard::Kind::templateCard: {
            // Copied out on purpose: the list is a temporary that is gone after this statement,
            // and a reference into it would dangle. The same holds for the two lookups below. A
            // missing template matches none of the tests that follow, so choosing it leaves the
            // draft as it is and just closes the card.
            const auto choice = templateCardChoices()[static_cast<std::size_t>(index)];
            using Kind = EditLocationTemplateChoice::Kind;
            if (choice.kind == Kind::templateFolder) draft_.templateID = choice.id;
            if (choice.kind == Kind::empty) draft_.templateID.reset();
            if (choice.kind == Kind::openFolder) state_.revealTemplates(std::nullopt);
            closeCard();
            break;
        }
        case EditLocationCard::Kind::app: {
            const auto choice = openKeyChoices(state_.config().apps)[static_cast<std::size_t>(index)];
            draft_.openerOverrides = setOpenKeyChoice(card.combo, choice, draft_.openerOverrides);
            // Any choice settles the key. An app or "Not assigned" is now recorded as an
            // exception, and "The usual" leaves nothing to keep.
            if (pendingKey_ == card.combo) pendingKey_.reset();
            closeCard();
            break;
        }
        case EditLocationCard::Kind::addKey: {
            const KeyCombo combo = openKeysToAdd()[static_cast<std::size_t>(index)];
            // Closing the add card first leaves openCard_ empty, so presentCard() opens the key's
            // own card without closing anything. The key is held only by pendingKey_ at this
            // point: if its card closes with the choice still at the usual, closeCard() forgets
            // it.
            closeCard();
            pendingKey_ = combo;
            presentCard(EditLocationCard::app(combo));
            setFocus(EditLocationField::exception(combo));
            break;
        }
    }
}

bool EditRootSheet::handleCardKey(EditLocationCard card, Key key, bool isRepeat) {
    // A card answers keys as the New Project opener's menu does, its current row standing in
    // for the held keys' row; choosing is always possible here.
    const bool wasOpen = cardMenu_.isOpen;
    // The row count and held row come from the same lists chooseCardRow() indexes, so a row the
    // menu reports can be passed on unchanged.
    const OpenerMenuKeyContext context{.rowCount = cardRowCount(card),
                                       .heldRow = defaultCardHighlight(card),
                                       .openerHasFocus = focus_ == card.owner(),
                                       .canCreate = true};
    const OpenerMenuKeyOutcome outcome = cardMenu_.handleKey(key, isRepeat, context);
    if (outcome.chosenRow) {
        // Choosing closes the card itself, or swaps the add card for the key's card. Returning at
        // once keeps the open and closed comparison below from acting on that change.
        chooseCardRow(card, *outcome.chosenRow);
        return true;
    }
    // The menu has already changed its own state, so openCard_ has to follow. Closing goes through
    // closeCard() for the sake of a pending key.
    if (wasOpen && !cardMenu_.isOpen) {
        closeCard();
    } else if (!wasOpen && cardMenu_.isOpen) {
        // Set directly, since presentCard() would open the menu a second time after it has handled
        // this key.
        openCard_ = card;
    }
    return outcome.handled;
}

// Offers a key to the layers in order of priority and stops at the first that takes it. The result
// says whether the key was used up here.
bool EditRootSheet::handleSheetKey(Key key, bool isRepeat, bool isKeyUp) {
    if (isKeyUp) return releaseArmedKey(key);
    // A fresh press cancels an armed key, so a release counts only if no other press came between.
    // Repeats of the held key leave it armed.
    if (!isRepeat) panelArmedKey_.reset();

    using EditLocationKeyRouting::Layer;
    const auto layers = EditLocationKeyRouting::keyRoutingLayers(
        openCard_.has_value(), cardForFocusedField().has_value(), removeConfirm_.isConfirming);
    for (Layer layer : layers) {
        switch (layer) {
            case Layer::card: {
                // An open card is asked even when focus has moved to a field with another card.
                const auto card = openCard_ ? openCard_ : cardForFocusedField();
                if (card && handleCardKey(*card, key, isRepeat)) return true;
                break;
            }
            case Layer::removeStrip:
                if (handleRemoveStripKey(key, isRepeat)) return true;
                break;
            case Layer::sheet: return handleSheetLayerKey(key, isRepeat);
        }
    }
    return false;
}

// Second half of opening the folder dialog: handleSheetLayerKey() arms the key on press, and its
// release acts here. With nothing armed the comparison fails for every key, and the release is
// passed on.
bool EditRootSheet::releaseArmedKey(Key key) {
    if (panelArmedKey_ != key) return false;
    panelArmedKey_.reset();
    // The dialog runs modally: after this key event is done with, not inside it.
    deferred_.push_back(state_.services().scheduler.post([this] {
        openFolderPanel();
        changed();
    }));
    return true;
}

// Keys while the strip asks whether to remove the location. Space acts only on the two buttons;
// elsewhere it returns false and goes on to the sheet layer.
bool EditRootSheet::handleRemoveStripKey(Key key, bool isRepeat) {
    using F = EditLocationField::Kind;
    if (key == Key::escape) {
        if (!isRepeat) keepLocation();
        return true;
    }
    if (key == Key::enter) return true;  // never saves or removes while the strip asks
    if (key != Key::space) return false;
    const bool onKeep = focus_ == EditLocationField::of(F::keep);
    const bool onRemove = focus_ == EditLocationField::of(F::confirmRemove);
    if (!onKeep && !onRemove) return false;
    // Swallowed, so that holding Space neither answers twice nor reaches the layer below.
    if (isRepeat) return true;
    if (onKeep) {
        keepLocation();
    } else {
        removeLocation();
    }
    return true;
}

// The last layer, for keys that no card or strip has taken. True stops the key here; false leaves
// it to whatever handles it next.
bool EditRootSheet::handleSheetLayerKey(Key key, bool isRepeat) {
    using F = EditLocationField::Kind;
    const auto focusIs = [&](F kind) { return focus_ && focus_->kind == kind; };
    switch (key) {
        case Key::escape: return isRepeat;  // a press reaches the footer's Cancel
        case Key::up:
        case Key::down: return false;
        case Key::space:
            // With no focus the repeat is passed on too. On other fields it is swallowed, so a
            // held Space does not toggle the disclosure again and again.
            if (isRepeat) return focus_ && !focusIs(F::name);  // the name field types its spaces
            if (focusIs(F::choose) || focusIs(F::change)) {
                // Only armed here; the dialog waits for the release in releaseArmedKey().
                panelArmedKey_ = Key::space;
                return true;
            }
            if (focusIs(F::disclosure)) {
                toggleOpenKeysExpanded();
                return true;
            }
            return false;
        case Key::enter:
            // A held Enter must not save, for instance when the press that began it was meant for
            // a card.
            if (isRepeat) return true;
            // While the folder is still needed, Enter on Choose opens the dialog instead of trying
            // to save. Otherwise Enter is used up even when the draft cannot be saved.
            if (needsFolder() && focusIs(F::choose)) {
                panelArmedKey_ = Key::enter;
                return true;
            }
            // The sheet may end here; nothing reads it afterwards.
            if (canSaveLocation()) saveLocation();
            return true;
    }
    return false;
}

}  // namespace stackyard
