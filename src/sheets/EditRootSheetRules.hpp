#pragma once
// The value types the Edit Location sheet and its sections share, and the pure rules behind
// them: a location's open-key exceptions, its template choices, the summaries, the name a
// folder suggests and the location as it is saved. Nothing here reads files or the launcher
// state.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConnectiveApp.hpp"
#include "core/KeyCombo.hpp"
#include "core/RootConfig.hpp"
#include "sheets/NewProjectOpener.hpp"
#include "theme/Geometry.hpp"

namespace stackyard {

// The controls of the sheet that take the keyboard focus.
struct EditLocationField {
    enum class Kind { name, choose, change, templateToken, disclosure, addKey, exception, keep, confirmRemove };
    Kind kind = Kind::name;
    KeyCombo combo;  // the row's key, for `exception` only

    static EditLocationField of(Kind kind) { return {kind, {}}; }
    static EditLocationField exception(KeyCombo combo) { return {Kind::exception, combo}; }
    bool operator==(const EditLocationField&) const = default;
};

struct EditLocationRemoveConfirmation {
    bool isConfirming = false;
    bool operator==(const EditLocationRemoveConfirmation&) const = default;
};

// The anchored cards of the sheet; each belongs to one field, its owner.
struct EditLocationCard {
    enum class Kind { app, templateCard, addKey };
    Kind kind = Kind::templateCard;
    KeyCombo combo;  // the key whose applications the card lists, for `app` only

    static EditLocationCard app(KeyCombo combo) { return {Kind::app, combo}; }
    static EditLocationCard templateCard() { return {Kind::templateCard, {}}; }
    static EditLocationCard addKey() { return {Kind::addKey, {}}; }
    EditLocationField owner() const;
    bool operator==(const EditLocationCard&) const = default;
};

// A location's exception to the global keymap for one open key.
namespace OpenKeyExceptions {
struct Choice {
    enum class Kind { app, usual, notAssigned };
    Kind kind = Kind::usual;
    std::string appID;  // for `app` only

    static Choice app(std::string id) { return {Kind::app, std::move(id)}; }
    static Choice usual() { return {Kind::usual, {}}; }
    static Choice notAssigned() { return {Kind::notAssigned, {}}; }
    bool operator==(const Choice&) const = default;
};
}  // namespace OpenKeyExceptions

// The keys that have an exception, each combination once (texts that spell the same keys in
// another order are one key), in open-key order. Texts with an unknown word count nowhere.
std::vector<KeyCombo> openKeyKeys(const std::optional<OpenerOverrides>& overrides);
// Of plain Return, Command, Option, Control and Shift, those without an exception.
std::vector<KeyCombo> openKeysWithoutException(const std::optional<OpenerOverrides>& overrides);
OpenKeyExceptions::Choice openKeyChoice(KeyCombo combo, const std::optional<OpenerOverrides>& overrides);
// Stores the choice under the combination's own text, dropping every other text that spells
// the same keys; an empty set of exceptions becomes none.
std::optional<OpenerOverrides> setOpenKeyChoice(KeyCombo combo, const OpenKeyExceptions::Choice& choice,
                                                std::optional<OpenerOverrides> overrides);
// The rows of an application card: the usual behaviour, each application, not assigned.
std::vector<OpenKeyExceptions::Choice> openKeyChoices(const std::vector<ConnectiveApp>& apps);

std::vector<EditLocationTemplateChoice> templateChoices(const std::vector<std::string>& templateIDs,
                                                        const std::optional<std::string>& current);
std::optional<int> templateChoiceIndex(const std::vector<EditLocationTemplateChoice>& choices,
                                       const std::optional<std::string>& current);
std::string templateSummary(const std::vector<std::string>& previewItems, int itemCount);
std::string openKeysSummary(const std::optional<OpenerOverrides>& overrides);

// The folder's last component; the empty text for the home or the root folder.
std::string suggestedLocationName(std::string_view path);
// Whether the name still follows the folder: it is empty, or the name the sheet filled in.
bool isNameAutomatic(std::string_view name, const std::optional<std::string>& autoFilled);
// The location as stored: a new one takes the slug of its name as id (none when that is
// empty); an empty set of exceptions becomes none.
std::optional<RootConfig> draftForSave(RootConfig draft, bool isNew);

// The location a new sheet starts from.
RootConfig defaultLocationDraft();

// Which layers of the sheet's key routing are asked, in order.
namespace EditLocationKeyRouting {
enum class Layer { card, removeStrip, sheet };
std::vector<Layer> keyRoutingLayers(bool cardOpen, bool fieldHasCard, bool confirming);
}  // namespace EditLocationKeyRouting

// Where an anchored card is drawn over the sheet: beside the control that opens it, above it
// unless the room there is short and there is more below.
struct AnchoredCardPlacement {
    bool above = true;
    double x = 0;            // the card's left edge
    double frameY = 0;       // the top of the frame the card sits in
    double frameHeight = 0;  // the card sits at this frame's bottom (above) or top (below)
    double maxCardHeight = 0;
    bool operator==(const AnchoredCardPlacement&) const = default;
};
AnchoredCardPlacement anchoredCardPlacement(SizeF sheet, RectF anchor, double cardWidth, double uiScale);
// The card's width before the UI scale.
double anchoredCardWidth(EditLocationCard card);

}  // namespace stackyard
