// One executable, two roles: no arguments, "--login-item" or one of Qt's own arguments start
// the app; any other first word goes to the command line (a command, the MCP server, the help,
// the version or a usage error), which exits. The command-line path builds nothing
// graphical and runs without a display: the app and everything graphical live in
// libstackyard-app.so beside the executable, loaded only here.
#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLineParser.hpp"
#include "cli/CommandLineRunner.hpp"
#include "core/FileIO.hpp"
#include "core/Paths.hpp"
#include "shell/SecondStart.hpp"

namespace {

constexpr const char* appLibrary = "libstackyard-app.so";
constexpr const char* appEntry = "stackyard_run_app";

int runApp(int argc, char** argv) {
    // A second start while the app runs only passes its wish on: it loads nothing graphical.
    bool asLoginItem = false;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--login-item") asLoginItem = true;
    if (stackyard::passToRunningApp(asLoginItem)) return 0;
    // By its full path in the executable's own folder: a run path would be searched for the
    // caller of dlopen, which is the sanitizer runtime wherever that wraps dlopen.
    const auto executable = stackyard::currentExecutablePath();
    const std::string path =
        executable ? stackyard::joinPath(stackyard::parentPath(*executable), appLibrary) : appLibrary;
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr,
                     "stackyard: the app could not be loaded (%s); the commands still work, see `stackyard help`.\n",
                     ::dlerror());
        return 1;
    }
    using Entry = int (*)(int, char**);
    const auto entry = reinterpret_cast<Entry>(::dlsym(library, appEntry));
    if (!entry) {
        std::fprintf(stderr, "stackyard: %s has no app entry.\n", appLibrary);
        return 1;
    }
    return entry(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const auto words = stackyard::CommandLineInterface::commandLineArguments(arguments))
        return stackyard::CommandLineInterface::runCommandLine(*words);
    return runApp(argc, argv);
}
