#pragma once
// Turning the process's words into a command: whether the process acts as a command at all,
// the command and option tables, and the usage text.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace stackyard::CommandLineInterface {

// A misuse of the command line; always ends the process with exit code 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
    bool operator==(const UsageError& other) const { return message() == other.message(); }
};

struct ParsedCommand {
    std::string command;  // canonical command word, or "help"
    std::vector<std::string> positionals;
    std::map<std::string, std::string> options;  // by canonical option name
    std::map<std::string, bool> flags;           // absent: not given

    bool flag(const std::string& name) const {
        const auto it = flags.find(name);
        return it != flags.end() && it->second;
    }
    std::optional<bool> optionalFlag(const std::string& name) const {
        const auto it = flags.find(name);
        return it == flags.end() ? std::nullopt : std::optional<bool>(it->second);
    }
    std::optional<std::string> option(const std::string& name) const {
        const auto it = options.find(name);
        return it == options.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool operator==(const ParsedCommand&) const = default;
};

// The canonical command a command word stands for ("ls" -> "projects"), or nothing.
std::optional<std::string> canonicalCommand(std::string_view word);

// The command word nearest to a mistyped one, when one is near enough to suggest.
std::optional<std::string> closestCommand(std::string_view word);

// The words after the program path when the process is to act as a command, else nothing
// (the app starts): nothing only for no words, "--login-item" and Qt's own arguments.
std::optional<std::vector<std::string>> commandLineArguments(const std::vector<std::string>& argumentsAfterProgram);

ParsedCommand parseCommandLine(const std::vector<std::string>& words);

// "--limit" read as a whole number of at least 1 (the parser has checked it).
std::optional<std::int64_t> parseLimit(std::string_view text);

const std::string& usageText();  // 46 lines, ending in one line feed

}  // namespace stackyard::CommandLineInterface
