#include "cli/McpServer.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <span>
#include <utility>

#include <unistd.h>

#include "cli/McpRequest.hpp"
#include "cli/OutputStream.hpp"
#include "cli/OutputText.hpp"
#include "core/BuildInfo.hpp"
#include "core/FileIO.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

namespace {

constexpr std::string_view kParseError = "Parse error";
constexpr std::string_view kInvalidRequest = "Invalid Request";
constexpr std::size_t kReadChunkBytes = std::size_t{64} * 1024;

// White space and line ends at both ends, Unicode's included (a no-break space, a line
// separator), as a client's editor or library may leave them.
std::string_view trimmed(std::string_view text) { return unicode::trimmingCodePoints(text, unicode::isWhiteSpace); }

std::string parseErrorResponse() { return McpServer::errorResponse("null", McpServer::parseErrorCode, kParseError); }

Json failureObject(const Automation::Failure& failure) {
    Json object = Json::object();
    object["error"] = failure.toJson();
    return object;
}

// The value as compact, sorted JSON read back, so that the structured copy holds exactly what
// the text says (invalid UTF-8 already replaced).
Json structuredCopy(const Json& value) { return parseJson(writeJson(value, JsonStyle::line())); }

// ---- Lines in, answers out

enum class Outcome { keepGoing, readerGone, failed };

// A reader that went away ends the loop as quietly as the end of the input.
int exitCode(Outcome outcome) { return outcome == Outcome::failed ? 1 : 0; }

// The next chunk of the input, read again when a signal cut the read short; 0 at its end, -1
// when the read fails.
ssize_t readChunk(int input, std::span<char> buffer) {
    for (;;) {
        const ssize_t count = ::read(input, buffer.data(), buffer.size());
        if (count >= 0 || errno != EINTR) return count;
    }
}

// Writes the answer with its line feed in one whole write, so that a reader never sees half a
// line.
Outcome reply(int output, std::string answer) {
    answer += '\n';
    const auto ec = writeAll(output, answer);
    if (!ec) return Outcome::keepGoing;
    return ec == std::errc::broken_pipe ? Outcome::readerGone : Outcome::failed;
}

Outcome answerLine(McpServer& server, int output, std::string_view line) {
    auto answer = server.handleRequestLine(line);
    return answer ? reply(output, std::move(*answer)) : Outcome::keepGoing;
}

// Cuts the input into lines as its chunks arrive. A line over the limit is never held: it is
// reported once, as soon as it passes the limit, and its bytes are dropped up to its line end.
class LineAssembler {
public:
    enum class Event { none, line, tooLong };

    // Takes the bytes up to and including the next line end from `bytes`, or all of them when
    // none follows. After `line`, the finished line is line() until clearLine().
    Event take(std::string_view& bytes) {
        const std::size_t end = bytes.find('\n');
        const Event event = append(bytes.substr(0, end));
        if (end == std::string_view::npos) {
            bytes = {};
            return event;
        }
        bytes.remove_prefix(end + 1);
        // The end of a line being skipped finishes nothing.
        if (std::exchange(skipping_, false)) return event;
        return Event::line;
    }

    [[nodiscard]] std::string_view line() const { return pending_; }
    // Keeps the buffer's room for the next line.
    void clearLine() { pending_.clear(); }
    [[nodiscard]] bool hasUnfinishedLine() const { return !skipping_ && !pending_.empty(); }

private:
    Event append(std::string_view piece) {
        if (skipping_) return Event::none;
        if (pending_.size() + piece.size() > McpServer::maxLineBytes) {
            pending_.clear();
            skipping_ = true;
            return Event::tooLong;
        }
        pending_.append(piece);
        return Event::none;
    }

    std::string pending_;    // the current line so far, never longer than the limit
    bool skipping_ = false;  // the current line is too long: drop it up to its line end
};

// Takes the next piece of `bytes` and answers what it completes: a line, or the refusal of one
// that grew too long.
Outcome answerNext(McpServer& server, int output, LineAssembler& lines, std::string_view& bytes) {
    switch (lines.take(bytes)) {
        case LineAssembler::Event::none: return Outcome::keepGoing;
        case LineAssembler::Event::tooLong: return reply(output, parseErrorResponse());
        case LineAssembler::Event::line: break;
    }
    const Outcome outcome = answerLine(server, output, lines.line());
    lines.clearLine();
    return outcome;
}

}  // namespace

// ---- The line loop

int McpServer::serveStdio() { return serve(STDIN_FILENO, STDOUT_FILENO); }

int McpServer::serve(int input, int output) {
    LineAssembler lines;
    std::array<char, kReadChunkBytes> chunk;
    for (;;) {
        const ssize_t count = readChunk(input, chunk);
        if (count < 0) return 1;
        if (count == 0) break;
        std::string_view bytes(chunk.data(), static_cast<std::size_t>(count));
        while (!bytes.empty()) {
            if (const auto outcome = answerNext(*this, output, lines, bytes); outcome != Outcome::keepGoing)
                return exitCode(outcome);
        }
    }
    // A last line without its line feed still counts.
    if (lines.hasUnfinishedLine()) return exitCode(answerLine(*this, output, lines.line()));
    return 0;
}

// ---- One message

std::optional<std::string> McpServer::handleRequestLine(std::string_view line) {
    const std::string_view text = trimmed(line);
    if (text.empty()) return std::nullopt;
    std::optional<McpRequest> request;
    try {
        request = McpRequest::read(text);
    } catch (const std::exception&) {
        request.reset();
    }
    if (!request) return parseErrorResponse();

    // Notifications (no id, or a null one) are not carried out and get no answer, whatever
    // they hold; so do answers a client sends back. A request without a method is answered,
    // so that its sender does not wait for ever.
    if (!request->id || (!request->method && request->isAnswer)) return std::nullopt;
    const std::string& id = *request->id;
    if (!request->method) return errorResponse(id, invalidRequestCode, kInvalidRequest);
    const std::string& name = *request->method;

    if (name == "initialize") return resultResponse(id, initializeResult(request->protocolVersion));
    if (name == "ping") return resultResponse(id, Json::object());
    if (name == "tools/list") {
        Json result = Json::object();
        result["tools"] = toolDefinitions();
        return resultResponse(id, result);
    }
    if (name == "tools/call") {
        if (!request->toolName || !isTool(*request->toolName))
            return errorResponse(id, invalidParamsCode,
                                 "Unknown tool: " + request->toolName.value_or(request->toolNameJson.value_or("")));
        return resultResponse(id, callTool(*request->toolName, request->arguments));
    }
    return errorResponse(id, methodNotFoundCode, "Method not found: " + name);
}

Json McpServer::initializeResult(const std::optional<std::string>& requestedVersion) {
    std::string version(supportedProtocolVersions.front());
    if (requestedVersion && std::find(supportedProtocolVersions.begin(), supportedProtocolVersions.end(),
                                      *requestedVersion) != supportedProtocolVersions.end())
        version = *requestedVersion;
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

// The answer's members in sorted order ("error", "id", "jsonrpc", "result").
std::string McpServer::resultResponse(std::string_view idJson, const Json& result) {
    std::string line = R"({"id":)";
    line += idJson;
    line += R"(,"jsonrpc":"2.0","result":)";
    try {
        line += writeJson(result, JsonStyle::line());
    } catch (const std::exception&) {
        return std::string(internalErrorLine);
    }
    line += '}';
    return line;
}

std::string McpServer::errorResponse(std::string_view idJson, int code, std::string_view message) {
    Json error = Json::object();
    error["code"] = code;
    error["message"] = message;
    std::string line = R"({"error":)";
    try {
        line += writeJson(error, JsonStyle::line());
    } catch (const std::exception&) {
        return std::string(internalErrorLine);
    }
    line += R"(,"id":)";
    line += idJson;
    line += R"(,"jsonrpc":"2.0"})";
    return line;
}

std::string McpServer::encodeResponseLine(const Json& answer) {
    try {
        return writeJson(answer, JsonStyle::line());
    } catch (const std::exception&) {
        return std::string(internalErrorLine);
    }
}

}  // namespace stackyard
