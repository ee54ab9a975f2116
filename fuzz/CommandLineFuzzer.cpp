// The command line's words (the input split at NUL bytes, as argv arrives): parsing, dispatch
// against a private home without a configuration, and the text a person would see. A usage
// error or an operation's failure is an answer; anything else thrown is a finding, and no text
// shown may carry a control character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.hpp"
#include "automation/AutomationService.hpp"
#include "cli/CommandDispatch.hpp"
#include "cli/CommandLineParser.hpp"
#include "cli/OutputText.hpp"
#include "core/Unicode.hpp"

using namespace stackyard;
using namespace stackyard::CommandLineInterface;

namespace {

AutomationService& service() {
    fuzz::privateHome();
    static ConfigStore store;
    static AutomationService service(store, [](const Automation::ActionRequest&) -> Automation::ActionReport {
        throw Automation::Failure("app_not_running", "no app while fuzzing");
    });
    return service;
}

void requireVisible(const std::string& text) {
    for (const char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(std::move(word));
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(std::move(word));

    (void)commandLineArguments(words);
    ParsedCommand parsed;
    try {
        parsed = parseCommandLine(words);
    } catch (const UsageError& error) {
        requireVisible(unicode::visibleText(error.message()));
        return 0;
    }
    // `mcp` serves standard input, and help prints a fixed text; neither is an input to fuzz.
    if (parsed.command == "mcp" || parsed.command == "help" || parsed.flag("help")) return 0;
    try {
        const auto output = dispatchCommand(parsed, service());
        requireVisible(output.text);
        (void)encodeJSONOutput(output.value);
    } catch (const UsageError& error) {
        requireVisible(unicode::visibleText(error.message()));
    } catch (const Automation::Failure& failure) {
        requireVisible(unicode::visibleText(failure.message));
    }
    return 0;
}
