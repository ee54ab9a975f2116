/*
 * Decides whether the process acts as a command and turns its words into a ParsedCommand.
 * commandLineArguments makes the first choice; parseCommandLine then resolves the command word
 * through the alias table and lets parseWords sort the remaining words into positionals, options
 * and flags. Options and flags are stored under canonical names, so later code never sees which
 * spelling was typed. Misuse throws UsageError, but an option is not checked against the command
 * it was given with. The tables are built on first use and not changed afterwards.
 */
#include "cli/CommandLineParser.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

namespace stackyard::CommandLineInterface {

namespace {

// Canonical words map to themselves, so one lookup serves them and their aliases; a new command
// needs its own word here too. std::less<> lets a string_view be looked up without building a
// string. The key order also settles ties in closestCommand.
const std::map<std::string, std::string, std::less<>>& commandAliases() {
    static const std::map<std::string, std::string, std::less<>> aliases{
        {"roots", "roots"},       {"folders", "folders"},     {"projects", "projects"}, {"list", "projects"},
        {"ls", "projects"},       {"search", "search"},       {"find", "search"},       {"create", "create"},
        {"new", "create"},        {"open", "open"},           {"reveal", "reveal"},     {"rename", "rename"},
        {"git-init", "git-init"}, {"init-git", "git-init"},   {"icon", "icon"},         {"icons", "icons"},
        {"apps", "apps"},         {"templates", "templates"}, {"status", "status"},     {"info", "status"},
        {"mcp", "mcp"},           {"help", "help"},
    };
    return aliases;
}

// Keys keep their dashes, while values are the names ParsedCommand::option is asked for. Spellings
// that share a name overwrite one another: after `--with A --app B`, "with" is B.
const std::map<std::string, std::string, std::less<>>& valueOptions() {
    static const std::map<std::string, std::string, std::less<>> options{
        {"--root", "root"}, {"-r", "root"},     {"--limit", "limit"}, {"-n", "limit"},    {"--template", "template"},
        {"-t", "template"}, {"--with", "with"}, {"--app", "with"},    {"-w", "with"},     {"--key", "key"},
        {"-k", "key"},      {"--name", "name"}, {"--id", "id"},       {"--icon", "icon"}, {"--color", "color"},
    };
    return options;
}

// These flags also exist as --no-NAME, because false and not given mean different things for them.
bool isNegatableFlag(std::string_view name) { return name == "git" || name == "gitignore"; }

// These can only be switched on: --no-json matches nothing and ends as an unknown option.
bool isFlagOption(std::string_view name) {
    for (const char* flag : {"dry-run", "exact", "open", "clear", "json", "help"})
        if (name == flag) return true;
    return false;
}

// Takes the name without dashes. An option that is gone gets its own explanation instead of
// "unknown option".
std::optional<std::string> removedOptionMessage(std::string_view name) {
    if (name == "date-prefix")
        return "--date-prefix was removed: new project folders are never dated (existing dated folders still work)";
    if (name == "reuse-existing")
        return "--reuse-existing was removed: a name that already exists always reuses that folder";
    return std::nullopt;
}

// substr shortens its count to what is there, so a text shorter than the prefix compares unequal
// and doesn't throw.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The arguments Qt itself reads (with one dash or two, and "=VALUE" where Qt allows it) and the
// app's own: a first word among them starts the app.
bool isAppArgument(std::string_view word) {
    // Compared before dashes are stripped, so only the two-dash spelling counts.
    if (word == "--login-item") return true;
    // Drops one of two dashes so that both spellings go the same way: "--style=fusion" becomes
    // "-style=fusion", then "style=fusion", and its name is "style".
    if (startsWith(word, "--")) word.remove_prefix(1);
    if (!startsWith(word, "-")) return false;
    word.remove_prefix(1);
    const auto eq = word.find('=');
    const std::string_view name = word.substr(0, eq);
    // Only these two names may carry "=VALUE"; "-platform=xcb" is therefore not an app argument,
    // while "-platform" is.
    if (eq != std::string_view::npos && name != "style" && name != "stylesheet") return false;
    for (const char* qt : {"platform", "display", "session", "style", "stylesheet", "reverse", "qwindowgeometry",
                           "qwindowtitle", "name", "title"})
        if (name == qt) return true;
    return false;
}

// Edits (insert, delete, replace, swap two neighbours) from one word to the other, ASCII
// letters compared without case.
size_t editDistance(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // d[i][j] is the distance between the first i characters of a and the first j of b. The table
    // grows with the product of both lengths, which is why closestCommand turns long words away
    // first.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    // Against an empty word, the distance is the number of characters to delete or insert.
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            // In order: delete from a, insert from b, and replace, which is free when the letters
            // match.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Two neighbours in swapped order cost one edit instead of two: "oepn" is 1 away from
            // "open". The i > 1 and j > 1 tests keep the indexes two back inside the table.
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// "--name=value" as its name and value; any other word as a name alone.
std::pair<std::string, std::optional<std::string>> splitInlineValue(const std::string& word) {
    // Short options have no inline form: "-n=5" stays whole and is later refused as unknown.
    if (!startsWith(word, "--")) return {word, std::nullopt};
    const auto eq = word.find('=');
    if (eq == std::string::npos) return {word, std::nullopt};
    // Only the first '=' splits, so "--name=a=b" has the value "a=b". "--name=" has an empty
    // value, which is not the same as a missing one.
    return {word.substr(0, eq), word.substr(eq + 1)};
}

// Sets the flag a long option names (`bare`, without its dashes); false when it names none.
bool takeLongFlag(ParsedCommand& parsed, const std::string& bare) {
    // "no-" is cut before the lookup of removed options, so --no-date-prefix gets the explanation
    // as well.
    const std::string withoutNo = startsWith(bare, "no-") ? bare.substr(3) : bare;
    if (const auto removed = removedOptionMessage(withoutNo)) throw UsageError(*removed);
    if (startsWith(bare, "no-") && isNegatableFlag(withoutNo)) {
        // Stored as false, not erased, so that optionalFlag can report it. The last one given
        // wins: `--git --no-git` leaves false.
        parsed.flags[withoutNo] = false;
        return true;
    }
    if (isNegatableFlag(bare) || isFlagOption(bare)) {
        parsed.flags[bare] = true;
        return true;
    }
    return false;
}

// Reads the option words[i], with the word after it when that is its value; returns the index
// of the last word it used.
size_t parseOption(ParsedCommand& parsed, const std::vector<std::string>& words, size_t i) {
    const std::string& word = words[i];
    if (word == "-h") {
        parsed.flags["help"] = true;
        return i;
    }
    const auto [name, inlineValue] = splitInlineValue(word);
    // Options with a value are looked up with their dashes still on, and before flags.
    if (const auto option = valueOptions().find(name); option != valueOptions().end()) {
        if (inlineValue) {
            parsed.options[option->second] = *inlineValue;
            return i;
        }
        if (i + 1 >= words.size()) throw UsageError(name + " needs a value");
        // The next word is the value whatever it looks like, even with a leading dash; a path or
        // name such as "-x" can be passed this way.
        parsed.options[option->second] = words[i + 1];
        // Returning the value's index makes the loop in parseWords step over it, so it isn't read
        // again as a positional.
        return i + 1;
    }
    if (startsWith(name, "--") && takeLongFlag(parsed, name.substr(2))) return i;
    throw UsageError("unknown option " + word);
}

// `first` is 1 when words[0] was the command and 0 when the line begins with an option.
void parseWords(ParsedCommand& parsed, const std::vector<std::string>& words, size_t first) {
    bool optionsEnded = false;
    for (size_t i = first; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone "-" is a positional. After "--" every word is one, even "--json", and the first
        // "--" itself is not kept.
        if (optionsEnded || !startsWith(word, "-") || word == "-")
            parsed.positionals.push_back(word);
        else if (word == "--")
            optionsEnded = true;
        else
            i = parseOption(parsed, words, i);
    }
}

}  // namespace

// The match is exact and depends on case. "Open" is not a command, but closestCommand, which
// ignores case, suggests "open" for it.
std::optional<std::string> canonicalCommand(std::string_view word) {
    const auto it = commandAliases().find(word);
    if (it == commandAliases().end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> closestCommand(std::string_view word) {
    // A short word is close to too much: "ap" is one edit from "apps" and from "open".
    const size_t limit = word.size() <= 3 ? 1 : 2;
    // No command word is longer than 16 characters, so a longer word is near none of them (and a
    // pasted text of megabytes is never compared).
    if (word.size() > 16 + limit) return std::nullopt;
    std::optional<std::string> closest;
    // One above the limit, so that the strict comparison below still accepts a distance equal to
    // the limit.
    size_t best = limit + 1;
    for (const auto& [alias, command] : commandAliases()) {
        const size_t distance = editDistance(word, alias);
        // Being strictly better keeps the first alias in key order on a tie. The distance must
        // also be below the alias's own length, or short aliases would match words they hardly
        // resemble: "also" is 2 edits from "ls", which has only 2 letters, so "ls" is not
        // suggested.
        if (distance < best && distance < alias.size()) {
            best = distance;
            // The alias itself is suggested, not its canonical command: "fnd" leads to "find" and
            // not to "search".
            closest = alias;
        }
    }
    return closest;
}

std::optional<std::vector<std::string>> commandLineArguments(const std::vector<std::string>& arguments) {
    // Only these start the app; any other word is the command line's to answer (help, the
    // version, or a usage error), never an app that silently waits in the terminal.
    if (arguments.empty() || isAppArgument(arguments[0])) return std::nullopt;
    // "cli" forces command mode and is dropped. Alone it leaves an empty list, which
    // parseCommandLine answers with help; that differs from the nothing returned above, which
    // starts the app.
    if (arguments[0] == "cli") return std::vector<std::string>(arguments.begin() + 1, arguments.end());
    return arguments;
}

std::optional<std::int64_t> parseLimit(std::string_view text) {
    // from_chars accepts no leading plus, so one is removed here; "+5" reads as 5, and "+" alone
    // is left empty and refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping before the end refuses "10x", where the digits alone would read as 10. A number too
    // large for 64 bits sets ec, and 0 and negative numbers fail the last test.
    if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

ParsedCommand parseCommandLine(const std::vector<std::string>& words) {
    ParsedCommand parsed;
    if (words.empty()) {
        parsed.command = "help";
        return parsed;
    }
    // A line that begins with an option is always help, whatever follows: `--json projects` gives
    // the command "help" with "projects" as a positional. The words are still parsed, so the json
    // flag is kept and an unknown option still throws.
    if (startsWith(words[0], "-")) {
        parsed.command = "help";
        parseWords(parsed, words, 0);
    } else {
        const auto command = canonicalCommand(words[0]);
        if (!command) {
            std::string message = "unknown command \"" + words[0] + "\"";
            if (const auto closest = closestCommand(words[0])) message += " \u2014 did you mean \"" + *closest + "\"?";
            throw UsageError(message);
        }
        parsed.command = *command;
        parseWords(parsed, words, 1);
    }
    // Checked once after all words are read, so only the last --limit counts. dispatchCommand
    // relies on this when it parses the value again.
    if (const auto limit = parsed.option("limit"); limit && !parseLimit(*limit))
        throw UsageError("--limit needs a positive number");
    return parsed;
}

// Written by hand and not derived from the tables above, so a new command or option has to be
// added here as well, and the line count stated in the header changes with it. Aliases such as
// "ls" and the short options are left out of the text.
const std::string& usageText() {
    static const std::string text =
        "stackyard — Stackyard from the command line: find, create, and open project folders.\n"
        "\n"
        "FIND\n"
        "  stackyard roots                         Roots, their paths, and how new projects are named\n"
        "  stackyard projects [ROOT]               Project folders (one root newest-first, or all A–Z)\n"
        "  stackyard search QUERY [--root R]       Find folders by name, ranked like the launcher\n"
        "                         [--exact]        …only folders whose visible name equals QUERY\n"
        "  stackyard folders                       Individual folders kept outside roots\n"
        "  stackyard templates | apps | icons [Q]  Templates, openers + open keys, icon ids\n"
        "  stackyard status                        Where the data lives; is Stackyard running\n"
        "\n"
        "CREATE\n"
        "  stackyard create NAME --root ROOT       New folder with the root's defaults (template,\n"
        "                                          git, .gitignore). Never overwrites: a name\n"
        "                                          that exists is reused — `exists`, with the path.\n"
        "             --dry-run                    Show the folder name/path; change nothing\n"
        "             --template T | none          Override the root's template\n"
        "             --[no-]git --[no-]gitignore  Override the root's git / .gitignore defaults\n"
        "             --open [--with APP]          Then open it (primary opener, or APP)\n"
        "  stackyard git-init PROJECT              Start a git repo in an existing folder\n"
        "\n"
        "OPEN\n"
        "  stackyard open PROJECT                  Open with the project's primary (↵) opener\n"
        "             --with APP | --key cmd       …or a named app / another open key\n"
        "  stackyard reveal PROJECT                Show it in the file manager\n"
        "\n"
        "CHANGE (sent to the running app, which keeps Stackyard's memory)\n"
        "  stackyard rename PROJECT NEW_NAME       Rename the folder; Recent and icon follow\n"
        "  stackyard icon PROJECT ICON [--color C] Give it an icon (makes it a Favorite); --clear removes\n"
        "  stackyard roots add PATH [options]      Add a root (Stackyard asks you to grant access if needed)\n"
        "      --name N --id ID --icon I --color C --template T --[no-]git --[no-]gitignore\n"
        "  stackyard roots edit ROOT [options]     Change a root's name, look, or new-project defaults\n"
        "  stackyard folders add PATH              Keep one folder as a project without a root\n"
        "  stackyard roots remove ROOT             Stop listing a root — you confirm in Stackyard;\n"
        "  stackyard folders remove FOLDER         the folder itself is never touched\n"
        "\n"
        "PROJECT is a folder name, its visible name, ROOT/FOLDER,\n"
        "or a path. ROOT is a root id, name, or path. Nothing here deletes from disk.\n"
        "\n"
        "OUTPUT\n"
        "  --json                                  Machine-readable output (errors too)\n"
        "  --limit N                               Cap projects/search results\n"
        "  Exit codes: 0 ok (including `exists`), 1 failed, 2 usage.\n"
        "\n"
        "AGENTS\n"
        "  stackyard mcp                           Serve these operations as MCP tools over stdio\n";
    return text;
}

}  // namespace stackyard::CommandLineInterface
