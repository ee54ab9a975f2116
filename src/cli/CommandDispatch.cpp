/*
 * Each command word is matched to one operation of the automation service, and the report that
 * comes back is wrapped for printing. dispatchCommand reads the inputs many commands share (limit,
 * root, positionals joined into one text) and then walks a chain of comparisons; roots, folders
 * and create go on to helpers of their own. Where a branch checks its words, it does so before
 * calling the operation, so a misuse throws UsageError while nothing has been changed. Reports
 * leave through outputOf or a sibling that picks JSON or text. Nothing is kept between calls.
 */
#include "cli/CommandDispatch.hpp"

#include <algorithm>

#include "cli/OutputText.hpp"

namespace stackyard::CommandLineInterface {

namespace {

// Empty words alone join to nothing, so `search "" ""` is a usage error like `search ""`
// rather than a search for a blank.
std::string joinedPositionals(const std::vector<std::string>& positionals) {
    // all_of also holds for an empty list, so no positionals and only empty ones both give "". One
    // non-empty word is enough to keep them all: {"my", "app"} becomes "my app", which lets a name
    // with a space go unquoted.
    if (std::all_of(positionals.begin(), positionals.end(), [](const std::string& p) { return p.empty(); })) return "";
    std::string out;
    for (size_t i = 0; i < positionals.size(); ++i) {
        if (i) out += ' ';
        out += positionals[i];
    }
    return out;
}

// Only the form that is printed is built: the report's JSON with --json, else its text.
template <typename Report, typename Text>
CommandOutput outputOf(const ParsedCommand& c, const Report& report, Text text) {
    // The report type needs a toJson(); `text` can be any callable that takes the report, and it
    // is not called with --json.
    if (c.flag("json")) return {report.toJson(), {}};
    return {Json(), text(report)};
}

// With --json the listing goes into jsonText and `value` stays a default Json, so whoever prints
// the output has to look at jsonText first.
CommandOutput projectsOutput(const ParsedCommand& c, const Automation::ProjectsReport& report) {
    if (c.flag("json")) return {Json(), {}, report.writeJson(JsonStyle::report())};
    return {Json(), projectsText(report)};
}

CommandOutput actionOutput(const ParsedCommand& c, const Automation::ActionReport& report) {
    return outputOf(c, report, actionReportText);
}

// The message is shown as given, so callers write "usage: " themselves, unlike with
// requirePositionalCount, which adds it.
void requireText(const std::string& text, const std::string& message) {
    if (text.empty()) throw UsageError(message);
}

// Starting from an array keeps the result an array when there are no folders.
Json foldersJson(const std::vector<Automation::Folder>& folders) {
    Json out = Json::array();
    for (const auto& folder : folders) out.push_back(folder.toJson());
    return out;
}

CommandOutput rootsCommand(const ParsedCommand& c, AutomationService& service) {
    const auto& p = c.positionals;
    // A bare `roots` lists. Past this branch p has at least one word, which the p[0] reads below
    // rely on.
    if (p.empty() || p[0] == "list") {
        const auto report = service.listRoots();
        return outputOf(c, report, [](const auto& r) { return rootsText(r.roots, r.folders); });
    }
    if (p[0] == "add") {
        // The count includes the word "add" itself, so 2 means one PATH. An unquoted path with a
        // space makes 3 words and is refused instead of being joined.
        requirePositionalCount(2, 2, "stackyard roots add PATH [--name N] [--id ID] [root options]", p);
        return actionOutput(c, service.addRoot(p[1], rootFieldsFromOptions(c)));
    }
    if (p[0] == "edit") {
        requirePositionalCount(2, 2, "stackyard roots edit ROOT [--name N] [--icon I] [--color C] [root options]", p);
        return actionOutput(c, service.editRoot(p[1], rootFieldsFromOptions(c)));
    }
    if (p[0] == "remove" || p[0] == "rm") {
        requirePositionalCount(2, 2, "stackyard roots remove ROOT   (you confirm in Stackyard)", p);
        return actionOutput(c, service.removeRoot(p[1]));
    }
    throw UsageError("roots has no \"" + p[0] + "\" — use list, add, edit, or remove");
}

CommandOutput foldersCommand(const ParsedCommand& c, AutomationService& service) {
    const auto& p = c.positionals;
    if (p.empty() || p[0] == "list") {
        const auto report = service.listRoots();
        // The JSON here is the bare array of folders, not the whole listRoots report, which is why
        // outputOf isn't used.
        if (c.flag("json")) return {foldersJson(report.folders), {}};
        return {Json(), foldersText(report.folders, true)};
    }
    if (p[0] == "add") {
        requirePositionalCount(2, 2, "stackyard folders add PATH", p);
        return actionOutput(c, service.addFolder(p[1]));
    }
    if (p[0] == "remove" || p[0] == "rm") {
        requirePositionalCount(2, 2, "stackyard folders remove FOLDER   (you confirm in Stackyard)", p);
        return actionOutput(c, service.removeFolder(p[1]));
    }
    throw UsageError("folders has no \"" + p[0] + "\" — use list, add, or remove");
}

// `name` is the joined positionals, so `create my app` asks for one project called "my app".
CommandOutput createCommand(const ParsedCommand& c, AutomationService& service, const std::string& name) {
    requireText(name, "usage: stackyard create NAME --root ROOT");
    const auto root = c.option("root");
    if (!root) {
        // Stays unset when the roots can't be listed, but becomes an empty list when the listing
        // works and holds no roots.
        std::optional<std::vector<std::string>> choices;
        try {
            std::vector<std::string> lines;
            for (const auto& r : service.listRoots().roots)
                lines.push_back(r.id + " — " + r.name + " (" + r.path + ")");
            // Assigned only after the loop is through, so a failure on the way leaves no choices.
            choices = std::move(lines);
        } catch (const std::exception&) {
            // Without a readable configuration there is nothing to suggest.
        }
        // A Failure and not a UsageError, because it carries a code and the choices along with the
        // message.
        throw Automation::Failure("missing_root", "Say which root: --root ROOT (see `stackyard roots`).", choices);
    }
    // Naming an app is enough to ask for opening: --with sets `open` even without --open. git and
    // gitignore stay unset unless given, so --no-git (false) remains distinct from saying nothing.
    const auto report = service.createProject({
        .name = name,
        .root = *root,
        .templateID = c.option("template"),
        .git = c.optionalFlag("git"),
        .gitignore = c.optionalFlag("gitignore"),
        .dryRun = c.flag("dry-run"),
        .open = c.flag("open") || c.option("with").has_value(),
        .app = c.option("with"),
    });
    return outputOf(c, report, createText);
}

}  // namespace

// Both bounds are inclusive, and subcommand words such as "add" count as positionals.
void requirePositionalCount(size_t minimum, size_t maximum, const std::string& usageLine,
                            const std::vector<std::string>& positionals) {
    if (positionals.size() < minimum || positionals.size() > maximum) throw UsageError("usage: " + usageLine);
}

// Shared by adding and editing a root. A field whose option was not given stays empty, so the
// service can tell it from one that was set, even to false.
Automation::RootFields rootFieldsFromOptions(const ParsedCommand& c) {
    return {
        .name = c.option("name"),
        .id = c.option("id"),
        .icon = c.option("icon"),
        .color = c.option("color"),
        .git = c.optionalFlag("git"),
        .gitignore = c.optionalFlag("gitignore"),
        .templateID = c.option("template"),
    };
}

CommandOutput dispatchCommand(const ParsedCommand& c, AutomationService& service) {
    // parseCommandLine has already refused a malformed limit, so nothing here means that --limit
    // was not given. A ParsedCommand built another way with a bad limit would run without one.
    const std::optional<std::int64_t> limit = c.option("limit") ? parseLimit(*c.option("limit")) : std::nullopt;
    const std::string text = joinedPositionals(c.positionals);
    const auto root = c.option("root");
    const auto& p = c.positionals;
    const std::string& command = c.command;

    if (command == "roots") return rootsCommand(c, service);
    if (command == "folders") return foldersCommand(c, service);
    if (command == "projects") {
        requirePositionalCount(0, 1, "stackyard projects [ROOT] [--limit N]", p);
        // A root given as a word wins over --root.
        return projectsOutput(c, service.listProjects(p.empty() ? root : std::optional<std::string>(p[0]), limit));
    }
    if (command == "search") {
        requireText(text, "usage: stackyard search QUERY [--root R] [--exact]");
        return projectsOutput(c, service.searchProjects(text, root, c.flag("exact"), limit));
    }
    if (command == "create") return createCommand(c, service, text);
    if (command == "open") {
        requireText(text, "usage: stackyard open PROJECT [--with APP | --key KEY]");
        return actionOutput(c, service.openProject(text, root, c.option("with"), c.option("key")));
    }
    if (command == "reveal") {
        requireText(text, "usage: stackyard reveal PROJECT");
        return actionOutput(c, service.revealProject(text, root));
    }
    if (command == "rename") {
        // Two names are expected here, so the words can't be joined as for open or reveal; p[0]
        // and p[1] are read separately and spaces need quotes.
        requirePositionalCount(2, 2, "stackyard rename PROJECT NEW_FOLDER_NAME   (quote names with spaces)", p);
        return actionOutput(c, service.renameProject(p[0], root, p[1]));
    }
    if (command == "git-init") {
        requireText(text, "usage: stackyard git-init PROJECT");
        return actionOutput(c, service.initializeGit(text, root));
    }
    if (command == "icon") {
        requirePositionalCount(1, 2, "stackyard icon PROJECT [ICON] [--color C] [--clear]", p);
        // A second word wins over --icon; with one word the option is used, and it may be absent
        // too.
        const auto icon = p.size() == 2 ? std::optional<std::string>(p[1]) : c.option("icon");
        return actionOutput(c, service.setProjectIcon(p[0], root, icon, c.option("color"), c.flag("clear")));
    }
    if (command == "icons") {
        // An empty text becomes no query at all, and listIcons is static, so the service object is
        // not used.
        const auto report =
            AutomationService::listIcons(text.empty() ? std::nullopt : std::optional<std::string>(text));
        return outputOf(c, report, iconsText);
    }
    if (command == "apps") {
        const auto report = service.listApps();
        return outputOf(c, report, appsText);
    }
    if (command == "templates") {
        const auto report = service.listTemplates();
        return outputOf(c, report, [](const auto& r) { return templatesText(r.directory, r.templates); });
    }
    if (command == "status") {
        const auto report = service.status();
        return outputOf(c, report, statusText);
    }
    // "help" and "mcp" are canonical commands in the parser but have no branch above, so a caller
    // has to handle them before dispatching or they end here.
    throw UsageError("unknown command \"" + command + "\"");
}

}  // namespace stackyard::CommandLineInterface
