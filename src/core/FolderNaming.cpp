#include "core/FolderNaming.hpp"

#include <ctime>

#include "core/Unicode.hpp"

namespace stackyard {

std::string slugify(std::string_view name) {
    const std::string lower = unicode::lowercased(name);
    std::string out;
    out.reserve(lower.size());
    bool separatorPending = false;
    auto take = [&](unicode::CodePoint c, bool belongs) {
        if (!belongs) {
            separatorPending = true;
            return;
        }
        if (separatorPending && !out.empty()) out += '_';
        separatorPending = false;
        unicode::appendUtf8(out, c);
    };
    for (std::size_t i = 0; i < lower.size();) {
        const auto byte = static_cast<unsigned char>(lower[i]);
        if (byte < 0x80) {  // ASCII: letters, digits and nothing else belong
            take(byte, (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9'));
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < lower.size() && (static_cast<unsigned char>(lower[end]) & 0xC0) == 0x80 && end - i < 4) ++end;
        const auto c = unicode::firstCodePoint(std::string_view(lower).substr(i, end - i));
        take(c, unicode::isLetterMarkOrNumber(c));
        i = end;
    }
    return out;
}

bool containsControlCharacters(std::string_view text) {
    // Every byte below 0x80 in UTF-8 is its own code point, so a byte test is exact.
    for (unsigned char c : text)
        if (c < 32 || c == 127) return true;
    return false;
}

std::optional<std::string> folderNameComponent(std::string_view text) {
    if (containsControlCharacters(text)) return std::nullopt;
    // A substring, so that the name keeps its bytes: any bytes make a Linux file name.
    const std::string trimmed(unicode::trimmingCodePoints(
        text, [](unicode::CodePoint c) { return c == '\t' || unicode::isSpaceSeparator(c); }));
    if (trimmed.empty() || trimmed.front() == '.' || trimmed.find('/') != std::string::npos) return std::nullopt;
    return trimmed;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> readDigits(std::string_view s, size_t pos, size_t count) {
    if (pos + count > s.size()) return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (!isDigit(s[i])) return std::nullopt;
        value = value * 10 + (s[i] - '0');
    }
    return value;
}

bool holdsLineTerminator(std::string_view s) {
    // "." of the name patterns stops at line terminators: LF, VT, FF, CR, NEL, LS, PS.
    for (unsigned char c : s)
        if (c == '\n' || c == '\r' || c == '\v' || c == '\f') return true;
    return s.find("\xC2\x85") != std::string_view::npos || s.find("\xE2\x80\xA8") != std::string_view::npos ||
           s.find("\xE2\x80\xA9") != std::string_view::npos;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// The wall-clock fields of `tm` counted as if they were UTC.
std::int64_t wallSeconds(const std::tm& tm) {
    std::tm copy = tm;
    return static_cast<std::int64_t>(timegm(&copy));
}

std::optional<Timestamp> noonOf(int year, int month, int day) {
    // Outside the clock's years the date cannot be held; an impossible day (30 February) is
    // no date either.
    if (year < firstWholeClockYear || year > lastWholeClockYear) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    std::tm noon{};
    noon.tm_year = year - 1900;
    noon.tm_mon = month - 1;
    noon.tm_mday = day;
    noon.tm_hour = 12;
    // Noon in the local zone, found with localtime_r rather than mktime: mktime looks at the
    // zone file again on every call, and a scan reads thousands of dated names.
    const std::int64_t target = wallSeconds(noon);
    std::time_t t = static_cast<std::time_t>(target);
    for (int step = 0; step < 3; ++step) {
        std::tm local{};
        if (!localtime_r(&t, &local)) break;
        const std::int64_t difference = target - wallSeconds(local);
        if (difference == 0) return timestampFromUnixTime(t);
        t += static_cast<std::time_t>(difference);
    }
    // Noon fell into a gap of the zone's clock changes: let the C library decide.
    noon.tm_isdst = -1;
    const std::time_t fallback = std::mktime(&noon);
    if (fallback == static_cast<std::time_t>(-1)) return std::nullopt;
    return timestampFromUnixTime(fallback);
}

}  // namespace

namespace {

struct DatedParts {
    Timestamp date;
    std::string_view title;
};

std::optional<DatedParts> datedParts(std::string_view name) {
    int year = 0, month = 0, day = 0;
    size_t titleStart = 0;
    auto y = readDigits(name, 0, 4);
    if (!y) return std::nullopt;
    if (name.size() >= 12 && name[4] == '-' && name[7] == '-' && name.substr(10, 2) == "__" && readDigits(name, 5, 2) &&
        readDigits(name, 8, 2)) {
        year = *y, month = *readDigits(name, 5, 2), day = *readDigits(name, 8, 2);
        titleStart = 12;
    } else if (name.size() >= 10 && readDigits(name, 4, 2) && readDigits(name, 6, 2) && name.substr(8, 2) == "__") {
        year = *y, month = *readDigits(name, 4, 2), day = *readDigits(name, 6, 2);
        titleStart = 10;
    } else {
        return std::nullopt;
    }
    const std::string_view title = name.substr(titleStart);
    if (holdsLineTerminator(title)) return std::nullopt;
    const auto date = noonOf(year, month, day);
    if (!date) return std::nullopt;
    return DatedParts{*date, title};
}

}  // namespace

std::optional<DatedName> parseDatedFolderName(std::string_view name) {
    const auto parts = datedParts(name);
    if (!parts) return std::nullopt;
    return DatedName{parts->date, std::string(parts->title)};
}

std::optional<Timestamp> datedNameDate(std::string_view folderName) {
    const auto parts = datedParts(folderName);
    return parts ? std::optional<Timestamp>(parts->date) : std::nullopt;
}

std::string undatedTitle(std::string_view folderName) {
    if (const auto dated = datedParts(folderName); dated && !dated->title.empty()) return std::string(dated->title);
    return std::string(folderName);
}

}  // namespace stackyard
