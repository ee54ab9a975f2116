// One executable, two roles: a command word (or "cli") runs the command line or the MCP
// server and exits; anything else starts the app. The command-line path builds nothing
// graphical and runs without a display.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CommandLineParser.hpp"
#include "cli/CommandLineRunner.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const auto words = stackyard::CommandLineInterface::commandLineArguments(arguments))
        return stackyard::CommandLineInterface::runCommandLine(*words);

    std::fputs("stackyard: the launcher app is not built yet; use a command such as `stackyard help`.\n", stderr);
    return 1;
}
