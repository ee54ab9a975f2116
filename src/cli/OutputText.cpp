/*
 * Turns automation reports into the text a terminal shows, and reports and failures into JSON.
 * Most builders collect table rows or single lines and pass them through tableText and lines.
 * tableText escapes every cell itself, so builders hand it raw text, and call shown for outside
 * text they place in lines beside a table. The functions keep no state and print nothing. They
 * append no final line feed, which suits writeOutput, as that adds one.
 */
#include "cli/OutputText.hpp"

#include <algorithm>

#include "core/KeyCombo.hpp"
#include "core/LinuxWords.hpp"
#include "core/Paths.hpp"
#include "core/Unicode.hpp"

namespace stackyard::CommandLineInterface {

namespace {

// An empty list gives an empty string, and a single part comes back without a separator.
std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

// An empty part becomes a blank line: {"a", "", "b"} gives "a", a blank line and "b". The builders
// below use this to set tables apart from their closing lines.
std::string lines(const std::vector<std::string>& parts) { return joined(parts, "\n"); }

// Texts from folder names, paths and what a person typed go to a terminal: control characters
// (an escape sequence could recolour it, a line break split a table row) and bytes that are
// no UTF-8 are shown as visible escapes.
std::string shown(std::string_view text) { return unicode::visibleText(text); }

std::string quoted(const std::string& text) { return "\"" + shown(text) + "\""; }

// Counts characters and not bytes, so a multi-byte character is never cut in half: the first 2 of
// "héllo" are "hé", which is three bytes.
std::string firstCharacters(const std::string& text, size_t count) {
    std::string out;
    size_t taken = 0;
    for (std::string_view c : unicode::characters(text)) {
        // The test comes before the append, so a count of 0 gives an empty string, and a text
        // shorter than the count comes back whole.
        if (taken++ == count) break;
        out += c;
    }
    return out;
}

}  // namespace

// Works in two passes: the first escapes and measures every cell, the second pads, since a
// column's width is known only after the last row. Rows may differ in length.
std::string tableText(const std::vector<Row>& rows) {
    size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    // Covers no rows as well as only empty rows. It must come before `columns - 1` below, which
    // would wrap around to a huge size for 0.
    if (columns == 0) return "";
    std::vector<std::vector<size_t>> lengths;
    std::vector<Row> cells;
    // The last column has no width, because nothing follows it that would need aligning.
    std::vector<size_t> widths(columns - 1, 0);
    for (const auto& row : rows) {
        Row visible;
        std::vector<size_t> rowLengths;
        for (size_t i = 0; i < row.size(); ++i) {
            // Escaped before it is measured: an escape is longer than the character it replaces,
            // and the padding must fit what is printed.
            visible.push_back(shown(row[i]));
            rowLengths.push_back(unicode::characterCount(visible.back()));
            if (i + 1 < columns) widths[i] = std::max(widths[i], rowLengths.back());
        }
        cells.push_back(std::move(visible));
        lengths.push_back(std::move(rowLengths));
    }
    std::vector<std::string> out;
    for (size_t r = 0; r < cells.size(); ++r) {
        std::string line;
        const auto& row = cells[r];
        for (size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            // A cell of 3 characters in a column 6 wide gets 6 + 2 - 3 = 5 spaces. The width is at
            // least the cell's length, so the subtraction can't wrap. The last cell of each row
            // gets none, which avoids trailing blanks.
            if (i + 1 < row.size()) line.append(widths[i] + 2 - lengths[r][i], ' ');
        }
        out.push_back(std::move(line));
    }
    return lines(out);
}

// Gives, for example, "client-site · no template · git". The text is still unescaped; rootLineText
// and tableText take care of that.
std::string newProjectDefaultsText(const Automation::NewProjectDefaults& defaults) {
    std::vector<std::string> parts{defaults.example};
    parts.push_back(defaults.templateID ? "template " + *defaults.templateID : "no template");
    if (defaults.git) parts.push_back("git");
    if (defaults.gitignore) parts.push_back(".gitignore");
    return joined(parts, " · ");
}

std::string rootLineText(const Automation::Root& root) {
    return shown(root.id + "  " + root.path + "  new projects: " + newProjectDefaultsText(root.newProject));
}

std::string actionReportText(const Automation::ActionReport& report) {
    if (!report.root) return shown(report.message);
    // The parts are escaped separately and the line break is added afterwards, because shown would
    // turn the break itself into a visible escape.
    return shown(report.message) + "\n  " + rootLineText(*report.root);
}

std::string foldersText(const std::vector<Automation::Folder>& folders, bool withHeader) {
    if (folders.empty()) return "No individual folders — add one with `stackyard folders add PATH`.";
    std::vector<Row> rows;
    if (withHeader) rows.push_back({"FOLDER", "STATUS"});
    for (const auto& folder : folders) rows.push_back({folder.path, folder.accessible ? "ok" : "unreachable"});
    return tableText(rows);
}

std::string rootsText(const std::vector<Automation::Root>& roots, const std::vector<Automation::Folder>& folders) {
    std::vector<std::string> parts;
    if (roots.empty()) {
        parts.push_back("No roots yet — add one with `stackyard roots add PATH`.");
    } else {
        std::vector<Row> rows{{"ROOT", "NAME", "PATH", "PROJECTS", "NEW PROJECTS LOOK LIKE"}};
        for (const auto& root : roots) {
            // A root that can't be reached says so instead of showing a count. A reachable one
            // without a count shows 0.
            const std::string count = root.accessible ? std::to_string(root.projectCount.value_or(0)) : "no access";
            rows.push_back({root.id, root.name, root.path, count, newProjectDefaultsText(root.newProject)});
        }
        parts.push_back(tableText(rows));
    }
    // Checked here so that foldersText's "No individual folders" line does not appear below the
    // roots.
    if (!folders.empty()) {
        parts.push_back("");
        parts.push_back(foldersText(folders, true));
    }
    if (!roots.empty()) {
        parts.push_back("");
        parts.push_back("Create with: stackyard create \"Name\" --root ROOT");
    }
    return lines(parts);
}

std::string noMatchText(const std::string& query, const Automation::ProjectsReport& report) {
    return "No folders match " + quoted(query) + (report.root ? " in " + shown(*report.root) : "") + ".";
}

std::string projectsText(const Automation::ProjectsReport& report) {
    // A report that carries a query is a search. This switches the last column and the wording for
    // an empty result.
    const bool search = report.query.has_value();
    std::vector<std::string> parts;
    if (!report.projects.empty()) {
        std::vector<Row> rows{{"NAME", "ROOT", "PATH", search ? "MATCH" : "UPDATED"}};
        for (const auto& project : report.projects) {
            // The star is part of the name cell, so it counts towards the column's width.
            const std::string name = project.name + (project.favorite.value_or(false) ? " ★" : "");
            const std::string last =
                search ? project.match.value_or("") : firstCharacters(project.modified.value_or(""), 10);
            // A project without a root is one of the individually added folders, shown as
            // "folder".
            rows.push_back({name, project.root.value_or("folder"), project.path, last});
        }
        parts.push_back(tableText(rows));
        parts.push_back("");
        // Follows the total and not the number of rows shown, so a cut list can read "Showing 1 of
        // 3 projects".
        const std::string noun = report.total == 1 ? "project" : "projects";
        if (report.truncated) {
            parts.push_back("Showing " + std::to_string(report.projects.size()) + " of " +
                            std::to_string(report.total) + " " + noun + " (--limit).");
        } else {
            parts.push_back(std::to_string(report.total) + " " + noun + ".");
        }
    } else if (search) {
        parts.push_back(noMatchText(*report.query, report));
    } else {
        parts.push_back("No project folders" + (report.root ? " in " + shown(*report.root) : "") + ".");
    }
    // Can follow a table of looser matches as well as the line that says nothing matched.
    if (search && report.exactMatch == false)
        parts.push_back("No folder is named exactly " + quoted(*report.query) + ".");
    if (report.warnings)
        for (const auto& warning : *report.warnings) parts.push_back("warning: " + shown(warning));
    return lines(parts);
}

std::string createText(const Automation::CreateReport& report) {
    using Status = Automation::CreateReport::Status;
    std::vector<Row> rows;
    switch (report.status) {
        case Status::created: rows.push_back({"created", report.path}); break;
        case Status::exists: rows.push_back({"exists", report.path + "  (nothing changed)"}); break;
        case Status::wouldCreate: rows.push_back({"would create", report.path}); break;
    }
    if (report.scaffold) {
        std::vector<std::string> parts{report.scaffold->templateID ? "template " + *report.scaffold->templateID
                                                                   : "no template"};
        if (report.scaffold->git) parts.push_back("git");
        if (report.scaffold->gitignore) parts.push_back(".gitignore");
        // The empty first cell puts the scaffolding under the path in the second column.
        rows.push_back({"", joined(parts, " · ")});
    }
    for (const auto& similar : report.similar) rows.push_back({"similar", similar.path});
    for (const auto& warning : report.warnings) rows.push_back({"warning", warning});
    if (report.opened) rows.push_back({"opened", report.opened->message});
    return tableText(rows);
}

std::string iconsText(const Automation::IconsReport& report) {
    std::vector<std::string> out;
    out.push_back(report.query ? std::to_string(report.total) + " icons match " + quoted(*report.query) + ":"
                               : std::to_string(report.total) + " icons:");
    std::string line;
    size_t lineLength = 0;
    for (const auto& id : report.icons) {
        const size_t length = unicode::characterCount(id);
        // The 2 stands for the separator, so a filled line has at most 78 characters: 70 plus an
        // id of 6 makes 78 and fits, an id of 7 makes 79 and starts a new line. A longer id gets a
        // line of its own, unbroken.
        if (!line.empty() && lineLength + length + 2 < 79) {
            line += "  " + id;
            lineLength += length + 2;
        } else if (line.empty()) {
            line = id;
            lineLength = length;
        } else {
            out.push_back(line);
            line = id;
            lineLength = length;
        }
    }
    // The loop stores a line only when the next id doesn't fit, so the last one is still pending
    // here.
    if (!line.empty()) out.push_back(line);
    out.push_back("");
    out.push_back("colors: " + joined(report.colors, "  "));
    return lines(out);
}

std::string appsText(const Automation::AppsReport& report) {
    std::vector<Row> rows{{"APP", "TITLE", "KEYS", "LAUNCH"}};
    for (const auto& app : report.apps) {
        // The keys as a person reads them ("Ctrl+↵"); --json keeps the stored "cmd+return".
        std::vector<std::string> keys;
        for (const std::string& key : app.keys) {
            const auto combo = KeyCombo::fromOpenKey(key);
            // A key that can't be parsed is shown as stored and not dropped.
            keys.push_back(combo ? combo->symbols() : shown(key));
        }
        rows.push_back({app.id, LinuxWords::openerTitle(app.id, app.title), joined(keys, ", "), app.launch});
    }
    return lines({tableText(rows), "", "Open with: stackyard open PROJECT [--with APP | --key cmd]"});
}

std::string templatesText(const std::string& directory, const std::vector<Automation::Template>& templates) {
    // Escaped here because the folder appears in lines outside the table.
    const std::string folder = shown(abbreviatingTilde(directory));
    if (templates.empty()) return "No templates in " + folder + ".";
    std::vector<Row> rows{{"TEMPLATE", "ITEMS", "DEFAULT FOR"}};
    for (const auto& t : templates) rows.push_back({t.id, std::to_string(t.itemCount), joined(t.usedBy, ", ")});
    return lines({tableText(rows), "", "Templates folder: " + folder});
}

std::string statusText(const Automation::StatusReport& report) {
    // The command line and the app share one data folder here, so the store line only says
    // when a sandbox (Flatpak) keeps its own.
    const auto count = [](std::int64_t n, const std::string& one, const std::string& many) {
        // Only exactly 1 takes the singular: 0 gives "0 roots".
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    // Without a configuration the counts would say nothing, so the row tells how to set one up
    // instead.
    const std::string config =
        report.configFound
            ? count(report.roots, "root", "roots") + " · " + count(report.folders, "folder", "folders") + " · " +
                  count(report.templates, "template", "templates")
            : "missing — open Stackyard once to set it up, or add a location with `stackyard roots add ~/Code`";
    std::string app = "not running (started on demand)";
    if (report.appRunning)
        app = report.appProcessID ? "running (pid " + std::to_string(*report.appProcessID) + ")" : "running";
    return tableText({
        {"version", report.version},
        {"executable", report.executable},
        {"store", report.store + (report.sandboxed ? "  (sandboxed)" : "")},
        {"config", config},
        {"app", app},
        {"mcp", report.mcpCommand},
    });
}

std::string encodeJSONOutput(const Json& value) { return writeJson(value, JsonStyle::report()); }

// Nests the failure under a single "error" member, so the output is an object of the form
// {"error": ...}, written in the same style as a report.
std::string encodeFailureJSON(const Automation::Failure& failure) {
    Json object = Json::object();
    object["error"] = failure.toJson();
    return encodeJSONOutput(object);
}

}  // namespace stackyard::CommandLineInterface
