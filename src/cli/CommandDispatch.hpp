#pragma once
// Runs one parsed command against the automation operations and returns what to print.
#include <string>
#include <vector>

#include "automation/ActionRequest.hpp"
#include "automation/AutomationService.hpp"
#include "cli/CommandLineParser.hpp"

namespace stackyard::CommandLineInterface {

// What a command prints: only the form asked for is built.
struct CommandOutput {
    Json value;        // printed with --json
    std::string text;  // printed otherwise
    // With --json, the text of `value` when the command wrote it itself (a long listing is
    // written record by record instead of being built as one value first).
    std::optional<std::string> jsonText;
};

// Throws UsageError for a misuse of a command; passes on every failure of an operation.
CommandOutput dispatchCommand(const ParsedCommand& command, AutomationService& service);

void requirePositionalCount(size_t minimum, size_t maximum, const std::string& usageLine,
                            const std::vector<std::string>& positionals);

Automation::RootFields rootFieldsFromOptions(const ParsedCommand& command);

}  // namespace stackyard::CommandLineInterface
