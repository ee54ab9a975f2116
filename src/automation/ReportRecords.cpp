/*
 * Turns the report records into JSON values and reads them back, one toJson and fromJson pair per
 * record. An empty optional is left out of the object, not written as null, and the reading side
 * turns the missing key back into nullopt. Reports nest smaller records by calling those records'
 * own pair, through the list and optional helpers at the top, so an exception from a nested record
 * ends the reading of the whole report. Projects can also be written straight as text, past the
 * JSON value, from the same member list. A key added or renamed on one side of a pair has to
 * change on the other too.
 */
#include "automation/ReportRecords.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <variant>

namespace stackyard::Automation {

namespace {

// Keeps the order of the records. An empty vector still gives an array, so the key is there for
// recordsFromJson to read.
template <typename Record>
Json recordsToJson(const std::vector<Record>& records) {
    Json list = jsonArray(records.size());
    for (const auto& record : records) list.push_back(record.toJson());
    return list;
}

// Reads all or nothing: an exception from one element's fromJson leaves here, and the records read
// before it are dropped.
template <typename Record>
std::vector<Record> recordsFromJson(const JsonFields& f, std::string_view key) {
    std::vector<Record> records;
    for (const auto& element : f.array(key)) records.push_back(Record::fromJson(element));
    return records;
}

// Only an absent object counts as "no record". One that is there but cannot be read still throws
// from Record::fromJson, so damage is not taken for absence.
template <typename Record>
std::optional<Record> optionalRecord(const JsonFields& f, std::string_view key) {
    const Json* object = f.optionalObject(key);
    if (!object) return std::nullopt;
    return Record::fromJson(*object);
}

// Tells a missing list from an empty one: no key gives nullopt, while [] gives a vector with no
// elements. The two compare unequal in a report.
std::optional<std::vector<std::string>> optionalStringList(const JsonFields& f, std::string_view key) {
    if (!f.has(key)) return std::nullopt;
    return f.stringList(key);
}

using Status = CreateReport::Status;

// Both directions search this one table, so a status and its text cannot drift apart. A new status
// needs a row here and a larger array size.
constexpr std::array<std::pair<Status, std::string_view>, 3> statusTexts{{
    {Status::created, "created"},
    {Status::exists, "exists"},
    {Status::wouldCreate, "would_create"},
}};

}  // namespace

// The view points at a string literal from the table, so it stays valid for the whole run. A
// status without a row gives an empty view.
std::string_view rawText(CreateReport::Status status) {
    for (const auto& [s, text] : statusTexts)
        if (s == status) return text;
    return {};
}

// Compares case and all: "would_create" is found, "wouldCreate" and "Created" give nullopt.
std::optional<CreateReport::Status> createStatusFromRawText(std::string_view text) {
    for (const auto& [s, raw] : statusTexts)
        if (raw == text) return s;
    return std::nullopt;
}

namespace {

// Each member a project has, as its key and value, in field order; toJson and writeJson both
// take the members from here, so the value and the text never disagree.
template <typename Visit>
void forEachProjectMember(const Project& p, Visit visit) {
    // The views borrow the text of p, so a visitor that keeps them must be done before p changes
    // or goes away.
    visit("name", std::string_view(p.name));
    visit("folderName", std::string_view(p.folderName));
    visit("path", std::string_view(p.path));
    visit("absolutePath", std::string_view(p.absolutePath));
    if (p.root) visit("root", std::string_view(*p.root));
    if (p.date) visit("date", std::string_view(*p.date));
    if (p.modified) visit("modified", std::string_view(*p.modified));
    if (p.icon) visit("icon", std::string_view(*p.icon));
    if (p.color) visit("color", std::string_view(*p.color));
    // The one member that is passed as a bool and not as text; visitors therefore have to accept
    // both types.
    if (p.favorite) visit("favorite", *p.favorite);
    if (p.match) visit("match", std::string_view(*p.match));
}

// The most members a project can have: four that are always visited and seven optional ones.
// writeJson sizes its array by it and fills that without a bounds check, so it must grow with
// every visit added above.
constexpr std::size_t kProjectMembers = 11;

}  // namespace

Json Project::toJson() const {
    Json j = jsonObject(kProjectMembers);
    forEachProjectMember(*this, [&](std::string_view key, const auto& value) { j[std::string(key)] = value; });
    return j;
}

// Gathers the members first and writes them afterwards, because sorted output needs all the keys
// before the first one goes out.
void Project::writeJson(JsonTextWriter& writer) const {
    // The members in field order, or in key order when the style sorts keys.
    using Value = std::variant<std::string_view, bool>;
    // Views and bools in a fixed array: no text is copied and nothing is allocated for each
    // project. Only the first `count` entries are filled.
    std::array<std::pair<std::string_view, Value>, kProjectMembers> members;
    std::size_t count = 0;
    forEachProjectMember(*this, [&](std::string_view key, const auto& value) {
        members[count++] = {key, Value(value)};
    });
    // Sorts just the filled part; the unused entries have empty keys and would otherwise move to
    // the front. With only root set of the optional members, count is 5 and the order becomes
    // absolutePath, folderName, name, path, root.
    if (writer.sortsKeys())
        std::sort(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(count),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    writer.beginObject();
    for (std::size_t i = 0; i < count; ++i) {
        writer.key(members[i].first);
        // Hands the writer the type that is held, so favorite arrives as a bool and the rest as
        // text.
        std::visit([&](const auto& v) { writer.value(v); }, members[i].second);
    }
    writer.endObject();
}

// The first four members are required; the others may be missing. They are read in the order
// written, so with several bad members the first one decides the error.
Project Project::fromJson(const Json& json) {
    const JsonFields f(json, "project");
    return Project{
        .name = f.string("name"),
        .folderName = f.string("folderName"),
        .path = f.string("path"),
        .absolutePath = f.string("absolutePath"),
        .root = f.optionalString("root"),
        .date = f.optionalString("date"),
        .modified = f.optionalString("modified"),
        .icon = f.optionalString("icon"),
        .color = f.optionalString("color"),
        .favorite = f.optionalBoolean("favorite"),
        .match = f.optionalString("match"),
    };
}

Json NewProjectDefaults::toJson() const {
    Json j = Json::object();
    j["git"] = git;
    j["gitignore"] = gitignore;
    // The key differs from the field's name because `template` is a reserved word in C++. Without
    // a template there is no key.
    if (templateID) j["template"] = *templateID;
    j["example"] = example;
    return j;
}

NewProjectDefaults NewProjectDefaults::fromJson(const Json& json) {
    const JsonFields f(json, "new project defaults");
    return NewProjectDefaults{
        .git = f.boolean("git"),
        .gitignore = f.boolean("gitignore"),
        .templateID = f.optionalString("template"),
        .example = f.string("example"),
    };
}

Json Root::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name;
    j["path"] = path;
    j["absolutePath"] = absolutePath;
    j["icon"] = icon;
    j["color"] = color;
    j["accessible"] = accessible;
    // A count of 0 is written, since it says the location was read and holds no projects; only an
    // unknown count is left out.
    if (projectCount) j["projectCount"] = *projectCount;
    j["newProject"] = newProject.toJson();
    return j;
}

Root Root::fromJson(const Json& json) {
    const JsonFields f(json, "location");
    return Root{
        .id = f.string("id"),
        .name = f.string("name"),
        .path = f.string("path"),
        .absolutePath = f.string("absolutePath"),
        .icon = f.string("icon"),
        .color = f.string("color"),
        .accessible = f.boolean("accessible"),
        .projectCount = f.optionalInt64("projectCount"),
        .newProject = NewProjectDefaults::fromJson(f.object("newProject")),
    };
}

// Each key is written whatever its value, an empty text or false included, because fromJson reads
// them all as required.
Json Folder::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name;
    j["path"] = path;
    j["absolutePath"] = absolutePath;
    j["accessible"] = accessible;
    return j;
}

Folder Folder::fromJson(const Json& json) {
    const JsonFields f(json, "folder");
    return Folder{
        .id = f.string("id"),
        .name = f.string("name"),
        .path = f.string("path"),
        .absolutePath = f.string("absolutePath"),
        .accessible = f.boolean("accessible"),
    };
}

Json ActionReport::toJson() const {
    Json j = Json::object();
    j["action"] = action;
    j["status"] = status;
    j["message"] = message;
    // The three records are independent of each other: any number of them may be set, and each is
    // written by its own toJson.
    if (project) j["project"] = project->toJson();
    if (root) j["root"] = root->toJson();
    if (folder) j["folder"] = folder->toJson();
    if (app) j["app"] = *app;
    return j;
}

ActionReport ActionReport::fromJson(const Json& json) {
    const JsonFields f(json, "action report");
    return ActionReport{
        .action = f.string("action"),
        .status = f.string("status"),
        .message = f.string("message"),
        .project = optionalRecord<Project>(f, "project"),
        .root = optionalRecord<Root>(f, "root"),
        .folder = optionalRecord<Folder>(f, "folder"),
        .app = f.optionalString("app"),
    };
}

// Both lists are written even when empty, as the reader asks for both arrays.
Json RootsReport::toJson() const {
    Json j = Json::object();
    j["roots"] = recordsToJson(roots);
    j["folders"] = recordsToJson(folders);
    return j;
}

RootsReport RootsReport::fromJson(const Json& json) {
    const JsonFields f(json, "locations report");
    return RootsReport{
        .roots = recordsFromJson<Root>(f, "roots"),
        .folders = recordsFromJson<Folder>(f, "folders"),
    };
}

Json ProjectsReport::toJson() const { return toJsonWithProjects(recordsToJson(projects)); }

Json ProjectsReport::toJsonWithProjects(Json projectsValue) const {
    Json j = Json::object();
    if (root) j["root"] = *root;
    if (query) j["query"] = *query;
    j["total"] = total;
    j["truncated"] = truncated;
    if (exactMatch) j["exactMatch"] = *exactMatch;
    j["projects"] = std::move(projectsValue);
    if (warnings) j["warnings"] = *warnings;
    return j;
}

// The surrounding object is built with an empty array under "projects", and the text of the
// projects is written in that array's place, one element call per index. The placeholder is a
// pointer into j, so j has to stay alive and unchanged until the call returns. The namespace is
// spelled out because this member hides the free function of the same name.
std::string ProjectsReport::writeJson(const JsonStyle& style) const {
    const Json j = toJsonWithProjects(Json::array());
    return stackyard::writeJson(j, style,
                                {.placeholder = &j["projects"],
                                 .count = projects.size(),
                                 .element = [&](std::size_t i, JsonTextWriter& w) { projects[i].writeJson(w); }});
}

// Does not compare total with the number of projects read, since a limited listing may differ.
ProjectsReport ProjectsReport::fromJson(const Json& json) {
    const JsonFields f(json, "projects report");
    return ProjectsReport{
        .root = f.optionalString("root"),
        .query = f.optionalString("query"),
        .total = f.int64("total"),
        .truncated = f.boolean("truncated"),
        .exactMatch = f.optionalBoolean("exactMatch"),
        .projects = recordsFromJson<Project>(f, "projects"),
        .warnings = optionalStringList(f, "warnings"),
    };
}

Json Scaffold::toJson() const {
    Json j = Json::object();
    if (templateID) j["template"] = *templateID;
    j["git"] = git;
    j["gitignore"] = gitignore;
    return j;
}

Scaffold Scaffold::fromJson(const Json& json) {
    const JsonFields f(json, "scaffold");
    return Scaffold{
        .templateID = f.optionalString("template"),
        .git = f.boolean("git"),
        .gitignore = f.boolean("gitignore"),
    };
}

Json CreateReport::toJson() const {
    Json j = Json::object();
    j["status"] = rawText(status);
    j["dryRun"] = dryRun;
    j["root"] = root;
    j["name"] = name;
    j["folderName"] = folderName;
    j["path"] = path;
    j["absolutePath"] = absolutePath;
    // The scaffold is optional, but similar and warnings below are written even when empty; the
    // reader requires them. This differs from ProjectsReport, where warnings may be absent.
    if (scaffold) j["scaffold"] = scaffold->toJson();
    j["similar"] = recordsToJson(similar);
    j["warnings"] = warnings;
    j["message"] = message;
    if (opened) j["opened"] = opened->toJson();
    return j;
}

CreateReport CreateReport::fromJson(const Json& json) {
    const JsonFields f(json, "create report");
    const auto status = createStatusFromRawText(f.string("status"));
    // The status is settled before the record is built, and the dereference below relies on fail()
    // not returning. An unknown text is refused instead of falling back to the default, created.
    if (!status) f.fail("status", "is not a known create status");
    return CreateReport{
        .status = *status,
        .dryRun = f.boolean("dryRun"),
        .root = f.string("root"),
        .name = f.string("name"),
        .folderName = f.string("folderName"),
        .path = f.string("path"),
        .absolutePath = f.string("absolutePath"),
        .scaffold = optionalRecord<Scaffold>(f, "scaffold"),
        .similar = recordsFromJson<Project>(f, "similar"),
        .warnings = f.stringList("warnings"),
        .message = f.string("message"),
        .opened = optionalRecord<ActionReport>(f, "opened"),
    };
}

Json Template::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["itemCount"] = itemCount;
    // An empty list is written for a template that no location uses.
    j["usedBy"] = usedBy;
    return j;
}

Template Template::fromJson(const Json& json) {
    const JsonFields f(json, "template");
    return Template{
        .id = f.string("id"),
        .itemCount = f.int64("itemCount"),
        .usedBy = f.stringList("usedBy"),
    };
}

Json TemplatesReport::toJson() const {
    Json j = Json::object();
    j["directory"] = directory;
    j["templates"] = recordsToJson(templates);
    return j;
}

TemplatesReport TemplatesReport::fromJson(const Json& json) {
    const JsonFields f(json, "templates report");
    return TemplatesReport{
        .directory = f.string("directory"),
        .templates = recordsFromJson<Template>(f, "templates"),
    };
}

Json App::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["title"] = title;
    j["aliases"] = aliases;
    j["launch"] = launch;
    j["keys"] = keys;
    return j;
}

App App::fromJson(const Json& json) {
    const JsonFields f(json, "opener");
    return App{
        .id = f.string("id"),
        .title = f.string("title"),
        .aliases = f.stringList("aliases"),
        .launch = f.string("launch"),
        .keys = f.stringList("keys"),
    };
}

Json AppsReport::toJson() const {
    Json j = Json::object();
    j["apps"] = recordsToJson(apps);
    // Starts as an object so that an empty keymap is written as {} and not as null, which the
    // reader could not tell from a missing one by its content.
    Json map = Json::object();
    for (const auto& [key, opener] : keymap) map[key] = opener;
    j["keymap"] = std::move(map);
    return j;
}

AppsReport AppsReport::fromJson(const Json& json) {
    const JsonFields f(json, "openers report");
    // The helper allows a missing map, but this report does not, so absence is turned into a
    // failure here. It comes before apps is read, so a report lacking both is refused for its
    // keymap.
    auto keymap = f.optionalStringMap("keymap");
    if (!keymap) f.fail("keymap", "is missing");
    return AppsReport{
        .apps = recordsFromJson<App>(f, "apps"),
        .keymap = std::move(*keymap),
    };
}

Json IconsReport::toJson() const {
    Json j = Json::object();
    // Present only when there was a query; total and both lists are written either way.
    if (query) j["query"] = *query;
    j["total"] = total;
    j["icons"] = icons;
    j["colors"] = colors;
    return j;
}

IconsReport IconsReport::fromJson(const Json& json) {
    const JsonFields f(json, "icons report");
    return IconsReport{
        .query = f.optionalString("query"),
        .total = f.int64("total"),
        .icons = f.stringList("icons"),
        .colors = f.stringList("colors"),
    };
}

Json StatusReport::toJson() const {
    Json j = Json::object();
    j["version"] = version;
    j["executable"] = executable;
    j["store"] = store;
    j["configFound"] = configFound;
    j["sandboxed"] = sandboxed;
    j["appRunning"] = appRunning;
    j["roots"] = roots;
    j["folders"] = folders;
    j["templates"] = templates;
    j["mcpCommand"] = mcpCommand;
    return j;
}

// appProcessID is not in the JSON and stays nullopt here. A report that had one set therefore does
// not compare equal to itself after a round trip.
StatusReport StatusReport::fromJson(const Json& json) {
    const JsonFields f(json, "status report");
    return StatusReport{
        .version = f.string("version"),
        .executable = f.string("executable"),
        .store = f.string("store"),
        .configFound = f.boolean("configFound"),
        .sandboxed = f.boolean("sandboxed"),
        .appRunning = f.boolean("appRunning"),
        .roots = f.int64("roots"),
        .folders = f.int64("folders"),
        .templates = f.int64("templates"),
        .mcpCommand = f.string("mcpCommand"),
    };
}

}  // namespace stackyard::Automation
