#include "core/FolderNaming.hpp"

#include <ctime>

#include "core/Unicode.hpp"

namespace stackyard {

std::string slugify(std::string_view name) {
    std::string out;
    bool separatorPending = false;
    for (const auto c : unicode::codePoints(unicode::lowercased(name))) {
        if (!unicode::isLetterMarkOrNumber(c)) {
            separatorPending = true;
            continue;
        }
        if (separatorPending && !out.empty()) out += '_';
        separatorPending = false;
        unicode::appendUtf8(out, c);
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
    const auto points = unicode::codePoints(text);
    auto isTrimmed = [](unicode::CodePoint c) { return c == '\t' || unicode::isSpaceSeparator(c); };
    size_t first = 0, last = points.size();
    while (first < last && isTrimmed(points[first])) ++first;
    while (last > first && isTrimmed(points[last - 1])) --last;
    std::string trimmed;
    for (size_t i = first; i < last; ++i) unicode::appendUtf8(trimmed, points[i]);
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

std::optional<Timestamp> noonOf(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime rolls 30 February into March; such a day is not a date.
    if (tm.tm_mday != day) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

}  // namespace

std::optional<DatedName> parseDatedFolderName(std::string_view name) {
    int year = 0, month = 0, day = 0;
    size_t titleStart = 0;
    auto y = readDigits(name, 0, 4);
    if (!y) return std::nullopt;
    if (name.size() >= 12 && name[4] == '-' && name[7] == '-' && name.substr(10, 2) == "__" &&
        readDigits(name, 5, 2) && readDigits(name, 8, 2)) {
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
    return DatedName{*date, std::string(title)};
}

std::string undatedTitle(std::string_view folderName) {
    if (auto dated = parseDatedFolderName(folderName); dated && !dated->title.empty()) return dated->title;
    return std::string(folderName);
}

}  // namespace stackyard
