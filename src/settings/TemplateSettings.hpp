#pragma once
// The Templates tab's rules over the launcher state: creating a template folder by name and
// the line that tells the outcome, the cards' usage and count lines, and each location's
// default-template picker, whose choices never set anything and whose shown value is always
// read back from the configuration.
#include <optional>
#include <string>
#include <vector>

#include "core/Feedback.hpp"
#include "core/RootConfig.hpp"

namespace stackyard {

class AppState;

struct TemplateChoice {
    std::string title;
    std::string value;  // "" for "No template"

    bool operator==(const TemplateChoice&) const = default;
};

class TemplateSettings {
public:
    static constexpr const char* emptyListText = "No templates yet — create one, then drop files into its folder.";

    explicit TemplateSettings(AppState& state) : state_(state) {}

    // Lists the template folders again (on show and "Refresh").
    void reloadTemplates();

    // ----- New template -----
    const std::string& newName() const { return newName_; }
    // Typing in the field; an error line goes with the first edit, a success line stays.
    void setNewName(std::string name);
    // Whether "Create & open" is enabled: the name holds a letter, mark or digit.
    bool canCreate() const;
    // Creates the folder and shows it in the file manager; sets the outcome line. Nothing for
    // a name without a letter, mark or digit.
    void create();
    const std::optional<Feedback>& creationFeedback() const { return creationFeedback_; }

    // ----- Cards -----
    std::string usageText(const std::string& templateID) const;
    static std::string itemCountText(int count);
    // The name without " Projects" ("Code Projects" is "Code"), or the whole name when
    // nothing would be left.
    static std::string locationShortName(const RootConfig& location);

    // ----- Default template of each location -----
    std::vector<TemplateChoice> pickerChoices(const RootConfig& location) const;
    // The stored default of the location ("" for none), read from the configuration.
    std::string selection(const std::string& rootID) const;
    // Asks the state to set the default; returns what the picker must show afterwards, the
    // stored value, so that a refused choice never stays shown.
    std::string choose(const std::string& rootID, const std::string& value);

private:
    AppState& state_;
    std::string newName_;
    std::optional<Feedback> creationFeedback_;
};

}  // namespace stackyard
