#include "cli/McpRequest.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace stackyard {

namespace {

// Reading spans of text that has already been checked to be valid JSON: every value is well
// formed, so values can be skipped and members walked without a parser.
class ValidJson {
public:
    explicit ValidJson(std::string_view text) : text_(text) {}

    std::size_t skipSpace(std::size_t pos) const {
        while (pos < text_.size() &&
               (text_[pos] == ' ' || text_[pos] == '\t' || text_[pos] == '\n' || text_[pos] == '\r'))
            ++pos;
        return pos;
    }

    // The end of the string token that starts at `pos` (just past its closing quote).
    std::size_t skipString(std::size_t pos) const {
        ++pos;
        for (;;) {
            const std::size_t stop = text_.find_first_of("\"\\", pos);
            if (text_[stop] == '"') return stop + 1;
            pos = stop + 2;  // a backslash and the character it escapes
        }
    }

    // The end of the value that starts at `pos`.
    std::size_t skipValue(std::size_t pos) const {
        const char c = text_[pos];
        if (c == '"') return skipString(pos);
        if (c != '{' && c != '[') {
            while (pos < text_.size() && std::strchr(",}] \t\n\r", text_[pos]) == nullptr) ++pos;
            return pos;
        }
        int depth = 0;
        for (;;) {
            const char d = text_[pos];
            if (d == '"') {
                pos = skipString(pos);
                continue;
            }
            if (d == '{' || d == '[')
                ++depth;
            else if ((d == '}' || d == ']') && --depth == 0)
                return pos + 1;
            ++pos;
        }
    }

    // Calls `visit` with the key token and the value span of each member of the object that
    // starts at `pos`, in text order.
    void forEachMember(std::size_t pos,
                       const std::function<void(std::string_view key, std::string_view value)>& visit) const {
        pos = skipSpace(pos + 1);
        while (text_[pos] != '}') {
            const std::size_t keyEnd = skipString(pos);
            const std::string_view key = text_.substr(pos, keyEnd - pos);
            const std::size_t valueStart = skipSpace(skipSpace(keyEnd) + 1);  // past the colon
            const std::size_t valueEnd = skipValue(valueStart);
            visit(key, text_.substr(valueStart, valueEnd - valueStart));
            pos = skipSpace(valueEnd);
            if (text_[pos] == ',') pos = skipSpace(pos + 1);
        }
    }

    // Calls `visit` with the span of each element of the array that starts at `pos`.
    void forEachElement(std::size_t pos, const std::function<void(std::string_view element)>& visit) const {
        pos = skipSpace(pos + 1);
        while (text_[pos] != ']') {
            const std::size_t end = skipValue(pos);
            visit(text_.substr(pos, end - pos));
            pos = skipSpace(end);
            if (text_[pos] == ',') pos = skipSpace(pos + 1);
        }
    }

    std::size_t offsetOf(std::string_view span) const { return static_cast<std::size_t>(span.data() - text_.data()); }

private:
    std::string_view text_;
};

// The text a string token stands for.
std::string stringValue(std::string_view token) {
    const std::string_view inside = token.substr(1, token.size() - 2);
    if (inside.find('\\') == std::string_view::npos) return std::string(inside);
    return parseJson(token).get<std::string>();
}

bool isString(std::string_view value) { return value.front() == '"'; }

// What a tool argument keeps of its value: a list or object only as an empty one of its kind.
Json argumentValue(std::string_view value) {
    if (value.front() == '{') return Json::object();
    if (value.front() == '[') return Json::array();
    return parseJson(value);
}

void appendCanonical(const ValidJson& json, std::string_view value, std::string& out) {
    switch (value.front()) {
        case '{': {
            struct Member {
                std::string key;
                std::string_view value;
            };
            std::vector<Member> members;
            json.forEachMember(json.offsetOf(value), [&](std::string_view key, std::string_view v) {
                members.push_back({stringValue(key), v});
            });
            std::stable_sort(members.begin(), members.end(),
                             [](const Member& a, const Member& b) { return a.key < b.key; });
            out += '{';
            bool first = true;
            for (std::size_t i = 0; i < members.size(); ++i) {
                // Of several members with one key, the last one's value is the member's.
                if (i + 1 < members.size() && members[i + 1].key == members[i].key) continue;
                if (!first) out += ',';
                first = false;
                appendJsonString(out, members[i].key, JsonStyle::line());
                out += ':';
                appendCanonical(json, members[i].value, out);
            }
            out += '}';
            return;
        }
        case '[': {
            out += '[';
            bool first = true;
            json.forEachElement(json.offsetOf(value), [&](std::string_view element) {
                if (!first) out += ',';
                first = false;
                appendCanonical(json, element, out);
            });
            out += ']';
            return;
        }
        case '"': appendJsonString(out, stringValue(value), JsonStyle::line()); return;
        default: out += writeJson(parseJson(value), JsonStyle::line());
    }
}

// The value spans of the members called `names` in the object that starts at `pos`, in the
// order of `names`. Of members with the same key the last counts, as with any JSON parser.
template <std::size_t N>
std::array<std::optional<std::string_view>, N> findMembers(const ValidJson& json, std::size_t pos,
                                                           const std::array<std::string_view, N>& names) {
    std::array<std::optional<std::string_view>, N> found;
    json.forEachMember(pos, [&](std::string_view key, std::string_view value) {
        const std::string name = stringValue(key);
        const auto named = std::find(names.begin(), names.end(), name);
        if (named != names.end()) found.at(static_cast<std::size_t>(named - names.begin())) = value;
    });
    return found;
}

// The text of a member that is a string; nothing for one that is absent or another value.
std::optional<std::string> stringOf(std::optional<std::string_view> value) {
    if (value && isString(*value)) return stringValue(*value);
    return std::nullopt;
}

bool isObject(std::optional<std::string_view> value) { return value && value->front() == '{'; }

// What the server reads of "params": the tool's name, the protocol version and the tool's
// arguments.
void readParams(const ValidJson& json, std::string_view params, McpRequest& request) {
    const auto [toolName, protocolVersion, arguments] =
        findMembers<3>(json, json.offsetOf(params), {"name", "protocolVersion", "arguments"});
    request.toolName = stringOf(toolName);
    // A name of another kind is kept as its text, for the unknown-tool answer to show.
    if (toolName && !isString(*toolName) && *toolName != "null")
        request.toolNameJson = McpRequest::canonicalText(*toolName);
    request.protocolVersion = stringOf(protocolVersion);
    if (isObject(arguments)) {
        json.forEachMember(json.offsetOf(*arguments), [&](std::string_view key, std::string_view value) {
            request.arguments[stringValue(key)] = argumentValue(value);
        });
    }
}

}  // namespace

std::string McpRequest::canonicalText(std::string_view text) {
    const ValidJson json(text);
    const std::size_t start = json.skipSpace(0);
    std::string out;
    appendCanonical(json, text.substr(start, json.skipValue(start) - start), out);
    return out;
}

std::optional<McpRequest> McpRequest::read(std::string_view line) {
    if (!isValidJson(line)) return std::nullopt;
    const ValidJson json(line);
    const std::size_t start = json.skipSpace(0);
    if (line[start] != '{') return std::nullopt;

    const auto [method, id, params, result, error] =
        findMembers<5>(json, start, {"method", "id", "params", "result", "error"});
    McpRequest request;
    request.isAnswer = result || error;
    request.method = stringOf(method);
    if (id && *id != "null") request.id = canonicalText(*id);
    if (isObject(params)) readParams(json, *params, request);
    return request;
}

}  // namespace stackyard
