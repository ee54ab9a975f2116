/*
 * Turns Json values into text and text back into Json values, and reads typed fields, dates and
 * Base64 out of parsed records. Writing runs through JsonTextWriter, whose stack of open
 * containers decides commas and indentation; objects pass through writeObject, which settles key
 * order and duplicate keys before anything of them is written. Parsing first scans the raw text
 * for NUL bytes and deep nesting and only then hands it to nlohmann. JsonFields sits on top of a
 * parsed object and turns a missing or mistyped field into a JsonError naming the record and the
 * key, using the number, date and Base64 helpers defined before it.
 */
#include "core/Json.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <set>
#include <span>

#include <unicode/utf8.h>

#include "core/Unicode.hpp"

namespace stackyard {

namespace {

// Characters written as they are: printable ASCII but the quote, the backslash and, when the
// style escapes it, "/". Runs of them are copied whole.
constexpr std::array<bool, 256> plainCharacters(bool escapeSlash) {
    // Starts all false, so control characters and bytes from 0x80 up stay false and take the slow
    // path in appendEscapedString, where they are escaped or checked as UTF-8.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\' && !(escapeSlash && c == '/');
    return plain;
}
// Both tables are computed at compile time and indexed by the raw byte, which is why they have 256
// entries.
constexpr std::array<bool, 256> kPlain = plainCharacters(false), kPlainEscapingSlash = plainCharacters(true);

// Alternates between two steps: copy the longest run of plain bytes, then decode one character
// that needs a decision. For ab"c it copies ab, writes the escaped quote, then copies c. Bytes
// above ASCII are checked, since the output must be valid UTF-8 even when the input is not.
void appendEscapedString(std::string& out, std::string_view s, bool escapeSlash) {
    out += '"';
    // The bytes must be unsigned: as a signed char, 0xC3 would be a negative index into the table.
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    const int32_t length = static_cast<int32_t>(s.size());
    const auto& plain = escapeSlash ? kPlainEscapingSlash : kPlain;
    int32_t i = 0;
    while (i < length) {
        int32_t run = i;
        while (run < length && plain[bytes[run]]) ++run;
        if (run > i) {
            out.append(s.data() + i, static_cast<size_t>(run - i));
            i = run;
            continue;
        }
        // U8_NEXT moves i past the character, so its start is kept for copying the original bytes
        // below.
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT gives a negative code point for an ill-formed sequence and has still advanced i,
        // so the loop goes on behind it.
        if (c < 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD for every invalid sequence
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '/': out += escapeSlash ? "\\/" : "/"; break;
            default:
                if (c < 0x20) {
                    static constexpr char hex[] = "0123456789abcdef";
                    const char escape[] = {'\\', 'u', '0', '0', hex[(c >> 4) & 0xF], hex[c & 0xF]};
                    out.append(escape, sizeof escape);
                } else {
                    out.append(s.data() + start, static_cast<size_t>(i - start));
                }
        }
    }
    out += '"';
}

// The text with every invalid sequence replaced by U+FFFD, as the writer writes it.
std::string replacingInvalidUtf8(std::string_view s) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    const int32_t length = static_cast<int32_t>(s.size());
    std::string out;
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        // Has to step over bad bytes exactly as appendEscapedString does; otherwise keys judged
        // different here could come out equal in the text.
        U8_NEXT(bytes, i, length, c);
        if (c < 0)
            out += "\xEF\xBF\xBD";
        else
            out.append(s.data() + start, static_cast<std::size_t>(i - start));
    }
    return out;
}

// Writes whole numbers without a fraction or exponent, so 3.0 becomes 3 and reads back as an
// integer; jsonToInt64 and jsonToUInt64 accept both forms. Other values get the shortest digits
// that read back as the same double, such as 0.1.
void appendDouble(std::string& out, double d) {
    if (!std::isfinite(d)) throw JsonError("JSON cannot hold a number that is not finite");
    // The bound lies below 2^53 (about 9.007e15), so the value is an exact integer and the cast to
    // long long cannot overflow. Larger whole numbers go to to_chars, which may use an exponent.
    if (d == std::trunc(d) && std::fabs(d) < 9.0e15) {
        out += std::to_string(static_cast<long long>(d));
        return;
    }
    // The shortest form of a double takes at most 24 characters, so 32 is enough and ec needs no
    // check.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    out.append(buffer, end);
}

// An object's member as it is ordered for writing.
using Member = std::pair<const std::string*, const Json*>;
// The limit up to which writeObject needs no heap for its member list and sortMembersByKey uses
// insertion sort.
constexpr std::size_t kMembersOnStack = 16;

// Keys that are no UTF-8 are written with U+FFFD, which can make two keys one (two folder
// names that differ only in such bytes): the keys are then compared and sorted as written, and
// only the first of equal ones is kept, so no text holds a key twice. `written` holds the keys
// the members then point to; the number of members kept.
std::size_t keepFirstOfWrittenKeys(std::span<Member> members, std::vector<std::string>& written) {
    written.reserve(members.size());
    // All replaced keys are stored before a pointer or view to one is taken below, because a
    // growing vector could move them.
    for (const auto& member : members) written.push_back(replacingInvalidUtf8(*member.first));
    std::set<std::string_view> seen;
    std::size_t kept = 0;
    // Compacts in place: kept never runs ahead of i, so no member is overwritten before it is
    // read. The keys "a\xFF" and "a\xFE" are both written as a plus U+FFFD, so the second is
    // dropped and 1 is returned.
    for (std::size_t i = 0; i < members.size(); ++i)
        if (seen.insert(written[i]).second) members[kept++] = {&written[i], members[i].second};
    return kept;
}

// Orders keys by their bytes, which for UTF-8 is also code point order; no locale or letter case
// plays a part, so "Z" comes before "a".
void sortMembersByKey(std::span<Member> members) {
    const auto byKey = [](const Member& a, const Member& b) { return *a.first < *b.first; };
    if (members.size() > kMembersOnStack) {
        std::stable_sort(members.begin(), members.end(), byKey);
        return;
    }
    // Insertion sort: stable, and no buffer for so few.
    for (std::size_t i = 1; i < members.size(); ++i)
        for (std::size_t j = i; j > 0 && byKey(members[j], members[j - 1]); --j) std::swap(members[j], members[j - 1]);
}

// Collects pointers to the members, repairs and sorts that list, then writes it. Nothing is copied
// out of v, so v must stay unchanged meanwhile. The pointers also keep each value's address, by
// which JsonTextWriter::value recognises the list placeholder.
void writeObject(JsonTextWriter& writer, const Json& v) {
    // Records have a handful of members: they are ordered on the stack, and only a large
    // object (a map from the data files) needs the heap.
    std::array<Member, kMembersOnStack> onStack;
    std::vector<Member> onHeap;
    if (v.size() > kMembersOnStack) onHeap.resize(v.size());
    // Tests the same condition as the resize above, so first points at storage with room for every
    // member; exactly 16 members still fit on the stack.
    Member* const first = v.size() > kMembersOnStack ? onHeap.data() : onStack.data();
    std::size_t count = 0;
    bool replacedKeys = false;
    for (auto it = v.begin(); it != v.end(); ++it) {
        first[count++] = {&it.key(), &it.value()};
        replacedKeys = replacedKeys || !unicode::isValidUtf8(it.key());
    }
    // Declared outside the if because the members may point into it until the last key is written.
    std::vector<std::string> written;
    // Must come before sorting, because a replaced key can sort elsewhere than its original bytes.
    // Without sorting, the members keep the order in which v lists them.
    if (replacedKeys) count = keepFirstOfWrittenKeys(std::span<Member>(first, count), written);
    const std::span<Member> members(first, count);
    if (writer.sortsKeys()) sortMembersByKey(members);
    writer.beginObject();
    for (const auto& [name, member] : members) {
        writer.key(*name);
        writer.value(*member);
    }
    writer.endObject();
}

}  // namespace

// Appends to the caller's string and leaves its earlier content alone. When a value cannot be
// written, the JsonError leaves the text up to that point in the string.
JsonTextWriter::JsonTextWriter(std::string& out, const JsonStyle& style, const JsonListSource* list)
    : out_(out), style_(style), list_(list) {}

void JsonTextWriter::newline() {
    if (!style_.pretty) return;
    out_ += '\n';
    // One stack entry per open container gives the depth, at two spaces each.
    out_.append(empty_.size() * 2, ' ');
}

// Every key and array element starts here. The top of empty_ is true until the container has its
// first item: in [1,2] the first call writes no comma and clears the flag, the second writes one.
// A container must be open, since back() on an empty stack is undefined.
void JsonTextWriter::separate() {
    if (!empty_.back()) out_ += ',';
    empty_.back() = false;
    newline();
}

void JsonTextWriter::beginObject() {
    out_ += '{';
    empty_.push_back(true);
}

// Must be followed by exactly one value, because the comma before the next member comes from the
// next call of key().
void JsonTextWriter::key(std::string_view key) {
    separate();
    appendEscapedString(out_, key, style_.escapeSlash);
    out_ += style_.pretty ? (style_.spacedColon ? " : " : ": ") : ":";
}

void JsonTextWriter::endObject() {
    const bool wasEmpty = empty_.back();
    // Popped before the line break, so the closing brace is indented like the line that opened the
    // object. An empty object gets no line break and stays {}.
    empty_.pop_back();
    if (!wasEmpty) newline();
    out_ += '}';
}

void JsonTextWriter::beginArray() {
    out_ += '[';
    empty_.push_back(true);
}

// Has to be called before each array element; value() itself writes no comma.
void JsonTextWriter::element() { separate(); }

void JsonTextWriter::endArray() {
    const bool wasEmpty = empty_.back();
    empty_.pop_back();
    if (!wasEmpty) newline();
    out_ += ']';
}

void JsonTextWriter::value(std::string_view text) { appendEscapedString(out_, text, style_.escapeSlash); }

void JsonTextWriter::value(bool boolean) { out_ += boolean ? "true" : "false"; }

void JsonTextWriter::value(const Json& v) {
    // Compares addresses, not contents: an equal value elsewhere is written normally, and a copy
    // of the placeholder would not be recognised.
    if (list_ && &v == list_->placeholder) {
        beginArray();
        for (std::size_t i = 0; i < list_->count; ++i) {
            element();
            // Measures the first element to size the rest: with 11 elements and a first one of 200
            // bytes, 200 * 10 * 5 / 4 = 2500 further bytes are reserved, a quarter more than the
            // plain estimate.
            const std::size_t before = out_.size();
            // The callback has to append one value for index i; the comma and line break before it
            // are already written.
            list_->element(i, *this);
            // Room for the rest at about the first element's size, rather than regrowing the
            // text (and copying all of it) again and again.
            if (i == 0) out_.reserve(out_.size() + (out_.size() - before) * (list_->count - 1) * 5 / 4);
        }
        endArray();
        return;
    }
    switch (v.type()) {
        case Json::value_t::null: out_ += "null"; break;
        case Json::value_t::boolean: value(v.get<bool>()); break;
        case Json::value_t::number_integer: out_ += std::to_string(v.get<std::int64_t>()); break;
        case Json::value_t::number_unsigned: out_ += std::to_string(v.get<std::uint64_t>()); break;
        case Json::value_t::number_float: appendDouble(out_, v.get<double>()); break;
        // The view is spelled out because a std::string converts to Json just as well as to a
        // string_view, which would make the call ambiguous.
        case Json::value_t::string: value(std::string_view(v.get_ref<const std::string&>())); break;
        case Json::value_t::array:
            beginArray();
            for (const auto& e : v) {
                element();
                value(e);
            }
            endArray();
            break;
        case Json::value_t::object: writeObject(*this, v); break;
        case Json::value_t::binary:
        case Json::value_t::discarded: throw JsonError("value cannot be written as JSON");
    }
}

// Reserves on the container inside the value, since Json has no reserve of its own. The object is
// still empty; the count only saves regrowth.
Json jsonObject(std::size_t members) {
    Json object = Json::object();
    object.get_ref<Json::object_t&>().reserve(members);
    return object;
}

Json jsonArray(std::size_t elements) {
    Json array = Json::array();
    array.get_ref<Json::array_t&>().reserve(elements);
    return array;
}

void appendJsonString(std::string& out, std::string_view text, const JsonStyle& style) {
    appendEscapedString(out, text, style.escapeSlash);
}

std::string writeJson(const Json& value, const JsonStyle& style) {
    std::string out;
    // The final newline is added here and not by the writer, so text built directly with a
    // JsonTextWriter ends without one.
    JsonTextWriter(out, style).value(value);
    if (style.finalNewline) out += '\n';
    return out;
}

std::string writeJson(const Json& value, const JsonStyle& style, const JsonListSource& list) {
    std::string out;
    JsonTextWriter(out, style, &list).value(value);
    if (style.finalNewline) out += '\n';
    return out;
}

namespace {

// Whether arrays and objects nest deeper than the limit anywhere in the text, looking at the
// brackets outside strings. Text that is not JSON may be judged either way; the parser
// refuses it then.
bool nestsTooDeep(std::string_view text, int limit) {
    // Counts both kinds of bracket together, so with a limit of 2 the text [{[ is refused at its
    // third bracket. It uses no recursion, so the check itself cannot exhaust the stack.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The escape is tested first, so the second backslash of a pair does not escape the
            // quote behind it, and an escaped quote does not end the string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

Json parseJson(std::string_view text) {
    // nlohmann stops at a NUL byte as at the end of the text: "{...}\0garbage" would read as
    // "{...}" while "{...}garbage" is refused. No JSON text holds a raw NUL.
    if (text.find('\0') != std::string_view::npos) throw JsonError("JSON text holds a NUL byte");
    // nlohmann parses any depth but copies and compares recursively: a hostile file of a
    // hundred thousand brackets would take the process down long after it was read.
    if (nestsTooDeep(text, maxJsonNestingDepth))
        throw JsonError("JSON nests deeper than " + std::to_string(maxJsonNestingDepth) + " levels");
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Callers meet only JsonError for bad text and need not know nlohmann's exception types.
        throw JsonError(e.what());
    }
}

namespace {

// Takes every event and keeps nothing: a check of the text alone.
struct CheckingSax : nlohmann::json_sax<Json> {
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false makes sax_parse report failure instead of throwing.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

}  // namespace

// Applies the same NUL and nesting checks as parseJson, so text that parseJson refuses for these
// reasons is not called valid here. No Json tree is built, and bad syntax gives false rather than
// an exception.
bool isValidJson(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return false;
    if (nestsTooDeep(text, maxJsonNestingDepth)) return false;
    CheckingSax sax;
    return Json::sax_parse(text.begin(), text.end(), &sax);
}

std::string formatIsoDate(Timestamp t) {
    // Rounds down rather than towards zero, which matters before 1970: half a second before the
    // epoch becomes 1969-12-31T23:59:59Z. The fraction is lost, so parsing the result gives whole
    // seconds.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(t);
    const std::time_t tt = std::chrono::system_clock::to_time_t(seconds);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}

namespace {

// The number written by `count` digits at `pos`, or nothing.
std::optional<int> digitsAt(std::string_view s, size_t pos, size_t count) {
    // Text that is too short yields nothing, so callers can ask for fixed positions without
    // checking the length first. Signs and spaces are refused too, as only the digits 0 to 9 pass.
    if (pos + count > s.size()) return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        value = value * 10 + (s[i] - '0');
    }
    return value;
}

bool charAt(std::string_view s, size_t pos, char c) { return pos < s.size() && s[pos] == c; }

// Checks the fixed positions in a text like 2024-05-01T10:20:30; the digits between them are
// checked by digitsAt.
bool hasDateTimeSeparators(std::string_view s) {
    return charAt(s, 4, '-') && charAt(s, 7, '-') && (charAt(s, 10, 'T') || charAt(s, 10, 't')) && charAt(s, 13, ':') &&
           charAt(s, 16, ':');
}

// The fraction of a second at `pos` (".ddd…", or none), in nanoseconds, moving `pos` past it;
// nothing for a '.' without digits.
std::optional<long long> fractionAt(std::string_view s, size_t& pos) {
    if (!charAt(s, pos, '.')) return 0;
    ++pos;
    const size_t start = pos;
    // The first digit counts 100,000,000 ns, so .25 gives 200,000,000 + 50,000,000. After nine
    // digits scale is 0 and further digits are passed over without effect, which keeps the value
    // below one second.
    long long scale = 100000000, value = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        value += (s[pos] - '0') * scale;
        scale /= 10;
        ++pos;
    }
    if (pos == start) return std::nullopt;
    return value;
}

// The zone at `pos` ("Z" or "+hh:mm"/"-hh:mm") as seconds east of UTC, moving `pos` past it.
std::optional<int> zoneOffsetAt(std::string_view s, size_t& pos) {
    if (charAt(s, pos, 'Z') || charAt(s, pos, 'z')) {
        ++pos;
        return 0;
    }
    if (!charAt(s, pos, '+') && !charAt(s, pos, '-')) return std::nullopt;
    // For -05:30 the result is -(5 * 3600 + 30 * 60) = -19800. The colon is required, and the
    // whole zone takes six characters.
    const int sign = s[pos] == '-' ? -1 : 1;
    const auto oh = digitsAt(s, pos + 1, 2), om = digitsAt(s, pos + 4, 2);
    if (!oh || !om || !charAt(s, pos + 3, ':')) return std::nullopt;
    pos += 6;
    return sign * (*oh * 3600 + *om * 60);
}

}  // namespace

// Reads the fixed 19-character date and time first, then an optional fraction and a required zone.
// Anything malformed, left over at the end or outside the range of Timestamp gives nothing.
std::optional<Timestamp> parseIsoDate(std::string_view s) {
    const auto year = digitsAt(s, 0, 4), month = digitsAt(s, 5, 2), day = digitsAt(s, 8, 2);
    const auto hour = digitsAt(s, 11, 2), minute = digitsAt(s, 14, 2), second = digitsAt(s, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (!hasDateTimeSeparators(s)) return std::nullopt;
    // Second 60 is let through for leap seconds and runs over into the next minute: 23:59:60
    // becomes 00:00:00 of the next day.
    if (*month < 1 || *month > 12 || *day < 1 || *hour > 23 || *minute > 59 || *second > 60) return std::nullopt;
    using namespace std::chrono;
    const year_month_day ymd{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                             std::chrono::day{static_cast<unsigned>(*day)}};
    // Catches days the month does not have, such as 30 February, or 29 February outside a leap
    // year.
    if (!ymd.ok()) return std::nullopt;
    size_t pos = 19;
    const auto fraction = fractionAt(s, pos);
    if (!fraction) return std::nullopt;
    const auto offset = zoneOffsetAt(s, pos);
    if (!offset || pos != s.size()) return std::nullopt;
    // Local time minus the offset is UTC: 10:00:00-05:30 becomes 15:30:00. The fraction is passed
    // on separately and always counts forward, also before 1970: 23:59:59.5 on 1969-12-31 is -1 s
    // plus 500,000,000 ns.
    const auto local = sys_days{ymd} + hours{*hour} + minutes{*minute} + seconds{*second};
    return timestampFromUnixTime((local - seconds{*offset}).time_since_epoch().count(), *fraction);
}

std::optional<Timestamp> timestampFromUnixTime(std::int64_t seconds, std::int64_t nanoseconds) {
    using namespace std::chrono;
    // Whole seconds first, so that the check itself cannot overflow.
    constexpr std::int64_t limit = duration_cast<std::chrono::seconds>(Timestamp::duration::max()).count() - 1;
    // The limit is one second short of the largest Timestamp, and the nanoseconds must stay under
    // one second either way, so their sum still fits.
    if (seconds > limit || seconds < -limit || nanoseconds <= -1'000'000'000 || nanoseconds >= 1'000'000'000)
        return std::nullopt;
    return Timestamp(
        duration_cast<Timestamp::duration>(std::chrono::seconds(seconds) + std::chrono::nanoseconds(nanoseconds)));
}

namespace {
constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

// Each three bytes form a 24-bit number that is cut into four 6-bit indexes: "Man" gives TWFu. One
// or two bytes left over are filled up with zero bits and "=", so "Ma" gives TWE= and "M" gives
// TQ==.
std::string encodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The uint8_t casts keep bytes from 0x80 up from being sign-extended into the bits of
        // their neighbours.
        const uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += kBase64Alphabet[(n >> shift) & 63];
    }
    if (const size_t rest = bytes.size() - i; rest > 0) {
        uint32_t n = uint8_t(bytes[i]) << 16;
        if (rest == 2) n |= uint8_t(bytes[i + 1]) << 8;
        out += kBase64Alphabet[(n >> 18) & 63];
        out += kBase64Alphabet[(n >> 12) & 63];
        out += rest == 2 ? kBase64Alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The strict inverse of encodeBase64: a length that is no multiple of four, a line break or a
// character outside the alphabet gives nothing. Empty text is valid and gives an empty string.
std::optional<std::string> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t n = 0;
        int padding = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // Shifts for padding too, so the real bits always end up at the top of the 24: TWE=
            // has one padding character and yields the two bytes "Ma".
            n <<= 6;
            if (c == '=') {
                // Padding only at the very end, and at most two characters of it.
                if (i + 4 != text.size() || j < 2) return std::nullopt;
                ++padding;
                continue;
            }
            // Refuses a letter after "=", as in TQ=E.
            if (padding) return std::nullopt;
            const auto index = kBase64Alphabet.find(c);
            if (index == std::string_view::npos) return std::nullopt;
            n |= static_cast<uint32_t>(index);
        }
        out += static_cast<char>((n >> 16) & 0xFF);
        if (padding < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

std::optional<std::int64_t> jsonToInt64(const Json& v) {
    // is_number_integer is also true for unsigned values, so these are excluded here and get their
    // own range check below.
    if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<std::int64_t>();
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // A whole number written with a fraction ("3.0") still counts; 1.5 does not.
        if (std::isfinite(d) && d == std::trunc(d) && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18)
            return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

// Takes the same forms as jsonToInt64, but from 0 to 2^64 - 1. The unsigned test comes first, so
// the integer branch below sees only signed values.
std::optional<std::uint64_t> jsonToUInt64(const Json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>();
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < 0) return std::nullopt;
        return static_cast<std::uint64_t>(i);
    }
    if (v.is_number_float()) {
        // The upper bound is 2^64 and is excluded, because that value no longer fits and casting
        // it would be undefined.
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && d >= 0 && d < 1.8446744073709552e19)
            return static_cast<std::uint64_t>(d);
    }
    return std::nullopt;
}

// Without this check a list or a plain value would look like a record with every field missing, as
// find() on a value that is no object finds nothing.
JsonFields::JsonFields(const Json& object, std::string_view recordName) : object_(object), record_(recordName) {
    if (!object_.is_object()) throw JsonError(record_ + ": expected a JSON object");
}

// Always throws, so the callers use their value right after a failed check without returning
// first. The message reads like: record: "key" is missing.
void JsonFields::fail(std::string_view key, std::string_view problem) const {
    throw JsonError(record_ + ": \"" + std::string(key) + "\" " + std::string(problem));
}

// A null field counts as absent. The optional readers therefore give nothing for both, but still
// throw when a value of the wrong type is present.
bool JsonFields::has(std::string_view key) const {
    const auto it = object_.find(key);
    return it != object_.end() && !it->is_null();
}

// Returns a reference into the record, not a copy, so it is valid only while the record lives and
// is not changed.
const Json& JsonFields::value(std::string_view key) const {
    const auto it = object_.find(key);
    if (it == object_.end() || it->is_null()) fail(key, "is missing");
    return *it;
}

std::string JsonFields::string(std::string_view key) const {
    const Json& v = value(key);
    if (!v.is_string()) fail(key, "must be text");
    return v.get<std::string>();
}

std::optional<std::string> JsonFields::optionalString(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    return string(key);
}

bool JsonFields::boolean(std::string_view key) const {
    const Json& v = value(key);
    if (!v.is_boolean()) fail(key, "must be true or false");
    return v.get<bool>();
}

std::optional<bool> JsonFields::optionalBoolean(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    return boolean(key);
}

std::int64_t JsonFields::int64(std::string_view key) const {
    const auto n = jsonToInt64(value(key));
    if (!n) fail(key, "must be a whole number in the 64-bit range");
    return *n;
}

std::optional<std::int64_t> JsonFields::optionalInt64(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    return int64(key);
}

std::optional<std::uint32_t> JsonFields::optionalUInt32(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    const auto n = jsonToUInt64(value(key));
    // The range is checked before the cast, which would otherwise turn 4294967296 into 0.
    if (!n || *n > std::numeric_limits<std::uint32_t>::max()) fail(key, "must be a whole number from 0 to 4294967295");
    return static_cast<std::uint32_t>(*n);
}

std::optional<double> JsonFields::optionalDouble(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    const Json& v = value(key);
    // Whole numbers are accepted as well, since appendDouble writes 3.0 as 3.
    if (!v.is_number()) fail(key, "must be a number");
    return v.get<double>();
}

std::optional<Timestamp> JsonFields::optionalDate(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    const auto date = parseIsoDate(string(key));
    if (!date) fail(key, "must be an ISO-8601 date");
    return date;
}

std::optional<std::string> JsonFields::optionalBytes(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    auto bytes = decodeBase64(string(key));
    if (!bytes) fail(key, "must be Base64 text");
    return bytes;
}

std::vector<std::string> JsonFields::stringList(std::string_view key) const {
    const Json& v = array(key);
    std::vector<std::string> out;
    out.reserve(v.size());
    for (const auto& element : v) {
        if (!element.is_string()) fail(key, "must be a list of texts");
        out.push_back(element.get<std::string>());
    }
    return out;
}

// A missing field gives nothing, while an empty object gives an empty map. One value that is not
// text fails the whole field.
std::optional<std::map<std::string, std::string>> JsonFields::optionalStringMap(std::string_view key) const {
    const Json* v = optionalObject(key);
    if (!v) return std::nullopt;
    std::map<std::string, std::string> out;
    for (auto it = v->begin(); it != v->end(); ++it) {
        if (!it.value().is_string()) fail(key, "must map texts to texts");
        out[it.key()] = it.value().get<std::string>();
    }
    return out;
}

const Json& JsonFields::array(std::string_view key) const {
    const Json& v = value(key);
    if (!v.is_array()) fail(key, "must be a list");
    return v;
}

const Json* JsonFields::optionalArray(std::string_view key) const {
    if (!has(key)) return nullptr;
    return &array(key);
}

const Json& JsonFields::object(std::string_view key) const {
    const Json& v = value(key);
    if (!v.is_object()) fail(key, "must be an object");
    return v;
}

const Json* JsonFields::optionalObject(std::string_view key) const {
    if (!has(key)) return nullptr;
    return &object(key);
}

}  // namespace stackyard
