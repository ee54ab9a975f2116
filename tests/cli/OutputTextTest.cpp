/*
 * Checks the command line's plain-text and JSON output against literal strings. The tests build
 * values in memory, hand them to the rendering functions and compare the returned text, so a
 * changed column gap, plural or line break shows up as a failure. Table columns are as wide as
 * their widest cell plus a two-space gap, which is why expected strings shift when a sample value
 * changes length. Several tests render one report, change some of its fields and render it again,
 * so the order of their statements matters.
 */
#include <gtest/gtest.h>

#include "cli/OutputText.hpp"

using namespace stackyard;
using namespace stackyard::CommandLineInterface;

TEST(TableText, PadsToTheWidestCellAndNeverTheLast) {
    // "dddd" makes the first column four wide, so "a" gets three spaces of padding and the gap of
    // two. Rows may have fewer cells than others, and the last cell of a row gets no trailing
    // spaces.
    EXPECT_EQ(tableText({{"a", "bb", "c"}, {"dddd"}}), "a     bb  c\ndddd");
    EXPECT_EQ(tableText({}), "");
    // A letter with a combining accent and an emoji are one character each.
    EXPECT_EQ(tableText({{"e\u0301", "x"}, {"🚀🚀", "y"}}), "e\u0301   x\n🚀🚀  y");
}

namespace {

// The match text is filled in even for plain listings, where the table has an UPDATED column
// instead; the MATCH column appears for a report with a query. A project that is no favorite has
// the field absent rather than false.
Automation::Project project(const std::string& name, bool favorite = false) {
    return {.name = name,
            .folderName = name,
            .path = "~/Code/" + name,
            .absolutePath = "/h/Code/" + name,
            .root = "code",
            .modified = "2026-12-01T10:00:00+01:00",
            .favorite = favorite ? std::optional(true) : std::nullopt,
            .match = "prefix"};
}

}  // namespace

TEST(ProjectsText, ListingsAndSearches) {
    Automation::ProjectsReport listing{.total = 1, .projects = {project("app", true)}};
    // Without a root the ROOT cell reads "folder". The star counts toward the name's width: "app
    // ★" is five characters, one more than the NAME heading.
    listing.projects[0].root.reset();
    EXPECT_EQ(projectsText(listing),
              "NAME   ROOT    PATH        UPDATED\n"
              "app ★  folder  ~/Code/app  2026-12-01\n"
              "\n"
              "1 project.");

    // The total and the list are independent: 42 found but two carried, so the footer names both
    // numbers.
    Automation::ProjectsReport truncated{.total = 42, .truncated = true, .projects = {project("a"), project("b")}};
    EXPECT_NE(projectsText(truncated).find("\nShowing 2 of 42 projects (--limit)."), std::string::npos);

    // With nothing to list, the query and root form the first sentence, a false exactMatch adds
    // the second, and the warnings follow without a table.
    Automation::ProjectsReport search{.root = "code",
                                      .query = "zz",
                                      .total = 0,
                                      .exactMatch = false,
                                      .warnings = std::vector<std::string>{"Can't read ~/Notes."}};
    EXPECT_EQ(projectsText(search),
              "No folders match \"zz\" in code.\nNo folder is named exactly \"zz\".\nwarning: Can't read ~/Notes.");
    EXPECT_EQ(projectsText({.total = 0}), "No project folders.");

    // A true exactMatch adds no line of its own.
    Automation::ProjectsReport found{.query = "ap", .total = 1, .exactMatch = true, .projects = {project("app")}};
    EXPECT_EQ(projectsText(found), "NAME  ROOT  PATH        MATCH\napp   code  ~/Code/app  prefix\n\n1 project.");
}

TEST(RootsText, RootsFoldersAndHints) {
    const Automation::Root code{
        .id = "code",
        .name = "Code",
        .path = "~/Code",
        .absolutePath = "/h/Code",
        .icon = "folder",
        .color = "blue",
        .accessible = true,
        .projectCount = 3,
        .newProject = {.git = true, .gitignore = true, .templateID = "code", .example = "my_project"}};
    // The copy keeps the name, so both rows read "Code" in the NAME column and differ by id.
    Automation::Root locked = code;
    locked.id = "notes";
    locked.accessible = false;
    locked.projectCount.reset();
    // Replacing the whole value also drops git, .gitignore and the template. A missing template is
    // spelled out as "no template", while the other two just vanish from the cell.
    locked.newProject = {.example = "my_project"};
    const Automation::Folder folder{.id = "f", .name = "x", .path = "~/x", .absolutePath = "/h/x", .accessible = false};
    EXPECT_EQ(rootsText({code, locked}, {}),
              "ROOT   NAME  PATH    PROJECTS   NEW PROJECTS LOOK LIKE\n"
              "code   Code  ~/Code  3          my_project · template code · git · .gitignore\n"
              "notes  Code  ~/Code  no access  my_project · no template\n"
              "\n"
              "Create with: stackyard create \"Name\" --root ROOT");
    // Without roots a hint takes the place of the table and of the closing "Create with" line; the
    // folder table still follows after a blank line.
    EXPECT_EQ(rootsText({}, {folder}),
              "No roots yet — add one with `stackyard roots add PATH`.\n\nFOLDER  STATUS\n~/x     unreachable");
    EXPECT_EQ(foldersText({}, true), "No individual folders — add one with `stackyard folders add PATH`.");
    EXPECT_EQ(actionReportText({.action = "add_root", .status = "added", .message = "Added Code.", .root = code}),
              "Added Code.\n  code  ~/Code  new projects: my_project · template code · git · .gitignore");
}

TEST(CreateText, StatusScaffoldSimilarWarningsAndOpening) {
    // The message "Created." is not expected anywhere in the text: the status word and path stand
    // in for it. The scaffold line has an empty label, so it lines up under the path.
    Automation::CreateReport report{.status = Automation::CreateReport::Status::created,
                                    .path = "~/Code/my_app",
                                    .scaffold = Automation::Scaffold{.git = true},
                                    .similar = {project("my-app")},
                                    .warnings = {"opening it failed"},
                                    .message = "Created.",
                                    .opened = Automation::ActionReport{.message = "Opened my_app in Zed."}};
    EXPECT_EQ(createText(report),
              "created  ~/Code/my_app\n"
              "         no template · git\n"
              "similar  ~/Code/my-app\n"
              "warning  opening it failed\n"
              "opened   Opened my_app in Zed.");
    EXPECT_EQ(createText({.status = Automation::CreateReport::Status::exists, .path = "~/a"}),
              "exists  ~/a  (nothing changed)");
    EXPECT_EQ(createText({.status = Automation::CreateReport::Status::wouldCreate, .path = "~/a"}),
              "would create  ~/a");
}

TEST(IconsText, PacksIdsBelowSeventyNineCharacters) {
    Automation::IconsReport report{.total = 60, .colors = {"teal", "orange"}};
    // The ids run from "icon0" to "icon413", five to seven characters long, so lines cannot be
    // packed by assuming one fixed width.
    for (int i = 0; i < 60; ++i) report.icons.push_back("icon" + std::to_string(i * 7));
    const std::string text = iconsText(report);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(text.rfind("60 icons:\n", 0), 0u);
    size_t start = 0, idLines = 0;
    while (start < text.size()) {
        // The last line has no newline, so find returns npos and the minimum clamps it to the
        // text's end. That line is measured too, and start then passes the size and ends the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        EXPECT_LT(end - start, 79u);
        idLines += text.compare(start, 4, "icon") == 0;
        start = end + 1;
    }
    // Sixty ids of at least five characters need 300 characters or more, which cannot fit on one
    // line of at most 78.
    EXPECT_GT(idLines, 1u);
    EXPECT_NE(text.find("\n\ncolors: teal  orange"), std::string::npos);
    report.query = "star";
    EXPECT_EQ(iconsText(report).rfind("60 icons match \"star\":\n", 0), 0u);
}

TEST(StatusText, CountsAndTheSandboxSuffixOnlyInsideASandbox) {
    Automation::StatusReport status{.version = "1.0.0",
                                    .executable = "/usr/bin/stackyard",
                                    .store = "~/.local/share/Stackyard",
                                    .configFound = true,
                                    .roots = 1,
                                    .folders = 0,
                                    .templates = 3,
                                    .mcpCommand = "/usr/bin/stackyard mcp"};
    EXPECT_EQ(statusText(status),
              "version     1.0.0\n"
              "executable  /usr/bin/stackyard\n"
              "store       ~/.local/share/Stackyard\n"
              "config      1 root · 0 folders · 3 templates\n"
              "app         not running (started on demand)\n"
              "mcp         /usr/bin/stackyard mcp");
    // Each count takes its own number.
    struct Counts {
        std::int64_t roots, folders, templates;
        // The newline at the end matters: without it "1 template" would also match "1 templates".
        const char* line;
    } counts[] = {
        {1, 1, 1, "config      1 root · 1 folder · 1 template\n"},
        {2, 0, 5, "config      2 roots · 0 folders · 5 templates\n"},
        {0, 12, 1, "config      0 roots · 12 folders · 1 template\n"},
    };
    for (const auto& c : counts) {
        status.roots = c.roots;
        status.folders = c.folders;
        status.templates = c.templates;
        EXPECT_NE(statusText(status).find(c.line), std::string::npos) << statusText(status);
    }
    // These changes build on the report the loop left behind. Its counts no longer show, because a
    // missing configuration replaces them with a hint.
    status.sandboxed = true;
    status.appRunning = true;
    status.configFound = false;
    std::string text = statusText(status);
    EXPECT_NE(text.find("store       ~/.local/share/Stackyard  (sandboxed)\n"), std::string::npos);
    EXPECT_NE(text.find("config      missing — open Stackyard once to set it up, or add a location with "
                        "`stackyard roots add ~/Code`\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("app         running\n"), std::string::npos);
    // The process to stop, when the app wrote it; the JSON keeps its fields.
    status.appProcessID = 4242;
    // The earlier text is a finished string, so the report has to be rendered again to show the
    // process id.
    text = statusText(status);
    EXPECT_NE(text.find("app         running (pid 4242)\n"), std::string::npos) << text;
    EXPECT_FALSE(status.toJson().contains("appProcessID"));
    EXPECT_EQ(status.toJson().size(), 10u);
}

TEST(JsonOutput, FailuresAndInvalidText) {
    const Automation::Failure failure("missing_root", "Say which root.", std::vector<std::string>{"a/b"});
    // Keys come out sorted, and the slash in "a/b" stays unescaped, unlike in the configuration
    // file.
    EXPECT_EQ(encodeFailureJSON(failure),
              "{\n  \"error\" : {\n    \"choices\" : [\n      \"a/b\"\n    ],\n    \"code\" : \"missing_root\",\n"
              "    \"message\" : \"Say which root.\"\n  }\n}");
    Json odd = Json::object();
    // The byte 0xFF is never valid in UTF-8; it comes out as the replacement character U+FFFD,
    // bytes EF BF BD, instead of failing the whole output. NaN has no JSON form and throws.
    odd["name"] = std::string("bad\xff");
    EXPECT_EQ(encodeJSONOutput(odd), "{\n  \"name\" : \"bad\xEF\xBF\xBD\"\n}");
    EXPECT_THROW(encodeJSONOutput(Json(std::nan(""))), JsonError);
}
