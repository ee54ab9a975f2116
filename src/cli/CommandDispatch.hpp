#pragma once
// Runs one parsed command against the automation operations and returns what to print.
#include <string>
#include <vector>

#include "automation/ActionRequest.hpp"
#include "automation/AutomationService.hpp"
#include "cli/CommandLineParser.hpp"

namespace stackyard::CommandLineInterface {

struct CommandOutput {
    Json value;        // printed with --json
    std::string text;  // printed otherwise
};

// Throws UsageError for a misuse of a command; passes on every failure of an operation.
CommandOutput dispatchCommand(const ParsedCommand& command, AutomationService& service);

void requirePositionalCount(size_t minimum, size_t maximum, const std::string& usageLine,
                            const std::vector<std::string>& positionals);

Automation::RootFields rootFieldsFromOptions(const ParsedCommand& command);

}  // namespace stackyard::CommandLineInterface
