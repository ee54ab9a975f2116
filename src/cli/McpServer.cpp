#include "cli/McpServer.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>

#include <unicode/utf8.h>
#include <unistd.h>

#include "cli/OutputStream.hpp"
#include "cli/OutputText.hpp"
#include "core/BuildInfo.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

namespace {

constexpr std::string_view kParseError = "Parse error";
constexpr std::string_view kJsonRpcVersion = "2.0";
constexpr std::size_t kReadChunkBytes = 64 * 1024;

// White space and line ends at both ends, Unicode's included (a no-break space, a line
// separator), as a client's editor or library may leave them.
std::string_view trimmed(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());  // lines are far below 2 GiB
    std::int32_t begin = 0;
    while (begin < length) {
        std::int32_t next = begin;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        if (c < 0 || !unicode::isWhiteSpace(c)) break;
        begin = next;
    }
    std::int32_t end = length;
    while (end > begin) {
        std::int32_t previous = end;
        UChar32 c;
        U8_PREV(bytes, begin, previous, c);
        if (c < 0 || !unicode::isWhiteSpace(c)) break;
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

std::string parseErrorResponse() { return McpServer::errorResponse(nullptr, McpServer::parseErrorCode, kParseError); }

// The text of a tool name in the "Unknown tool: " message.
std::string toolNameText(const Json& params) {
    const auto it = params.find("name");
    if (it == params.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    return McpServer::encodeResponseLine(*it);
}

Json failureObject(const Automation::Failure& failure) {
    Json object = Json::object();
    object["error"] = failure.toJson();
    return object;
}

// The value as compact, sorted JSON read back, so that the structured copy holds exactly what
// the text says (invalid UTF-8 already replaced).
Json structuredCopy(const Json& value) { return parseJson(writeJson(value, JsonStyle::line())); }

}  // namespace

// ---- The line loop

int McpServer::serveStdio() { return serve(STDIN_FILENO, STDOUT_FILENO); }

int McpServer::serve(int input, int output) {
    enum class Outcome { keepGoing, readerGone, failed };
    auto reply = [output](const std::string& answer) {
        std::string bytes = answer;
        bytes += '\n';
        if (CommandLineInterface::writeAll(output, bytes)) return Outcome::keepGoing;
        return errno == EPIPE ? Outcome::readerGone : Outcome::failed;
    };
    auto handle = [&](std::string_view line) {
        const auto answer = handleRequestLine(line);
        return answer ? reply(*answer) : Outcome::keepGoing;
    };
    auto exitCode = [](Outcome outcome) { return outcome == Outcome::failed ? 1 : 0; };

    std::string pending;    // the current line so far, never longer than the limit
    bool skipping = false;  // the current line is too long: drop it up to its line end
    std::array<char, kReadChunkBytes> chunk;
    for (;;) {
        const ssize_t count = ::read(input, chunk.data(), chunk.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return 1;
        }
        if (count == 0) break;
        std::string_view bytes(chunk.data(), static_cast<std::size_t>(count));
        while (!bytes.empty()) {
            const std::size_t end = bytes.find('\n');
            const std::string_view piece = bytes.substr(0, end);
            if (!skipping) {
                if (pending.size() + piece.size() > maxLineBytes) {
                    pending.clear();
                    skipping = true;
                    if (const auto outcome = reply(parseErrorResponse()); outcome != Outcome::keepGoing)
                        return exitCode(outcome);
                } else {
                    pending.append(piece);
                }
            }
            if (end == std::string_view::npos) break;
            bytes.remove_prefix(end + 1);
            if (skipping) {
                skipping = false;
                continue;
            }
            const auto outcome = handle(pending);
            pending.clear();
            if (outcome != Outcome::keepGoing) return exitCode(outcome);
        }
    }
    // A last line without its line feed still counts.
    if (!skipping && !pending.empty()) {
        if (const auto outcome = handle(pending); outcome != Outcome::keepGoing) return exitCode(outcome);
    }
    return 0;
}

// ---- One message

std::optional<std::string> McpServer::handleRequestLine(std::string_view line) {
    const std::string_view text = trimmed(line);
    if (text.empty()) return std::nullopt;
    Json message;
    try {
        message = parseJson(text);
    } catch (const JsonError&) {
        return parseErrorResponse();
    }
    if (!message.is_object()) return parseErrorResponse();

    const auto method = message.find("method");
    if (method == message.end() || !method->is_string()) return std::nullopt;  // also answers sent back to us
    const auto idMember = message.find("id");
    if (idMember == message.end() || idMember->is_null()) return std::nullopt;  // notifications are not carried out
    const Json& id = *idMember;
    const auto paramsMember = message.find("params");
    const Json params = paramsMember != message.end() && paramsMember->is_object() ? *paramsMember : Json::object();
    const std::string& name = method->get_ref<const std::string&>();

    if (name == "initialize") return resultResponse(id, initializeResult(params));
    if (name == "ping") return resultResponse(id, Json::object());
    if (name == "tools/list") {
        Json result = Json::object();
        result["tools"] = toolDefinitions();
        return resultResponse(id, result);
    }
    if (name == "tools/call") {
        const auto toolName = params.find("name");
        if (toolName == params.end() || !toolName->is_string() || !isTool(toolName->get_ref<const std::string&>()))
            return errorResponse(id, invalidParamsCode, "Unknown tool: " + toolNameText(params));
        const auto arguments = params.find("arguments");
        const Json args = arguments != params.end() && arguments->is_object() ? *arguments : Json::object();
        return resultResponse(id, callTool(toolName->get<std::string>(), args));
    }
    return errorResponse(id, methodNotFoundCode, "Method not found: " + name);
}

Json McpServer::initializeResult(const Json& params) {
    std::string version(supportedProtocolVersions.front());
    if (const auto requested = params.find("protocolVersion"); requested != params.end() && requested->is_string()) {
        const auto& text = requested->get_ref<const std::string&>();
        if (std::find(supportedProtocolVersions.begin(), supportedProtocolVersions.end(), text) !=
            supportedProtocolVersions.end())
            version = text;
    }
    const std::string buildVersionText = buildVersion();

    Json tools = Json::object();
    tools["listChanged"] = false;
    Json capabilities = Json::object();
    capabilities["tools"] = tools;
    Json serverInfo = Json::object();
    serverInfo["name"] = "stackyard";
    serverInfo["title"] = "Stackyard";
    serverInfo["version"] = buildVersionText.empty() ? "dev" : buildVersionText;

    Json result = Json::object();
    result["protocolVersion"] = version;
    result["capabilities"] = capabilities;
    result["serverInfo"] = serverInfo;
    result["instructions"] = instructions();
    return result;
}

const std::string& McpServer::instructions() {
    static const std::string text =
        "Stackyard keeps projects as folders inside roots — top-level locations such as code, notes, or video, each "
        "with its own new-project rules (template, git, .gitignore). Start with list_roots. Before creating, use "
        "search_projects (or preview_create_project) to see whether a folder already exists. create_project never "
        "overwrites: a name that exists is reused, and it answers `created` or `exists`, with the path either way. "
        "Projects can be named by folder name, visible name, ROOT/FOLDER, or path. Nothing here deletes anything; "
        "removing a root or folder from Stackyard is only possible from the `stackyard` CLI, with the person "
        "confirming in the app.";
    return text;
}

// ---- Tool results

Json McpServer::callTool(const std::string& name, const Json& arguments) {
    return runTool([&] { return dispatchTool(name, arguments); });
}

Json McpServer::runTool(const std::function<Json()>& operation) {
    std::optional<Automation::Failure> failure;
    try {
        return toolSuccessResult(operation(), false);
    } catch (const Automation::Failure& thrown) {
        failure = thrown;
    } catch (const std::exception& error) {
        failure = Automation::Failure("failed", error.what());
    } catch (...) {
        failure = Automation::Failure("failed", "The operation failed for an unknown reason.");
    }
    return toolErrorResult(*failure, true);
}

Json McpServer::toolSuccessResult(const Json& report, bool isError) {
    Json item = Json::object();
    item["type"] = "text";
    item["text"] = CommandLineInterface::encodeJSONOutput(report);
    Json result = Json::object();
    result["content"] = Json::array({item});
    result["structuredContent"] = structuredCopy(report);
    result["isError"] = isError;
    return result;
}

Json McpServer::toolErrorResult(const Automation::Failure& failure, bool isError) {
    const Json object = failureObject(failure);
    Json item = Json::object();
    item["type"] = "text";
    Json structured;
    try {
        item["text"] = CommandLineInterface::encodeFailureJSON(failure);
        structured = structuredCopy(object);
    } catch (const std::exception&) {
        // A failure holds only texts, which always encode; keep the result well-formed anyway.
        item["text"] = "{}";
        structured = Json::object();
    }
    Json result = Json::object();
    result["content"] = Json::array({item});
    result["structuredContent"] = structured;
    result["isError"] = isError;
    return result;
}

// ---- Answers

std::string McpServer::resultResponse(const Json& id, const Json& result) {
    Json answer = Json::object();
    answer["jsonrpc"] = kJsonRpcVersion;
    answer["id"] = id;
    answer["result"] = result;
    return encodeResponseLine(answer);
}

std::string McpServer::errorResponse(const Json& id, int code, std::string_view message) {
    Json error = Json::object();
    error["code"] = code;
    error["message"] = message;
    Json answer = Json::object();
    answer["jsonrpc"] = kJsonRpcVersion;
    answer["id"] = id;
    answer["error"] = error;
    return encodeResponseLine(answer);
}

std::string McpServer::encodeResponseLine(const Json& answer) {
    try {
        return writeJson(answer, JsonStyle::line());
    } catch (const std::exception&) {
        return std::string(internalErrorLine);
    }
}

}  // namespace stackyard
