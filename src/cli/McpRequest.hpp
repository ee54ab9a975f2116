#pragma once
// One JSON-RPC line as the MCP server reads it. The whole line is checked to be JSON, but only
// what the server looks at is taken out of it: the method, the id as the text it is echoed
// as, and of "params" the tool name, the protocol version and the tool's arguments. Nothing
// else is built or copied, so a line of millions of values the server never reads costs
// little more than the line itself.
#include <optional>
#include <string>
#include <string_view>

#include "core/Json.hpp"

namespace stackyard {

struct McpRequest {
    std::optional<std::string> method;  // "method" when it is a string
    // "id" as compact JSON with sorted keys, as answers carry it; nothing when it is absent
    // or null.
    std::optional<std::string> id;
    bool isAnswer = false;  // it holds "result" or "error": an answer a client sent back

    // Of "params", when that is an object:
    std::optional<std::string> toolName;         // "name" when it is a string
    std::optional<std::string> toolNameJson;     // "name" as compact JSON when it is another value
    std::optional<std::string> protocolVersion;  // "protocolVersion" when it is a string
    // The members of "arguments" (an empty object when it is no object): texts, numbers,
    // true, false and null as they are; a list or object only as an empty one of its kind,
    // since no tool reads inside one.
    Json arguments = Json::object();

    bool operator==(const McpRequest&) const = default;

    // Nothing when the line is not exactly one JSON object (nesting no deeper than
    // maxJsonNestingDepth, valid UTF-8, numbers in range).
    static std::optional<McpRequest> read(std::string_view line);

    // A JSON value's text as compact JSON with keys sorted at every level and "/" unescaped;
    // members of one object with the same key keep the last one's value, as a parser would.
    // `json` must be valid JSON text. Throws JsonError for a number JSON cannot hold.
    static std::string canonicalText(std::string_view json);
};

}  // namespace stackyard
