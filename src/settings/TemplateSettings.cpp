/*
 * Turns the typed template name and the launcher state into what the Templates tab shows. Creation
 * runs from the name through state_.createTemplate to a success or error line; only the name and
 * that line are kept here. Usage lines, picker choices and selections are worked out from the
 * state at each call, so there is no copy to keep in step with it.
 */
#include "settings/TemplateSettings.hpp"

#include <algorithm>

#include "core/DisplayText.hpp"
#include "core/FolderNaming.hpp"
#include "state/AppState.hpp"

namespace stackyard {

void TemplateSettings::reloadTemplates() { state_.setTemplates(state_.templateStore().list()); }

void TemplateSettings::setNewName(std::string name) {
    newName_ = std::move(name);
    // A success line stays, which lets create() set one and then clear the name through this same
    // method.
    if (creationFeedback_ && creationFeedback_->kind == Feedback::Kind::error) creationFeedback_.reset();
}

bool TemplateSettings::canCreate() const { return !slugify(newName_).empty(); }

void TemplateSettings::create() {
    if (!canCreate()) return;
    using Kind = TemplateStore::CreateResult::Kind;
    const auto result = state_.createTemplate(newName_, true);
    switch (result.kind) {
        case Kind::created:
            creationFeedback_ = Feedback::success("Created " + result.text +
                                                  " and opened it in the file manager. Add the files you want copied.");
            setNewName("");
            break;
        case Kind::exists:
            creationFeedback_ = Feedback::success(
                result.text + " already existed. Refreshed the list and opened it in the file manager.");
            setNewName("");
            break;
        // Both failures leave newName_ as typed, so it can be corrected and tried again.
        case Kind::failed: creationFeedback_ = Feedback::error(result.text); break;
        case Kind::invalidName: creationFeedback_ = Feedback::error("Enter a template name."); break;
    }
}

std::string TemplateSettings::locationShortName(const RootConfig& location) {
    static constexpr std::string_view suffix = " Projects";
    std::string shortName;
    std::string_view rest = location.name;
    // Each occurrence is cut, not just one at the end: "Code Projects Old" gives "Code Old". A
    // name of " Projects" alone leaves nothing, so the whole name is returned.
    for (auto at = rest.find(suffix); at != std::string_view::npos; at = rest.find(suffix)) {
        shortName += rest.substr(0, at);
        rest.remove_prefix(at + suffix.size());
    }
    shortName += rest;
    return shortName.empty() ? location.name : shortName;
}

std::string TemplateSettings::usageText(const std::string& templateID) const {
    std::string names;
    for (const auto& location : state_.config().roots) {
        // An unset templateID never equals a string, so a location without a default is passed
        // over.
        if (location.templateID != templateID) continue;
        if (!names.empty()) names += ", ";
        names += displayText(locationShortName(location));
    }
    return names.empty() ? "Not a default yet" : "Default for " + names;
}

std::string TemplateSettings::itemCountText(int count) {
    return std::to_string(count) + (count == 1 ? " item" : " items");
}

std::vector<TemplateChoice> TemplateSettings::pickerChoices(const RootConfig& location) const {
    std::vector<TemplateChoice> choices{{.title = "No template", .value = ""}};
    const auto& templates = state_.templates();
    for (const auto& info : templates) choices.push_back({.title = info.id, .value = info.id});
    // A stored default missing from the list still gets an entry, so the picker can show it as
    // chosen.
    if (const auto& stored = location.templateID;
        stored && !stored->empty() &&
        std::none_of(templates.begin(), templates.end(), [&](const auto& info) { return info.id == *stored; }))
        choices.push_back({.title = *stored + " (folder missing)", .value = *stored});
    return choices;
}

std::string TemplateSettings::selection(const std::string& rootID) const {
    for (const auto& location : state_.config().roots)
        if (location.id == rootID) return location.templateID.value_or("");
    return "";
}

std::string TemplateSettings::choose(const std::string& rootID, const std::string& value) {
    // The "" of "No template" becomes nullopt, which clears the default instead of storing an
    // empty name.
    state_.setRootTemplate(value.empty() ? std::nullopt : std::optional<std::string>(value), rootID);
    return selection(rootID);
}

}  // namespace stackyard
