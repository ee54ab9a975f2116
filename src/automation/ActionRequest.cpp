/*
 * Converts automation requests to JSON and back. Both directions share one table of kind texts,
 * and optional fields are written only when they hold a value. Reading throws on the first field
 * it cannot accept, so a caller gets a complete request or none. Whether the fields present suit
 * the kind is not checked here.
 */
#include "automation/ActionRequest.hpp"

#include <array>
#include <utility>

namespace stackyard::Automation {

namespace {

using Kind = ActionRequest::Kind;

// Keep the size equal to the number of kinds: a spare slot would pair `Kind::open` with empty
// text, and an empty kind would then be read as "open".
constexpr std::array<std::pair<Kind, std::string_view>, 9> kindTexts{{
    {Kind::open, "open"},
    {Kind::reveal, "reveal"},
    {Kind::rename, "rename"},
    {Kind::icon, "icon"},
    {Kind::addRoot, "add_root"},
    {Kind::editRoot, "edit_root"},
    {Kind::removeRoot, "remove_root"},
    {Kind::addFolder, "add_folder"},
    {Kind::removeFolder, "remove_folder"},
}};

// Mailbox dates are internet date-times with a zone designator and whole seconds only.
Timestamp mailboxDate(const JsonFields& f, std::string_view key) {
    // A dot anywhere refuses the text, so "2024-05-01T10:00:00.5Z" fails before it is parsed.
    const std::string text = f.string(key);
    if (text.find('.') != std::string::npos) f.fail(key, "must be an ISO-8601 date in whole seconds");
    // Reads the year by itself so that one out of range gets its own message: "2024" builds up as
    // 2, 20, 202, 2024. If one of the four is not a digit the number is ignored and the parser
    // decides.
    if (text.size() >= 4) {
        int year = 0;
        bool digits = true;
        for (int i = 0; i < 4; ++i) {
            const char c = text[i];
            digits = digits && c >= '0' && c <= '9';
            year = year * 10 + (c - '0');
        }
        if (digits && (year < firstWholeClockYear || year > lastWholeClockYear)) f.fail(key, "is out of range");
    }
    const auto date = parseIsoDate(text);
    if (!date) f.fail(key, "must be an ISO-8601 date in whole seconds");
    return *date;
}

}  // namespace

std::string_view rawText(ActionRequest::Kind kind) {
    for (const auto& [k, text] : kindTexts)
        if (k == kind) return text;
    // Reached only for a kind the table lacks; the request would then carry an empty kind, which
    // cannot be read back.
    return {};
}

std::optional<ActionRequest::Kind> requestKindFromRawText(std::string_view text) {
    for (const auto& [k, raw] : kindTexts)
        if (raw == text) return k;
    return std::nullopt;
}

Json RootFields::toJson() const {
    Json j = Json::object();
    if (name) j["name"] = *name;
    if (id) j["id"] = *id;
    if (icon) j["icon"] = *icon;
    if (color) j["color"] = *color;
    // Tests whether there is a value, not what it is: a `git` of false is written as false, while
    // an unset one leaves the key out.
    if (git) j["git"] = *git;
    if (gitignore) j["gitignore"] = *gitignore;
    if (templateID) j["template"] = *templateID;
    return j;
}

RootFields RootFields::fromJson(const Json& json) {
    const JsonFields f(json, "location fields");
    return RootFields{
        .name = f.optionalString("name"),
        .id = f.optionalString("id"),
        .icon = f.optionalString("icon"),
        .color = f.optionalString("color"),
        .git = f.optionalBoolean("git"),
        .gitignore = f.optionalBoolean("gitignore"),
        .templateID = f.optionalString("template"),
    };
}

Json ActionRequest::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["kind"] = rawText(kind);
    // The fraction of a second is lost here, so a request stamped with the current time usually
    // differs from its own copy read back.
    j["sentAt"] = formatIsoDate(sentAt);
    if (path) j["path"] = *path;
    if (target) j["target"] = *target;
    if (app) j["app"] = *app;
    if (key) j["key"] = *key;
    if (newName) j["newName"] = *newName;
    if (icon) j["icon"] = *icon;
    if (color) j["color"] = *color;
    if (clear) j["clear"] = *clear;
    // Settings with no values still write an empty object, which reads back as present and not as
    // absent.
    if (root) j["root"] = root->toJson();
    return j;
}

ActionRequest ActionRequest::fromJson(const Json& json) {
    const JsonFields f(json, "automation request");
    const auto kind = requestKindFromRawText(f.string("kind"));
    // Checked before the other fields, so an unknown kind is the error reported even when the id
    // is missing too. `fail` throws, which is what makes the later `*kind` valid.
    if (!kind) f.fail("kind", "is not a known request kind");
    const Json* root = f.optionalObject("root");
    return ActionRequest{
        .id = f.string("id"),
        .kind = *kind,
        .sentAt = mailboxDate(f, "sentAt"),
        .path = f.optionalString("path"),
        .target = f.optionalString("target"),
        .app = f.optionalString("app"),
        .key = f.optionalString("key"),
        .newName = f.optionalString("newName"),
        .icon = f.optionalString("icon"),
        .color = f.optionalString("color"),
        .clear = f.optionalBoolean("clear"),
        .root = root ? std::optional(RootFields::fromJson(*root)) : std::nullopt,
    };
}

}  // namespace stackyard::Automation
