/*
 * Works out what the Edit Location sheet shows and stores, as free functions that take values and
 * return new ones without keeping state between calls. The key functions read a location's
 * exceptions through a parsed KeyCombo, so different spellings of one key count as the same, and
 * setOpenKeyChoice() writes back a single spelling. The choice lists fix the row order that the
 * cards' indexes rely on. The rest covers names and summaries, the draft before saving, which
 * layer gets a key first, and where a card fits beside its anchor.
 */
#include "sheets/EditRootSheetRules.hpp"

#include <algorithm>

#include "core/FolderNaming.hpp"
#include "core/Paths.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

namespace {

// Returns a reference to the caller's map or to a static empty one, so the argument must outlive
// its use.
const OpenerOverrides& orEmpty(const std::optional<OpenerOverrides>& overrides) {
    static const OpenerOverrides empty;
    return overrides ? *overrides : empty;
}

// The keys that can be offered for an exception, in the order openKeysWithoutException() keeps.
const KeyCombo standardKeys[] = {KeyCombo::none(), KeyCombo::cmd(), KeyCombo::opt(), KeyCombo::ctrl(),
                                 KeyCombo::shift()};

}  // namespace

// handleCardKey() compares this with the focus to tell whether the card's own field has it.
EditLocationField EditLocationCard::owner() const {
    switch (kind) {
        case Kind::app: return EditLocationField::exception(combo);
        case Kind::templateCard: return EditLocationField::of(EditLocationField::Kind::templateToken);
        case Kind::addKey: return EditLocationField::of(EditLocationField::Kind::addKey);
    }
    return {};
}

// Text that does not parse as a key is skipped. The opener is not looked at, so a key set to "not
// assigned" counts as an exception too.
std::vector<KeyCombo> openKeyKeys(const std::optional<OpenerOverrides>& overrides) {
    std::vector<KeyCombo> keys;
    for (const auto& [text, opener] : orEmpty(overrides)) {
        const auto combo = KeyCombo::fromOpenKey(text);
        // "cmd" and "cmd+return" are one key: one row, counted once.
        if (combo && std::find(keys.begin(), keys.end(), *combo) == keys.end()) keys.push_back(*combo);
    }
    sortKeyCombos(keys);
    return keys;
}

std::vector<KeyCombo> openKeysWithoutException(const std::optional<OpenerOverrides>& overrides) {
    std::vector<KeyCombo> keys;
    for (KeyCombo combo : standardKeys)
        if (!boundOpener(orEmpty(overrides), combo)) keys.push_back(combo);
    return keys;
}

// Three states share one map: no entry means the usual app, an empty string means deliberately not
// assigned, and other text is an app id.
OpenKeyExceptions::Choice openKeyChoice(KeyCombo combo, const std::optional<OpenerOverrides>& overrides) {
    const std::string* opener = boundOpener(orEmpty(overrides), combo);
    if (!opener) return OpenKeyExceptions::Choice::usual();
    if (opener->empty()) return OpenKeyExceptions::Choice::notAssigned();
    return OpenKeyExceptions::Choice::app(*opener);
}

// Removes the key in all its spellings, then adds at most one entry. With "cmd" and "cmd+return"
// both present, choosing the usual for that key erases both; if nothing else is left the result is
// nullopt. Entries that do not parse never equal the combo and stay.
std::optional<OpenerOverrides> setOpenKeyChoice(KeyCombo combo, const OpenKeyExceptions::Choice& choice,
                                                std::optional<OpenerOverrides> overrides) {
    OpenerOverrides result = overrides ? std::move(*overrides) : OpenerOverrides{};
    // Another spelling of the same keys would keep answering for them after the change.
    std::erase_if(result, [&](const auto& entry) { return KeyCombo::fromOpenKey(entry.first) == combo; });
    switch (choice.kind) {
        case OpenKeyExceptions::Choice::Kind::usual: break;
        case OpenKeyExceptions::Choice::Kind::notAssigned: result[combo.keymapKey()] = ""; break;
        case OpenKeyExceptions::Choice::Kind::app: result[combo.keymapKey()] = choice.appID; break;
    }
    // No exceptions has one form, an unset value; draftForSave() turns an empty map into the same.
    if (result.empty()) return std::nullopt;
    return result;
}

// The position in this list is the row index: usual at 0, the apps from 1, not assigned last.
std::vector<OpenKeyExceptions::Choice> openKeyChoices(const std::vector<ConnectiveApp>& apps) {
    std::vector<OpenKeyExceptions::Choice> choices{OpenKeyExceptions::Choice::usual()};
    for (const auto& app : apps) choices.push_back(OpenKeyExceptions::Choice::app(app.id));
    choices.push_back(OpenKeyExceptions::Choice::notAssigned());
    return choices;
}

// A current template that is not in the list comes first, so the draft's value still has a row.
// For templates a and b with current c the order is missing c, a, b, empty, open folder; with
// current a the missing entry is left out.
std::vector<EditLocationTemplateChoice> templateChoices(const std::vector<std::string>& templateIDs,
                                                        const std::optional<std::string>& current) {
    std::vector<EditLocationTemplateChoice> choices;
    if (current && !current->empty() &&
        std::find(templateIDs.begin(), templateIDs.end(), *current) == templateIDs.end())
        choices.push_back(EditLocationTemplateChoice::missing(*current));
    for (const auto& id : templateIDs) choices.push_back(EditLocationTemplateChoice::templateFolder(id));
    choices.push_back(EditLocationTemplateChoice::empty());
    choices.push_back(EditLocationTemplateChoice::openFolder());
    return choices;
}

// Tries the template as present first, then as missing. For templates a and b, current b gives 1,
// an unset current gives 2 (the empty folder), and an unlisted c gives 0.
std::optional<int> templateChoiceIndex(const std::vector<EditLocationTemplateChoice>& choices,
                                       const std::optional<std::string>& current) {
    const auto indexOf = [&](const EditLocationTemplateChoice& wanted) -> std::optional<int> {
        const auto it = std::find(choices.begin(), choices.end(), wanted);
        if (it == choices.end()) return std::nullopt;
        return static_cast<int>(it - choices.begin());
    };
    if (!current || current->empty()) return indexOf(EditLocationTemplateChoice::empty());
    if (auto index = indexOf(EditLocationTemplateChoice::templateFolder(*current))) return index;
    return indexOf(EditLocationTemplateChoice::missing(*current));
}

// The preview may hold fewer items than the folder: three names out of five end in "and 2 more".
std::string templateSummary(const std::vector<std::string>& previewItems, int itemCount) {
    if (itemCount <= 0 || previewItems.empty()) return "The template folder is empty";
    std::string text = "Copies ";
    for (std::size_t i = 0; i < previewItems.size(); ++i) {
        if (i > 0) text += ", ";
        text += previewItems[i];
    }
    const int shown = static_cast<int>(previewItems.size());
    if (shown < itemCount) text += " and " + std::to_string(itemCount - shown) + " more";
    return text;
}

// Counts keys, not map entries, so two spellings of one key read "1 custom key".
std::string openKeysSummary(const std::optional<OpenerOverrides>& overrides) {
    const std::size_t count = openKeyKeys(overrides).size();
    if (count == 0) return "Same as everywhere";
    return std::to_string(count) + " custom key" + (count == 1 ? "" : "s");
}

// "~/Code" suggests "Code". The root and the bare home give no useful name, so the result is
// empty.
std::string suggestedLocationName(std::string_view path) {
    std::string last = lastPathComponent(unicode::trimmingWhiteSpace(path));
    if (last == "/" || last == "~") return "";
    return last;
}

// Tells whether a newly chosen folder may replace the name. After "Code" was filled in, " Code "
// still counts as automatic because it is trimmed first; "Code 2" was typed and is kept.
bool isNameAutomatic(std::string_view name, const std::optional<std::string>& autoFilled) {
    const std::string_view trimmed = unicode::trimmedSpacesAndTabs(name);
    if (trimmed.empty()) return true;
    return autoFilled && trimmed == *autoFilled;
}

// Only a new location gets its id from the name; an existing one keeps its id through a rename. A
// name that yields an empty id gives nullopt, so there is nothing to save.
std::optional<RootConfig> draftForSave(RootConfig draft, bool isNew) {
    if (isNew) {
        draft.id = slugify(draft.name);
        if (draft.id.empty()) return std::nullopt;
    }
    if (draft.openerOverrides && draft.openerOverrides->empty()) draft.openerOverrides.reset();
    return draft;
}

RootConfig defaultLocationDraft() {
    return RootConfig{.icon = "folder",
                      .colorID = "orange",
                      .useDatePrefix = false,
                      .idempotentCreate = true,
                      .initGit = true,
                      .writeGitignore = true};
}

namespace EditLocationKeyRouting {
// The order is the priority, and the sheet layer is always last.
std::vector<Layer> keyRoutingLayers(bool cardOpen, bool fieldHasCard, bool confirming) {
    std::vector<Layer> layers;
    if (cardOpen || fieldHasCard) layers.push_back(Layer::card);
    if (confirming) layers.push_back(Layer::removeStrip);
    layers.push_back(Layer::sheet);
    return layers;
}
}  // namespace EditLocationKeyRouting

// Chooses the side of the anchor and the room there. In a sheet 600 high, an anchor at y 250 and
// 30 high has 244 above and 314 below; above wins because 244 reaches the preferred 220. At y 100
// only 94 is left above, so the card goes below, with frameY 136 and frameHeight 464.
AnchoredCardPlacement anchoredCardPlacement(SizeF sheet, RectF anchor, double cardWidth, double uiScale) {
    constexpr double gap = 6, margin = 12, leadIn = 14, preferredRoom = 220, minimumCard = 60, edge = 8;
    const double spaceAbove = anchor.y - gap;
    const double spaceBelow = sheet.height - anchor.maxY() - gap;
    AnchoredCardPlacement placement;
    placement.above = spaceBelow <= spaceAbove || spaceAbove >= preferredRoom;
    const double available = placement.above ? spaceAbove : spaceBelow;
    // Aligns a little left of the anchor but stays inside the right margin. With sheet width 500,
    // card width 236, scale 1 and anchor x 300, the limit 252 beats the wanted 286. Both bounds
    // are at least the margin, so a card too wide for the sheet starts at 12.
    placement.x =
        std::min(std::max(margin, sheet.width - cardWidth * uiScale - margin), std::max(margin, anchor.x - leadIn));
    placement.frameY = placement.above ? 0 : anchor.maxY() + gap;
    placement.frameHeight = std::max(available, 0.0);
    placement.maxCardHeight = std::max(minimumCard, available - edge);
    return placement;
}

// Width before the UI scale, which anchoredCardPlacement() applies itself.
double anchoredCardWidth(EditLocationCard card) {
    return card.kind == EditLocationCard::Kind::templateCard ? 236 : 220;
}

}  // namespace stackyard
