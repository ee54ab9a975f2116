#pragma once
#include <string>
#include <vector>

namespace stackyard::CommandLineInterface {

// Runs the command the words name (the words after "cli", or from a command word on) and
// returns the process's exit code: 0 success, 1 failure, 2 usage error.
int runCommandLine(const std::vector<std::string>& words);

// The mailbox client's notice while the person answers a panel in the app.
void printWaitingNotice(const std::string& text);

}  // namespace stackyard::CommandLineInterface
