#pragma once
// The MCP server behind `stackyard mcp`: JSON-RPC 2.0, one message per line on standard input
// and output, one request at a time, until the input ends. Its tools run the automation
// operations exactly as the command line does; an operation's failure is a tool result with
// "isError" true, never a JSON-RPC error (those serve the framing only).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/AutomationService.hpp"
#include "automation/Failure.hpp"
#include "core/Json.hpp"

namespace stackyard {

class McpServer {
public:
    // Newest first; the first is the answer to a version the server does not know.
    static constexpr std::array<std::string_view, 3> supportedProtocolVersions{"2025-06-18", "2025-03-26",
                                                                               "2024-11-05"};
    // A longer line is answered with the parse error and skipped up to its line end without
    // being held in memory.
    static constexpr std::size_t maxLineBytes = std::size_t{16} * 1024 * 1024;
    // Deeper arrays and objects are a parse error: copying or writing such a value would
    // overflow the stack long before the line limit is reached.
    static constexpr int maxNestingDepth = maxJsonNestingDepth;

    static constexpr int parseErrorCode = -32700;
    static constexpr int invalidRequestCode = -32600;
    static constexpr int methodNotFoundCode = -32601;
    static constexpr int invalidParamsCode = -32602;
    static constexpr int internalErrorCode = -32603;
    // The answer when an answer cannot be written; its members stand in this order.
    static constexpr std::string_view internalErrorLine =
        R"({"jsonrpc":"2.0","id":null,"error":{"code":-32603,"message":"Internal error"}})";

    // An agent adds a location with the add_root tool: the not-set-up answer names it.
    explicit McpServer(AutomationService& service) : service_(service) { service_.setAddRootHint("the add_root tool"); }

    // Serves standard input and output; returns the process's exit code once the input ends.
    int serveStdio();
    // Reads lines from `input` and writes each answer with its line feed to `output` in one
    // whole write. Returns 0 at the end of the input or when the reader of `output` has gone,
    // 1 when either stream fails otherwise.
    int serve(int input, int output);

    // The answer to one input line, without its line end; nothing for a line that gets none.
    std::optional<std::string> handleRequestLine(std::string_view line);

    // Runs one tool and wraps its outcome as a tool result. Never fails.
    Json callTool(const std::string& name, const Json& arguments);
    // Runs `operation` (which returns a report as JSON or throws) and wraps the outcome as a
    // tool result: a report that cannot be encoded becomes the failure "failed" like any other
    // error that is not a failure record. Never fails.
    static Json runTool(const std::function<Json()>& operation);
    // Throws JsonError when the report cannot be encoded.
    static Json toolSuccessResult(const Json& report, bool isError);
    static Json toolErrorResult(const Automation::Failure& failure, bool isError);

    // The answers, around the request's id as it was read (compact sorted JSON text), so that
    // an id is written from the text it came as and never rebuilt as a value.
    static std::string resultResponse(std::string_view idJson, const Json& result);
    static std::string errorResponse(std::string_view idJson, int code, std::string_view message);
    // Compact, keys sorted, "/" unescaped; the fixed internal error line when it cannot be
    // written. Never fails.
    static std::string encodeResponseLine(const Json& answer);

    static Json initializeResult(const std::optional<std::string>& requestedVersion);
    // The text of "instructions" in the answer to "initialize".
    static const std::string& instructions();

    // ---- Tool table and dispatch

    // The 17 tool objects, built once.
    static const Json& toolDefinitions();
    static bool isTool(std::string_view name);
    // Reads the tool's arguments, runs its operation and returns the report as JSON; throws
    // Automation::Failure (or what the operation throws).
    Json dispatchTool(const std::string& name, const Json& arguments);

    // Argument readers: a member that is absent or null has no value; all throw
    // Automation::Failure "invalid_arguments" for a value of the wrong type.
    static std::optional<std::string> optionalStringArgument(std::string_view name, const Json& arguments);
    static std::string requiredStringArgument(std::string_view name, const Json& arguments);
    // A number's whole part when that is at least 1 and fits 64 bits.
    static std::optional<std::int64_t> positiveIntArgument(std::string_view name, const Json& arguments);
    static std::optional<bool> boolArgument(std::string_view name, const Json& arguments);
    // Throws "unsupported_argument" for the removed "date_prefix" and "reuse_existing".
    static Automation::RootFields rootFieldsArgument(const Json& arguments);

    // Schema builders.
    static Json inputSchema(const Json& properties, const std::vector<std::string>& required);
    static Json toolAnnotations(bool idempotent);
    static Json readOnlyAnnotations();
    static Json stringProperty(std::string_view description);

private:
    AutomationService& service_;
};

}  // namespace stackyard
