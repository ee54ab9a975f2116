#pragma once
// One request for the running app: a file in the mailbox's requests folder.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/Feedback.hpp"
#include "core/Json.hpp"

namespace stackyard::Automation {

// The settings of a location to add or change. A field without a value leaves the setting to
// its default (adding) or as it is (editing).
struct RootFields {
    std::optional<std::string> name;
    std::optional<std::string> id;
    std::optional<std::string> icon;
    std::optional<std::string> color;
    std::optional<bool> git;
    std::optional<bool> gitignore;
    std::optional<std::string> templateID;  // JSON key "template"; "none" for no template

    bool operator==(const RootFields&) const = default;

    Json toJson() const;
    static RootFields fromJson(const Json& json);  // throws JsonError
};

struct ActionRequest {
    enum class Kind { open, reveal, rename, icon, addRoot, editRoot, removeRoot, addFolder, removeFolder };

    std::string id = makeUuid();  // UUID text; the file is named after it
    Kind kind = Kind::open;
    Timestamp sentAt = std::chrono::system_clock::now();
    std::optional<std::string> path;     // the project's absolute path, or the folder to add
    std::optional<std::string> target;   // location id or individual folder id
    std::optional<std::string> app;      // "open": the opener as the person named it
    std::optional<std::string> key;      // "open": open-key text such as "cmd+return"
    std::optional<std::string> newName;  // "rename"
    std::optional<std::string> icon;     // "icon"
    std::optional<std::string> color;    // "icon"
    std::optional<bool> clear;           // "icon": true removes icon and colour
    std::optional<RootFields> root;      // "add_root", "edit_root"

    bool operator==(const ActionRequest&) const = default;

    // `sentAt` is written in whole seconds.
    Json toJson() const;
    // Strict: an unknown kind (case and separator matter) or a `sentAt` that is not an
    // internet date-time in whole seconds with a zone makes the request unreadable.
    static ActionRequest fromJson(const Json& json);  // throws JsonError
};

// The wire text of a kind ("open", "add_root", ...), and back by exact match only.
std::string_view rawText(ActionRequest::Kind kind);
std::optional<ActionRequest::Kind> requestKindFromRawText(std::string_view text);

}  // namespace stackyard::Automation
