#pragma once
// The report records that automation operations return. The command line prints them, the
// MCP server returns them as structured results, and the app sends ActionReport back through
// the mailbox. Paths come twice: `path` (and `directory`, `store`) in "~/" display form,
// `absolutePath` in full.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Json.hpp"

namespace stackyard::Automation {

// One project folder, as listed, searched, created, opened or changed.
struct Project {
    std::string name;  // folder name without its date prefix
    std::string folderName;
    std::string path;
    std::string absolutePath;
    std::optional<std::string> root;      // id of the location that holds it
    std::optional<std::string> date;      // dated name's date, "yyyy-MM-dd" in local time
    std::optional<std::string> modified;  // local ISO-8601 time with its offset
    std::optional<std::string> icon;
    std::optional<std::string> color;
    std::optional<bool> favorite;      // true with a custom icon; otherwise left out
    std::optional<std::string> match;  // searches: "exact", "prefix", "word_prefix", ...

    bool operator==(const Project&) const = default;
    Json toJson() const;
    // The same record written straight as text (a listing writes thousands).
    void writeJson(JsonTextWriter& writer) const;
    static Project fromJson(const Json& json);  // throws JsonError
};

// What a new project in a location gets.
struct NewProjectDefaults {
    bool git = false;
    bool gitignore = false;
    std::optional<std::string> templateID;  // JSON key "template"
    std::string example;                    // the folder name "My Project" gets there

    bool operator==(const NewProjectDefaults&) const = default;
    Json toJson() const;
    static NewProjectDefaults fromJson(const Json& json);
};

// One location.
struct Root {
    std::string id;
    std::string name;
    std::string path;
    std::string absolutePath;
    std::string icon;
    std::string color;
    bool accessible = false;
    std::optional<std::int64_t> projectCount;  // left out when the folder cannot be read
    NewProjectDefaults newProject;

    bool operator==(const Root&) const = default;
    Json toJson() const;
    static Root fromJson(const Json& json);
};

// One individual folder.
struct Folder {
    std::string id;
    std::string name;  // last component of its path
    std::string path;
    std::string absolutePath;
    bool accessible = false;

    bool operator==(const Folder&) const = default;
    Json toJson() const;
    static Folder fromJson(const Json& json);
};

// The outcome of one action that changes something ("open"/"opened", "rename"/"renamed", ...).
struct ActionReport {
    std::string action;
    std::string status;
    std::string message;
    std::optional<Project> project;  // in its state after the action
    std::optional<Root> root;
    std::optional<Folder> folder;
    std::optional<std::string> app;  // "open": the opener used

    bool operator==(const ActionReport&) const = default;
    Json toJson() const;
    static ActionReport fromJson(const Json& json);
};

struct RootsReport {
    std::vector<Root> roots;      // configuration order
    std::vector<Folder> folders;  // configuration order

    bool operator==(const RootsReport&) const = default;
    Json toJson() const;
    static RootsReport fromJson(const Json& json);
};

struct ProjectsReport {
    std::optional<std::string> root;  // the location the listing was limited to
    std::optional<std::string> query;
    std::int64_t total = 0;  // found before any limit
    bool truncated = false;
    std::optional<bool> exactMatch;  // searches only
    std::vector<Project> projects;
    std::optional<std::vector<std::string>> warnings;

    bool operator==(const ProjectsReport&) const = default;
    Json toJson() const;
    // The text of toJson() in `style`, written project by project (a listing may hold
    // thousands) without a value built for each.
    std::string writeJson(const JsonStyle& style) const;
    static ProjectsReport fromJson(const Json& json);

private:
    Json toJsonWithProjects(Json projectsValue) const;
};

// What a creation copies and writes into the new folder.
struct Scaffold {
    std::optional<std::string> templateID;  // JSON key "template"
    bool git = false;
    bool gitignore = false;

    bool operator==(const Scaffold&) const = default;
    Json toJson() const;
    static Scaffold fromJson(const Json& json);
};

struct CreateReport {
    enum class Status { created, exists, wouldCreate };

    Status status = Status::created;
    bool dryRun = false;
    std::string root;
    std::string name;
    std::string folderName;
    std::string path;
    std::string absolutePath;
    std::optional<Scaffold> scaffold;  // left out when the folder already existed
    std::vector<Project> similar;
    std::vector<std::string> warnings;
    std::string message;
    std::optional<ActionReport> opened;

    bool operator==(const CreateReport&) const = default;
    Json toJson() const;
    static CreateReport fromJson(const Json& json);  // an unknown status is unreadable
};

// "created", "exists", "would_create", and back by exact match only.
std::string_view rawText(CreateReport::Status status);
std::optional<CreateReport::Status> createStatusFromRawText(std::string_view text);

struct Template {
    std::string id;  // its folder name
    std::int64_t itemCount = 0;
    std::vector<std::string> usedBy;  // ids of the locations whose default it is

    bool operator==(const Template&) const = default;
    Json toJson() const;
    static Template fromJson(const Json& json);
};

struct TemplatesReport {
    std::string directory;
    std::vector<Template> templates;

    bool operator==(const TemplatesReport&) const = default;
    Json toJson() const;
    static TemplatesReport fromJson(const Json& json);
};

// One opener.
struct App {
    std::string id;
    std::string title;
    std::vector<std::string> aliases;
    std::string launch;             // "app", "deep-link" or "reveal"
    std::vector<std::string> keys;  // open-key texts bound to it, in open-key order

    bool operator==(const App&) const = default;
    Json toJson() const;
    static App fromJson(const Json& json);
};

struct AppsReport {
    std::vector<App> apps;
    std::map<std::string, std::string> keymap;  // open-key text to opener id

    bool operator==(const AppsReport&) const = default;
    Json toJson() const;
    static AppsReport fromJson(const Json& json);
};

struct IconsReport {
    std::optional<std::string> query;
    std::int64_t total = 0;
    std::vector<std::string> icons;   // catalogue order
    std::vector<std::string> colors;  // the palette's colour ids

    bool operator==(const IconsReport&) const = default;
    Json toJson() const;
    static IconsReport fromJson(const Json& json);
};

struct StatusReport {
    std::string version;
    std::string executable;
    std::string store;  // the data folder in "~/" form
    bool configFound = false;
    bool sandboxed = false;
    bool appRunning = false;
    std::int64_t roots = 0;
    std::int64_t folders = 0;
    std::int64_t templates = 0;
    std::string mcpCommand;
    // The running app's process, for people to stop it; shown in the text only, so the JSON
    // form keeps the fields its readers know.
    std::optional<std::int64_t> appProcessID;

    bool operator==(const StatusReport&) const = default;
    Json toJson() const;
    static StatusReport fromJson(const Json& json);
};

}  // namespace stackyard::Automation
