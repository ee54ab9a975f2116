/*
 * Checks, without starting a process, how the program's words are read. commandLineArguments()
 * decides whether they belong to the app (no value) or to the command line; parseCommandLine()
 * turns the latter into a command, positionals and options, or throws UsageError; closestCommand()
 * finds the command that a `did you mean` hint names. The usage text is checked for its length and
 * its column layout. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "cli/CommandLineParser.hpp"

using namespace stackyard::CommandLineInterface;
using Words = std::vector<std::string>;

TEST(CommandLineArguments, OnlyTheAppsOwnArgumentsStartTheApp) {
    // Nothing: the app starts.
    for (const Words& app :
         {Words{}, Words{"--login-item"}, Words{"-platform", "offscreen"}, Words{"--platform", "xcb"},
          Words{"-display", ":1"}, Words{"-style=fusion"}, Words{"-stylesheet", "a.qss"}, Words{"-reverse"},
          Words{"-qwindowgeometry", "10x10"}, Words{"-qwindowtitle", "x"}, Words{"-name", "x"}, Words{"-title", "x"},
          Words{"-session", "s"}})
        EXPECT_FALSE(commandLineArguments(app)) << (app.empty() ? "" : app[0]);
    // Everything else is the command line's, to run or to refuse.
    for (const Words& command :
         {Words{"--help"}, Words{"-h"}, Words{"--version"}, Words{"launch"}, Words{"serach", "x"},
          Words{"-platform=xcb"}, Words{"--login-items"}, Words{"ls", "x"}})
        EXPECT_EQ(commandLineArguments(command), command) << command[0];
    // A leading `cli` is removed and forces the command line, even when nothing follows or when
    // the next word, --login-item, would start the app if it stood first.
    EXPECT_EQ(commandLineArguments({"cli"}), Words{});
    EXPECT_EQ(commandLineArguments({"cli", "ls", "-n", "2"}), (Words{"ls", "-n", "2"}));
    EXPECT_EQ(commandLineArguments({"cli", "--login-item"}), Words{"--login-item"});
}

TEST(CommandLineParser, AMistypedCommandNamesTheNearestOne) {
    struct Case {
        const char* word;
        std::optional<std::string> closest;
    } cases[] = {
        {"serach", "search"},         {"statsu", "status"},
        {"STATUS", "status"},         {"remane", "rename"},
        {"templtes", "templates"},    {"lss", "ls"},
        {"git-int", "git-init"},      {"opn", "open"},
        {"xy", std::nullopt},         {"my_app", std::nullopt},
        {"frobnicate", std::nullopt}, {"", std::nullopt},
    };
    // Letter case does not count, and small slips such as `opn` for open still match. Words too
    // far from a command, like `xy`, and the empty word give no suggestion.
    for (const auto& c : cases) EXPECT_EQ(closestCommand(c.word), c.closest) << c.word;
}

TEST(CommandLineParser, AliasesNameTheirCommands) {
    struct Case {
        const char* word;
        const char* command;
    } cases[] = {{"ls", "projects"}, {"list", "projects"}, {"projects", "projects"}, {"info", "status"},
                 {"find", "search"}, {"new", "create"},    {"init-git", "git-init"}, {"mcp", "mcp"}};
    for (const auto& c : cases) EXPECT_EQ(parseCommandLine({c.word}).command, c.command) << c.word;
    EXPECT_EQ(parseCommandLine({}).command, "help");
    EXPECT_EQ(parseCommandLine({"--json"}).command, "help");
    EXPECT_TRUE(parseCommandLine({"--json"}).flag("json"));
}

TEST(CommandLineParser, OptionsFlagsAndPositionals) {
    // An option takes the next word as its value even when that begins with a dash, so --root gets
    // `-x`. -w is the short form of --with, --no-git sets the flag git to false, and --template=
    // gives an empty value, not an absent one. After `--` words are positionals: --open becomes
    // one and sets no flag.
    const auto parsed = parseCommandLine({"create", "My", "--root", "-x", "--no-git", "--gitignore", "--json=yes",
                                          "--template=", "-w", "zed", "--", "--open", "-"});
    EXPECT_EQ(parsed.command, "create");
    EXPECT_EQ(parsed.positionals, (Words{"My", "--open", "-"}));
    EXPECT_EQ(parsed.option("root"), "-x");
    EXPECT_EQ(parsed.option("template"), "");
    EXPECT_EQ(parsed.option("with"), "zed");
    EXPECT_EQ(parsed.optionalFlag("git"), false);
    EXPECT_EQ(parsed.optionalFlag("gitignore"), true);
    EXPECT_TRUE(parsed.flag("json"));
    EXPECT_FALSE(parsed.flag("open"));
    EXPECT_EQ(parseCommandLine({"search", "-h"}).flag("help"), true);
    EXPECT_EQ(parseCommandLine({"ls", "--limit", "+7"}).option("limit"), "+7");
    // The short and the long form fill the same option, and the last one given wins.
    EXPECT_EQ(parseCommandLine({"ls", "-r", "a", "--root", "b"}).option("root"), "b");
}

TEST(CommandLineParser, UsageErrors) {
    struct Case {
        Words words;
        const char* message;
    } cases[] = {
        {{"frobnicate"}, "unknown command \"frobnicate\""},
        {{"serach", "x"}, "unknown command \"serach\" \u2014 did you mean \"search\"?"},
        {{"ls", "--root"}, "--root needs a value"},
        {{"ls", "-r"}, "-r needs a value"},
        {{"ls", "--limit", "0"}, "--limit needs a positive number"},
        {{"status", "--limit", "-3"}, "--limit needs a positive number"},
        {{"ls", "--limit", "2.5"}, "--limit needs a positive number"},
        {{"ls", "--limit", "ten"}, "--limit needs a positive number"},
        {{"ls", "--limit", "99999999999999999999"}, "--limit needs a positive number"},
        {{"create", "--date-prefix"},
         "--date-prefix was removed: new project folders are never dated (existing dated folders still work)"},
        {{"create", "--no-date-prefix"},
         "--date-prefix was removed: new project folders are never dated (existing dated folders still work)"},
        {{"create", "--reuse-existing"},
         "--reuse-existing was removed: a name that already exists always reuses that folder"},
        {{"create", "--no-reuse-existing"},
         "--reuse-existing was removed: a name that already exists always reuses that folder"},
        {{"ls", "--no-json"}, "unknown option --no-json"},
        {{"ls", "--bogus=1"}, "unknown option --bogus=1"},
        {{"ls", "-v"}, "unknown option -v"},
        {{"ls", "-json"}, "unknown option -json"},
        {{"ls", "-xjson"}, "unknown option -xjson"},
    };
    for (const auto& c : cases) {
        // Parsing has to throw. ADD_FAILURE() records a failure and lets the loop go on, so the
        // remaining rows are still checked.
        try {
            parseCommandLine(c.words);
            ADD_FAILURE() << "no usage error for " << c.words[0] << " " << c.words.back();
        } catch (const UsageError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

TEST(CommandLineParser, UsageTextHasItsFortySixLines) {
    const std::string& text = usageText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 46);
    EXPECT_EQ(text.rfind("stackyard — Stackyard from the command line", 0), 0u);
    EXPECT_NE(text.find("\n  Exit codes: 0 ok (including `exists`), 1 failed, 2 usage.\n"), std::string::npos);
}

TEST(CommandLineParser, EveryDescriptionOfTheUsageTextStartsInOneColumn) {
    // A description follows its command or option after a gap of two or more spaces; the icon
    // line fills its column to the last character and keeps one space.
    std::set<std::size_t> columns;
    std::istringstream lines(usageText());
    for (std::string line; std::getline(lines, line);) {
        // The search begins after the indent, so that leading spaces are not taken for the gap.
        // Lines without a gap, such as blank ones, end up with npos and are skipped.
        const auto gap = line.find("  ", line.find_first_not_of(' '));
        const auto start = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
        if (start == std::string::npos) continue;
        // In characters: the dashes and ellipses before a column are more than one byte each.
        const std::string before = line.substr(0, start);
        // UTF-8 continuation bytes have the form 10xxxxxx and are left out of the count: the dash
        // — is the bytes E2 80 94 and counts once.
        columns.insert(std::count_if(before.begin(), before.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    }
    // A single element means one shared column: 42 characters stand before each description found.
    EXPECT_EQ(columns, std::set<std::size_t>{42});
}
