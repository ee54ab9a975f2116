// The MCP tool table and the dispatch of a tool call to its automation operation.
#include <algorithm>
#include <cmath>
#include <limits>

#include "cli/McpServer.hpp"

namespace stackyard {

namespace {

// Applied by dispatchTool when a list_projects call gives no limit. The tool table writes the same
// 50 out in the description of `limit`, so both must change together.
constexpr std::int64_t kListLimit = 50;
// The search_projects counterpart, likewise spelled out in that tool's description of `limit`.
constexpr std::int64_t kSearchLimit = 25;

// Returns a reference to one static object so that dispatchTool can choose between it and the
// caller's arguments without copying either. Returned by value, it would make that conditional
// expression copy the arguments.
const Json& emptyObject() {
    static const Json value = Json::object();
    return value;
}

// Every argument reader reports a wrong type or range through here, so the code and wording stay
// uniform: "limit" and "a positive integer" give "limit must be a positive integer." Being
// noreturn lets positiveIntArgument end with this call and no return after it.
[[noreturn]] void failInvalid(std::string_view name, std::string_view expected) {
    throw Automation::Failure("invalid_arguments", std::string(name) + " must be " + std::string(expected) + ".");
}

// The member's value, or nothing when it is absent or null.
const Json* argumentValue(std::string_view name, const Json& arguments) {
    // A value that is no object is read as having no members, so optional readers give nothing and
    // required ones report a missing argument.
    if (!arguments.is_object()) return nullptr;
    const auto it = arguments.find(name);
    // Null counts as absent, so a client that sends `"limit": null` gets the default and not a
    // type error.
    if (it == arguments.end() || it->is_null()) return nullptr;
    // Points into `arguments` and copies nothing, so the result is valid only while that object
    // lives unchanged.
    return &*it;
}

// Builds the JSON Schema fragment for one argument; the typed helpers below differ only in the
// type name they pass.
Json property(std::string_view type, std::string_view description) {
    Json value = Json::object();
    value["type"] = type;
    value["description"] = description;
    return value;
}

Json integerProperty(std::string_view description) {
    Json value = property("integer", description);
    // Tells the client the same lower bound that positiveIntArgument enforces. dispatchTool does
    // not check calls against the schema, so the reader must keep its own test.
    value["minimum"] = 1;
    return value;
}

Json booleanProperty(std::string_view description) { return property("boolean", description); }

// Built on the first call and shared by several tools. Assigning it into a schema copies the
// value, so no tool can change the text of another.
const Json& rootProperty() {
    static const Json value = McpServer::stringProperty(
        "Root id from list_roots (names and paths work too: \"notes\", \"Stackyard\", \"~/Documents/Stackyard\").");
    return value;
}

const Json& projectProperty() {
    static const Json value =
        McpServer::stringProperty("The project: folder name, visible name, ROOT/FOLDER, or an absolute or ~ path.");
    return value;
}

const Json& optionalRootProperty() {
    static const Json value = McpServer::stringProperty("Optional root to look in when the project name is ambiguous.");
    return value;
}

// The members add_root and update_root have in common. The keys must match the names
// rootFieldsArgument looks up, or a documented argument would be ignored without an error.
const Json& rootFieldProperties() {
    static const Json value = [] {
        Json p = Json::object();
        p["name"] = McpServer::stringProperty("Display name, e.g. \"Client Projects\".");
        p["icon"] = McpServer::stringProperty("Icon id from list_icons.");
        p["color"] = McpServer::stringProperty(
            "Color id (teal, orange, amber, olive, green, blue, periwinkle, plum, red, slate).");
        p["template"] =
            McpServer::stringProperty("Default template for new projects, from list_templates, or \"none\".");
        p["git"] = booleanProperty("New projects start a git repo.");
        p["gitignore"] = booleanProperty("New projects get a .gitignore.");
        return p;
    }();
    return value;
}

const Json& sharedReadOnlyAnnotations() {
    static const Json value = McpServer::readOnlyAnnotations();
    return value;
}

// Assembles one table entry. The name must be spelled as in dispatchTool's comparisons: isTool
// answers from this table, so a name without a branch there would count as a tool and still end in
// "unknown_tool".
Json tool(std::string_view name, std::string_view title, std::string_view description, const Json& schema,
          const Json& annotations) {
    Json value = Json::object();
    value["name"] = name;
    value["title"] = title;
    value["description"] = description;
    value["inputSchema"] = schema;
    value["annotations"] = annotations;
    return value;
}

// Builds the whole table once, for toolDefinitions. The order of the push_back calls is the order
// of the resulting array. A new tool needs an entry here and a branch in dispatchTool, with the
// same argument names in both.
Json buildToolDefinitions() {
    // The empty property set for tools that take no arguments.
    const Json none = Json::object();
    const Json& readOnly = sharedReadOnlyAnnotations();
    Json tools = Json::array();

    tools.push_back(tool("list_roots", "List roots",
                         "List Stackyard roots — the top-level folders projects live in — with each root's id (use it "
                         "as `root` elsewhere), path, access, project count, and new-project defaults including an "
                         "example folder name. Also lists individual folders kept outside roots.",
                         McpServer::inputSchema(none, {}), readOnly));

    Json listProjects = Json::object();
    listProjects["root"] = rootProperty();
    listProjects["limit"] = integerProperty("Maximum results (default 50).");
    tools.push_back(tool("list_projects", "List projects",
                         "List project folders. With `root`: that root's folders in its own order (newest first). "
                         "Without: every project Stackyard knows, A–Z. Returns total and truncated.",
                         McpServer::inputSchema(listProjects, {}), readOnly));

    Json search = Json::object();
    search["query"] = McpServer::stringProperty("Name or words to look for.");
    // Written out here because a search does not need a root, while rootProperty's wording accepts
    // names and paths as well.
    search["root"] = McpServer::stringProperty("Optional root id to search within.");
    search["exact"] = booleanProperty("Only folders whose visible name equals the query.");
    search["limit"] = integerProperty("Maximum results (default 25).");
    tools.push_back(tool("search_projects", "Search projects",
                         "Find project folders by name, ranked like the Stackyard launcher (exact, prefix, word "
                         "prefix, token prefixes, contains; then favorites and recency). A leading date in an existing "
                         "folder name is ignored when matching. `exactMatch` says whether a folder's visible name "
                         "equals the query — use it to check whether a folder already exists.",
                         McpServer::inputSchema(search, {"query"}), readOnly));

    Json preview = Json::object();
    preview["name"] =
        McpServer::stringProperty("Project name in plain words, e.g. \"Q4 Planning\" — Stackyard slugifies it.");
    preview["root"] = rootProperty();
    preview["template"] =
        McpServer::stringProperty("Template id from list_templates, or \"none\". Default: the root's.");
    preview["git"] = booleanProperty("Start a git repo. Default: the root's setting.");
    preview["gitignore"] = booleanProperty("Write a .gitignore. Default: the root's setting.");
    tools.push_back(tool("preview_create_project", "Preview a new project",
                         "Dry run of create_project. Changes nothing. Reports the exact folder name and path it would "
                         "use, status `exists` or `would_create`, similar existing folders (same name, different "
                         "spelling or a leading date in the folder name), and the scaffolding that would apply.",
                         McpServer::inputSchema(preview, {"name", "root"}), readOnly));

    // A copy of the preview arguments, so both tools describe the shared ones alike. The preview
    // schema was already copied into `tools`, and the two members added below reach create_project
    // alone.
    Json create = preview;
    create["open"] = booleanProperty("Open the folder afterwards with its primary opener (or `app`).");
    create["app"] = McpServer::stringProperty("Opener id from list_apps to use with `open`.");
    tools.push_back(tool("create_project", "Create a project",
                         "Create a project folder in a root exactly like Stackyard's New Project: the name as a slug "
                         "(never dated), template files, .gitignore and git repo, plus editor colors "
                         "(.vscode/settings.json) only when the root opens projects in VS Code or Cursor. Never "
                         "overwrites — if the folder exists it is reused, the status is `exists` and nothing "
                         "changes; otherwise `created`. Returns the path either way. Set `open` to open it afterwards.",
                         McpServer::inputSchema(create, {"name", "root"}), McpServer::toolAnnotations(true)));

    // Returns a fresh object on every call, because several tools add members of their own to it.
    // A shared object would carry, say, `new_name` over into the schema of init_git.
    auto projectProperties = [] {
        Json p = Json::object();
        p["project"] = projectProperty();
        p["root"] = optionalRootProperty();
        return p;
    };

    Json open = projectProperties();
    open["app"] = McpServer::stringProperty("Opener id, alias, or title from list_apps (e.g. finder, vscode).");
    open["key"] = McpServer::stringProperty(
        "Open key instead of an app: return, cmd, opt, ctrl, shift, or combos like cmd+shift.");
    // The one tool that passes false to toolAnnotations. By its own description an open is also
    // recorded in Recent, so a repeated call is not declared to be without further effect.
    tools.push_back(tool("open_project", "Open a project",
                         "Open a project folder the way the person set it up: its primary opener (the Return key), "
                         "another open key, or a named app. Recorded in Stackyard's Recent. Starts Stackyard in the "
                         "background if needed.",
                         McpServer::inputSchema(open, {"project"}), McpServer::toolAnnotations(false)));

    tools.push_back(tool("reveal_project", "Show in File Manager", "Show a project folder in the file manager.",
                         McpServer::inputSchema(projectProperties(), {"project"}), McpServer::toolAnnotations(true)));

    Json rename = projectProperties();
    rename["new_name"] = McpServer::stringProperty("The complete new folder name.");
    tools.push_back(tool("rename_project", "Rename a project folder",
                         "Rename a project folder on disk to exactly `new_name`. Stackyard's Recent entry and icon "
                         "follow it. Fails rather than replace an existing folder.",
                         McpServer::inputSchema(rename, {"project", "new_name"}), McpServer::toolAnnotations(true)));

    tools.push_back(tool("init_git", "Start a git repo",
                         "Start an empty git repository in an existing project folder. `exists` if it already is one.",
                         McpServer::inputSchema(projectProperties(), {"project"}), McpServer::toolAnnotations(true)));

    Json icon = projectProperties();
    icon["icon"] = McpServer::stringProperty("Icon id from list_icons.");
    icon["color"] =
        McpServer::stringProperty("Color id (teal, orange, amber, olive, green, blue, periwinkle, plum, red, slate).");
    icon["clear"] = booleanProperty("Remove the icon and color.");
    tools.push_back(tool("set_project_icon", "Set a project's icon",
                         "Give a project an icon (which makes it a Favorite in Stackyard) and/or color, or clear both.",
                         McpServer::inputSchema(icon, {"project"}), McpServer::toolAnnotations(true)));

    // Copies the shared static, so `path` and `id` below do not show up in the update_root schema.
    Json addRoot = rootFieldProperties();
    addRoot["path"] =
        McpServer::stringProperty("Absolute or ~ path of the folder (created if its parent is accessible).");
    addRoot["id"] = McpServer::stringProperty("Stable id (default: the name, slugified).");
    tools.push_back(tool("add_root", "Add a root",
                         "Add a folder as a root whose subfolders are projects. If Stackyard doesn't already have "
                         "access, it shows the person a Grant Access panel and waits for them.",
                         McpServer::inputSchema(addRoot, {"path"}), McpServer::toolAnnotations(true)));

    // Starts again from the shared fields and adds only the root to change; `path` is left out, as
    // the description says it can't change here.
    Json updateRoot = rootFieldProperties();
    updateRoot["root"] = rootProperty();
    tools.push_back(tool("update_root", "Update a root",
                         "Change a root's name, icon, color, or new-project defaults. Its path can't change here.",
                         McpServer::inputSchema(updateRoot, {"root"}), McpServer::toolAnnotations(true)));

    Json addFolder = Json::object();
    addFolder["path"] = McpServer::stringProperty("Absolute or ~ path of the folder.");
    tools.push_back(tool("add_folder", "Add an individual folder",
                         "Keep one folder as a project without making its parent a root (e.g. ~/Documents/Reference). "
                         "If Stackyard doesn't already have access, it shows the person a Grant Access panel and "
                         "waits.",
                         McpServer::inputSchema(addFolder, {"path"}), McpServer::toolAnnotations(true)));

    tools.push_back(tool("list_templates", "List templates",
                         "Project templates (folders whose contents are copied into new projects) and which roots use "
                         "each by default.",
                         McpServer::inputSchema(none, {}), readOnly));

    tools.push_back(tool("list_apps", "List openers",
                         "Apps Stackyard opens projects with, their ids/aliases, and the open keys bound to each.",
                         McpServer::inputSchema(none, {}), readOnly));

    Json icons = Json::object();
    icons["query"] = McpServer::stringProperty("Keyword such as rocket, video, book.");
    tools.push_back(tool("list_icons", "List icons",
                         "Icon ids for set_project_icon / roots, optionally filtered by keyword, plus the color ids.",
                         McpServer::inputSchema(icons, {}), readOnly));

    tools.push_back(tool("get_status", "Stackyard status",
                         "Version, where Stackyard's data lives, whether it's sandboxed and running, and counts.",
                         McpServer::inputSchema(none, {}), readOnly));
    return tools;
}

}  // namespace

// ---- Schema builders

Json McpServer::inputSchema(const Json& properties, const std::vector<std::string>& required) {
    // Produces the object form of JSON Schema. For no properties and no required names the result
    // is {"type":"object","properties":{}}.
    Json schema = Json::object();
    schema["type"] = "object";
    // Anything that is not an object, such as a null Json, becomes an empty object, so
    // `properties` always has the type a schema needs.
    schema["properties"] = properties.is_object() ? properties : Json::object();
    // The member is left out when nothing is required, not written as an empty array.
    if (!required.empty()) schema["required"] = required;
    return schema;
}

// Annotations for tools that change something. The false values are written out because MCP reads
// a missing destructiveHint or openWorldHint as true. `idempotent` says whether a repeat with the
// same arguments has no further effect.
Json McpServer::toolAnnotations(bool idempotent) {
    Json value = Json::object();
    value["readOnlyHint"] = false;
    value["destructiveHint"] = false;
    value["idempotentHint"] = idempotent;
    value["openWorldHint"] = false;
    return value;
}

// Leaves out the destructive and idempotent hints, which MCP gives a meaning only when
// readOnlyHint is false.
Json McpServer::readOnlyAnnotations() {
    Json value = Json::object();
    value["readOnlyHint"] = true;
    value["openWorldHint"] = false;
    return value;
}

Json McpServer::stringProperty(std::string_view description) { return property("string", description); }

// The table is built on the first call and kept until the process ends, so callers may hold the
// reference. The language makes that first initialization thread-safe.
const Json& McpServer::toolDefinitions() {
    static const Json tools = buildToolDefinitions();
    return tools;
}

// Searches the same table that describes the tools. The const lookup of "name" needs the member to
// exist and get_ref needs it to be a string; tool() sees to both for each entry.
bool McpServer::isTool(std::string_view name) {
    const Json& tools = toolDefinitions();
    return std::any_of(tools.begin(), tools.end(),
                       [&](const Json& tool) { return tool["name"].get_ref<const std::string&>() == name; });
}

// ---- Argument readers

std::optional<std::string> McpServer::optionalStringArgument(std::string_view name, const Json& arguments) {
    const Json* value = argumentValue(name, arguments);
    if (!value) return std::nullopt;
    // A wrong type is an error and not treated as absent: `"root": 5` fails with "root must be a
    // string." and does not quietly fall back to a default.
    if (!value->is_string()) failInvalid(name, "a string");
    const auto& text = value->get_ref<const std::string&>();
    // An empty string counts as not given, so `"root": ""` lists projects as if no root had been
    // named. Blanks are not trimmed: " " is passed on as it is.
    if (text.empty()) return std::nullopt;
    return text;
}

// Adds only the missing case to optionalStringArgument. Absent, null and empty all end in "is
// required.", while a wrong type has already thrown "must be a string." there.
std::string McpServer::requiredStringArgument(std::string_view name, const Json& arguments) {
    auto text = optionalStringArgument(name, arguments);
    if (!text) throw Automation::Failure("invalid_arguments", std::string(name) + " is required.");
    // *text is an lvalue, so without the move the string would be copied out of the optional.
    return std::move(*text);
}

// Gives nothing when absent, the number when it lies from 1 to the largest int64, and throws
// otherwise. JSON numbers arrive as signed, unsigned or floating, and each form needs its own
// range test before it is converted.
std::optional<std::int64_t> McpServer::positiveIntArgument(std::string_view name, const Json& arguments) {
    const Json* value = argumentValue(name, arguments);
    if (!value) return std::nullopt;
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    // is_number_integer is also true for unsigned values, hence the second test. The parser stores
    // integers without a minus sign as unsigned: a parsed 50 takes the next branch, while -3 comes
    // here and is refused.
    if (value->is_number_integer() && !value->is_number_unsigned()) {
        const auto number = value->get<std::int64_t>();
        if (number >= 1) return number;
    } else if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        // Compared as unsigned before the cast. A value of 2^63 or more would otherwise turn into
        // a negative limit.
        if (number >= 1 && number <= static_cast<std::uint64_t>(largest)) return static_cast<std::int64_t>(number);
    } else if (value->is_number_float()) {
        // The whole part, when it is at least 1 and below 2^63 (the first double past the range).
        const double whole = std::trunc(value->get<double>());
        // 2.9 gives 2, while 0.5 is cut to 0 and refused. NaN fails both comparisons. The upper
        // test must come before the cast, because converting a double outside the int64 range is
        // undefined behaviour.
        if (whole >= 1 && whole < 9223372036854775808.0) return static_cast<std::int64_t>(whole);
    }
    // Reached by values that are no number as well as by numbers that failed their range test
    // above.
    failInvalid(name, "a positive integer");
}

// The optional keeps "not given" apart from false. For `git` the tool descriptions depend on this:
// absent means the root's setting, false means no repo.
std::optional<bool> McpServer::boolArgument(std::string_view name, const Json& arguments) {
    const Json* value = argumentValue(name, arguments);
    if (!value) return std::nullopt;
    // No conversion takes place: 1 and "true" are refused.
    if (!value->is_boolean()) failInvalid(name, "true or false");
    return value->get<bool>();
}

// Reads the fields shared by add_root and update_root. The retired arguments are refused before
// anything is read, so a caller that still sends them learns of it and the root is left untouched.
Automation::RootFields McpServer::rootFieldsArgument(const Json& arguments) {
    // Tests for presence and not for a value, so even `"date_prefix": null` is refused, unlike the
    // null handling of the readers.
    if (arguments.is_object() && arguments.contains("date_prefix"))
        throw Automation::Failure("unsupported_argument",
                                  "date_prefix was removed: new project folders are never dated.");
    if (arguments.is_object() && arguments.contains("reuse_existing"))
        throw Automation::Failure("unsupported_argument",
                                  "reuse_existing was removed: a name that already exists always reuses that folder.");
    // Arguments that were not sent stay without a value and are handed to the service that way,
    // which matters for update_root, where a call may name a single field.
    Automation::RootFields fields;
    fields.name = optionalStringArgument("name", arguments);
    fields.id = optionalStringArgument("id", arguments);
    fields.icon = optionalStringArgument("icon", arguments);
    fields.color = optionalStringArgument("color", arguments);
    fields.git = boolArgument("git", arguments);
    fields.gitignore = boolArgument("gitignore", arguments);
    // The argument is called `template`, which C++ reserves as a keyword, hence the other field
    // name. "none" is passed through as plain text.
    fields.templateID = optionalStringArgument("template", arguments);
    return fields;
}

// ---- Dispatch

Json McpServer::dispatchTool(const std::string& name, const Json& arguments) {
    // Missing or malformed arguments become an empty object. Tools without required arguments then
    // still run, and the others report which argument is required.
    const Json& args = arguments.is_object() ? arguments : emptyObject();

    // The name is compared exactly, case included. Each branch reads its arguments before it calls
    // the service, so an argument error is thrown before the operation starts.
    if (name == "list_roots") return service_.listRoots().toJson();
    if (name == "list_projects") {
        const auto root = optionalStringArgument("root", args);
        const auto limit = positiveIntArgument("limit", args);
        // Without a limit the call asks for 50 projects; an absent root is passed on without a
        // value.
        return service_.listProjects(root, limit.value_or(kListLimit)).toJson();
    }
    if (name == "search_projects") {
        // The order of the reads decides which error a call with several mistakes reports: a
        // missing query comes before a bad limit.
        const auto query = requiredStringArgument("query", args);
        const auto root = optionalStringArgument("root", args);
        const auto exact = boolArgument("exact", args);
        const auto limit = positiveIntArgument("limit", args);
        return service_.searchProjects(query, root, exact.value_or(false), limit.value_or(kSearchLimit)).toJson();
    }
    // Preview and creation share one request, so the dry run goes through the same arguments and
    // the same createProject call as the real one.
    if (name == "preview_create_project" || name == "create_project") {
        const bool dryRun = name == "preview_create_project";
        // Read for the preview as well, so a wrongly typed `open` fails there too, although its
        // value is dropped below.
        const auto open = boolArgument("open", args);
        AutomationService::CreateRequest request;
        request.name = requiredStringArgument("name", args);
        request.root = requiredStringArgument("root", args);
        request.templateID = optionalStringArgument("template", args);
        // Not replaced by false when absent: createProject must see the difference to apply the
        // root's setting that the schema text promises.
        request.git = boolArgument("git", args);
        request.gitignore = boolArgument("gitignore", args);
        request.app = optionalStringArgument("app", args);
        request.dryRun = dryRun;
        // A preview with `"open": true` still yields false, so the dry run never asks for the
        // folder to be opened.
        request.open = !dryRun && open.value_or(false);
        return service_.createProject(request).toJson();
    }
    if (name == "open_project") {
        const auto project = requiredStringArgument("project", args);
        const auto root = optionalStringArgument("root", args);
        const auto app = optionalStringArgument("app", args);
        const auto key = optionalStringArgument("key", args);
        // `app` and `key` are passed on together; this function does not decide between them when
        // both are given.
        return service_.openProject(project, root, app, key).toJson();
    }
    if (name == "reveal_project") {
        const auto project = requiredStringArgument("project", args);
        const auto root = optionalStringArgument("root", args);
        return service_.revealProject(project, root).toJson();
    }
    if (name == "rename_project") {
        const auto project = requiredStringArgument("project", args);
        const auto root = optionalStringArgument("root", args);
        const auto newName = requiredStringArgument("new_name", args);
        return service_.renameProject(project, root, newName).toJson();
    }
    if (name == "init_git") {
        const auto project = requiredStringArgument("project", args);
        const auto root = optionalStringArgument("root", args);
        return service_.initializeGit(project, root).toJson();
    }
    if (name == "set_project_icon") {
        const auto project = requiredStringArgument("project", args);
        const auto root = optionalStringArgument("root", args);
        const auto icon = optionalStringArgument("icon", args);
        const auto color = optionalStringArgument("color", args);
        const auto clear = boolArgument("clear", args);
        // Only `clear` gets a default here. Icon and color stay optional, so the service can tell
        // which of them the call named.
        return service_.setProjectIcon(project, root, icon, color, clear.value_or(false)).toJson();
    }
    if (name == "add_root") {
        const auto path = requiredStringArgument("path", args);
        // Runs after the path check and may throw for a retired argument, in both cases before
        // addRoot is called.
        const auto fields = rootFieldsArgument(args);
        return service_.addRoot(path, fields).toJson();
    }
    if (name == "update_root") {
        const auto root = requiredStringArgument("root", args);
        const auto fields = rootFieldsArgument(args);
        return service_.editRoot(root, fields).toJson();
    }
    if (name == "add_folder") return service_.addFolder(requiredStringArgument("path", args)).toJson();
    if (name == "list_templates") return service_.listTemplates().toJson();
    if (name == "list_apps") return service_.listApps().toJson();
    // Called on the class and not on service_, since listing the icons needs no service instance.
    if (name == "list_icons") return AutomationService::listIcons(optionalStringArgument("query", args)).toJson();
    if (name == "get_status") return service_.status().toJson();
    // Reached when no comparison matched. A caller can ask isTool first to tell an unknown name
    // from a failure inside a tool.
    throw Automation::Failure("unknown_tool", "Unknown tool " + name + ".");
}

}  // namespace stackyard
