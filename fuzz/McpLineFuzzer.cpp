// One line of the MCP server: every line gets a well-formed answer line or none, and an id
// comes back as the same JSON value. The service runs on a private home without a
// configuration, so tools fail quickly and nothing is ever sent to an app.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.hpp"
#include "automation/AutomationService.hpp"
#include "cli/McpRequest.hpp"
#include "cli/McpServer.hpp"

using namespace stackyard;

namespace {

McpServer& server() {
    fuzz::privateHome();
    static ConfigStore store;
    static AutomationService service(store, [](const Automation::ActionRequest&) -> Automation::ActionReport {
        throw Automation::Failure("app_not_running", "no app while fuzzing");
    });
    static McpServer server(service);
    return server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto answer = server().handleRequestLine(line);
    if (!answer) return 0;
    // Every answer is one line of one JSON object with "jsonrpc" "2.0".
    if (answer->find('\n') != std::string::npos) std::abort();
    const Json parsed = parseJson(*answer);
    if (!parsed.is_object() || parsed.value("jsonrpc", "") != "2.0" || !parsed.contains("id")) std::abort();
    if (const auto request = McpRequest::read(line); request && request->id) {
        // The id is echoed as the value it arrived as.
        if (writeJson(parsed["id"], JsonStyle::line()) != *request->id) std::abort();
        if (writeJson(parseJson(*request->id), JsonStyle::line()) != *request->id) std::abort();
    }
    return 0;
}
