/*
 * Turns the words of one command into output and an exit code. Version and help are answered
 * first, before any store exists; other commands get a store, whose directory locates the mailbox
 * and the app's lock file, then a client over both and a service that reaches the app through that
 * client. The service's callbacks hold the client by reference, so the client has to be declared
 * first and outlive it. Control then passes to the MCP server until its input ends, or to a single
 * dispatch whose result or exception is printed here.
 */
#include "cli/CommandLineRunner.hpp"

#include <cstdlib>

#include <memory>

#include "automation/AutomationService.hpp"
#include "cli/AutomationClient.hpp"
#include "cli/CommandDispatch.hpp"
#include "cli/McpServer.hpp"
#include "cli/OutputStream.hpp"
#include "cli/OutputText.hpp"
#include "core/BuildInfo.hpp"
#include "core/ConfigStore.hpp"
#include "core/FileIO.hpp"
#include "core/OpenerCatalog.hpp"
#include "core/Paths.hpp"
#include "core/Unicode.hpp"
#include "openers/OpenerAvailability.hpp"
#include "platform/GioWorkspaceModule.hpp"
#include "platform/LinuxAppPresence.hpp"

namespace stackyard::CommandLineInterface {

namespace {

// Messages carry folder names and what was typed; on a terminal their control characters are
// shown as escapes (OutputText does the same for reports).
int printUsageError(const UsageError& error) {
    writeOutput("stackyard: " + unicode::visibleText(error.message()) + "\nRun `stackyard help` for usage.",
                Stream::standardError);
    return 2;
}

// With `json` the failure goes to standard output, where a script already reads results, and only
// the exit code 1 sets it apart. Otherwise each choice follows the message on its own indented
// line.
int printFailure(const Automation::Failure& failure, bool json) {
    if (json) {
        writeOutput(encodeFailureJSON(failure), Stream::standardOutput);
        return 1;
    }
    std::string text = "stackyard: " + unicode::visibleText(failure.message);
    if (failure.choices)
        for (const auto& choice : *failure.choices) text += "\n  " + unicode::visibleText(choice);
    writeOutput(text, Stream::standardError);
    return 1;
}

// The installed test only matters when a default configuration is built, which the command
// line never does; the desktop database (and GIO with it) is loaded only then.
InstalledTest lazyInstalledTest() {
    return [](const ConnectiveApp& app) {
        // Loaded by the first call and kept for the life of the process. A null result is kept
        // too: every app then counts as not installed, with no second attempt.
        static const std::unique_ptr<Workspace> workspace =
            loadGioWorkspace(parentPath(currentExecutablePath().value_or("")));
        return workspace && isAppInstalled(app, *workspace);
    };
}

}  // namespace

void printWaitingNotice(const std::string& text) { writeOutput(text, Stream::standardError); }

int runCommandLine(const std::vector<std::string>& words) {
    // Has to precede the first write: a reader that has gone then shows up as a write error, which
    // the MCP loop turns into exit code 0.
    ignoreBrokenPipeSignal();
    if (!words.empty() && words[0] == "--version") {
        writeOutput("stackyard " + versionText(buildVersion(), buildNumber()), Stream::standardOutput);
        return 0;
    }
    ParsedCommand parsed;
    try {
        parsed = parseCommandLine(words);
    } catch (const UsageError& error) {
        return printUsageError(error);
    }
    if (parsed.command == "help" || parsed.flag("help")) {
        writeAll(1, usageText());
        return 0;
    }

    // The status report only looks: it makes no folder.
    const ConfigStore store(std::nullopt, lazyInstalledTest(),
                            parsed.command == "status" ? ConfigStore::Folders::leave : ConfigStore::Folders::create);
    // Ends every command here, `mcp` included, before the mailbox is used.
    if (const auto refusal = ConfigStore::folderRefusal(store.directory()))
        return printFailure(Automation::Failure("unsafe_data_folder", *refusal), parsed.flag("json"));
    const std::string mailbox = joinPath(store.directory(), "Automation");
    LinuxAppPresence presence(joinPath(mailbox, "app.lock"), currentExecutablePath().value_or(""));
    AutomationClient client(mailbox, presence);
    client.onWaitingForPerson = printWaitingNotice;
    // An app started from here without a display runs headless: it has no panel to answer.
    client.appShowsPanels = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    AutomationService service(
        store, [&client](const Automation::ActionRequest& request) { return client.sendRequest(request); },
        [&client] { return client.isAppRunning(); });
    service.setAppProcessID([&client] { return client.appProcessID(); });

    if (parsed.command == "mcp") {
        // Takes back the notice set above, so the server runs without it.
        client.onWaitingForPerson = nullptr;
        return McpServer(service).serveStdio();
    }

    const bool json = parsed.flag("json");
    try {
        const CommandOutput output = dispatchCommand(parsed, service);
        if (!json)
            writeOutput(output.text, Stream::standardOutput);
        else
            writeOutput(output.jsonText ? *output.jsonText : encodeJSONOutput(output.value), Stream::standardOutput);
        return 0;
    } catch (const UsageError& error) {
        // Dispatch can still reject arguments that parsed well, so exit code 2 is possible this
        // late.
        return printUsageError(error);
    } catch (const Automation::Failure& failure) {
        return printFailure(failure, json);
    } catch (const std::exception& error) {
        // Plain text even under `json`, unlike a Failure.
        writeOutput("stackyard: " + unicode::visibleText(error.what()), Stream::standardError);
        return 1;
    }
}

}  // namespace stackyard::CommandLineInterface
