#pragma once
// The one JSON text writer of the program and the strict field reader behind every record.
//
// Values are nlohmann's ordered_json, so a record written "in field order" keeps the order
// in which its fields were set; the writer sorts keys when a format asks for it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace stackyard {

using Json = nlohmann::ordered_json;
using Timestamp = std::chrono::system_clock::time_point;

// How a JSON text is laid out. Each file format names its style once (below).
struct JsonStyle {
    bool pretty = false;       // one member per line, two-space indentation
    bool spacedColon = false;  // " : " between key and value (pretty only)
    bool sortKeys = false;     // keys of every object in ascending byte order
    bool escapeSlash = false;  // "/" written as "\/"
    bool finalNewline = false;

    bool operator==(const JsonStyle&) const = default;

    // config.json, recents.json and every other file of the data folder.
    static JsonStyle dataFile() { return {.pretty = true, .spacedColon = true, .sortKeys = true, .escapeSlash = true}; }
    // The command line's --json output and the text of MCP tool results.
    static JsonStyle report() { return {.pretty = true, .spacedColon = true, .sortKeys = true}; }
    // One JSON-RPC message per line.
    static JsonStyle line() { return {.sortKeys = true}; }
    // Mailbox request and answer files.
    static JsonStyle mailbox() { return {}; }
};

// An empty object with room for `members` members, or an empty array with room for
// `elements`: a record set field by field, or a list filled element by element, then never
// regrows (nlohmann's objects are vectors of members).
Json jsonObject(std::size_t members);
Json jsonArray(std::size_t elements);

// Writes `value` as JSON text. Whole numbers are written without a fraction, other doubles in
// their shortest round-trip form; invalid UTF-8 in strings and keys becomes U+FFFD.
// Throws JsonError for a number that JSON cannot hold (NaN, infinity).
std::string writeJson(const Json& value, const JsonStyle& style);

class JsonTextWriter;

// A list whose elements are written one at a time, so that a report of thousands of records
// never holds them all as values: `placeholder` is the empty array inside the written value
// that stands for it, and `element` writes element i (one value) to the writer.
struct JsonListSource {
    const Json* placeholder = nullptr;
    std::size_t count = 0;
    std::function<void(std::size_t, JsonTextWriter&)> element;
};
std::string writeJson(const Json& value, const JsonStyle& style, const JsonListSource& list);

// JSON text written piece by piece in the layout of a style. writeJson is built on it, so a
// record that writes itself here (without a value built first) gives the same text; such a
// record names its members in key order when the style sorts keys (sortsKeys).
class JsonTextWriter {
public:
    JsonTextWriter(std::string& out, const JsonStyle& style, const JsonListSource* list = nullptr);

    bool sortsKeys() const { return style_.sortKeys; }
    void beginObject();
    void key(std::string_view key);  // the next member's key; its value follows
    void endObject();
    void beginArray();
    void element();  // before each element's value
    void endArray();

    void value(std::string_view text);
    void value(bool boolean);
    void value(const Json& value);

private:
    void newline();
    void separate();

    std::string& out_;
    const JsonStyle& style_;
    const JsonListSource* list_;
    std::vector<bool> empty_;  // per open object or array: nothing written in it yet
};

// The writer's form of one string (quotes, escapes, U+FFFD for invalid UTF-8), appended.
void appendJsonString(std::string& out, std::string_view text, const JsonStyle& style);

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a whole JSON text; throws JsonError on anything that is not exactly one JSON value,
// on a NUL byte anywhere, or on arrays and objects nested deeper than `maxJsonNestingDepth`.
inline constexpr int maxJsonNestingDepth = 512;
Json parseJson(std::string_view text);
// Whether the text is what parseJson accepts, found without building the value.
bool isValidJson(std::string_view text);

// The clock counts nanoseconds in 64 bits: it holds the moments from 1677-09-21 to 2262-04-11,
// and these years whole. A date outside the clock is no date anywhere in the program.
inline constexpr int firstWholeClockYear = 1678;
inline constexpr int lastWholeClockYear = 2261;
// The moment `seconds` and `nanoseconds` after the Unix epoch; nothing when the clock cannot
// hold it.
std::optional<Timestamp> timestampFromUnixTime(std::int64_t seconds, std::int64_t nanoseconds = 0);

// ISO-8601 internet date-time in UTC with whole seconds: "2026-07-10T14:24:57Z".
std::string formatIsoDate(Timestamp t);
// Reads the internet date-time form ("Z" or a "+hh:mm" offset, optional fraction).
std::optional<Timestamp> parseIsoDate(std::string_view text);

std::string encodeBase64(std::string_view bytes);
std::optional<std::string> decodeBase64(std::string_view text);

// Strict typed access to the members of one JSON object. A missing key and null both mean
// "no value"; a required key without value, or any value of the wrong type or out of range,
// throws JsonError naming the record and key.
class JsonFields {
public:
    JsonFields(const Json& object, std::string_view recordName);

    bool has(std::string_view key) const;  // present and not null
    const Json& value(std::string_view key) const;

    std::string string(std::string_view key) const;
    std::optional<std::string> optionalString(std::string_view key) const;
    bool boolean(std::string_view key) const;
    std::optional<bool> optionalBoolean(std::string_view key) const;
    std::int64_t int64(std::string_view key) const;
    std::optional<std::int64_t> optionalInt64(std::string_view key) const;
    std::optional<std::uint32_t> optionalUInt32(std::string_view key) const;
    std::optional<double> optionalDouble(std::string_view key) const;
    std::optional<Timestamp> optionalDate(std::string_view key) const;
    std::optional<std::string> optionalBytes(std::string_view key) const;  // Base64 text
    std::vector<std::string> stringList(std::string_view key) const;
    std::optional<std::map<std::string, std::string>> optionalStringMap(std::string_view key) const;
    const Json& array(std::string_view key) const;
    const Json* optionalArray(std::string_view key) const;
    const Json& object(std::string_view key) const;
    const Json* optionalObject(std::string_view key) const;

    [[noreturn]] void fail(std::string_view key, std::string_view problem) const;

private:
    const Json& object_;
    std::string record_;
};

// Typed reading of single values, shared by JsonFields and other strict readers.
std::optional<std::int64_t> jsonToInt64(const Json& v);
std::optional<std::uint64_t> jsonToUInt64(const Json& v);

}  // namespace stackyard
