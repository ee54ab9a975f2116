/*
 * Turns dotted version text into signed 64-bit parts and back into text. Parsing is all or
 * nothing: parse trims the ends, splits at the dots and gives up at the first piece parsePiece
 * refuses. Comparison and hashing both disregard trailing zeros, and must go on agreeing for
 * versions to work as keys in hashed containers.
 */
#include "core/AppVersion.hpp"

#include <charconv>

#include "core/BuildInfo.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

namespace {

bool isHorizontalSpace(unicode::CodePoint c) { return c == '\t' || unicode::isSpaceSeparator(c); }

std::optional<std::int64_t> parsePiece(std::string_view piece) {
    // One sign at most: from_chars reads a "-" of its own, so "+-2" is refused here.
    if (!piece.empty() && piece.front() == '+') {
        piece.remove_prefix(1);
        if (!piece.empty() && piece.front() == '-') return std::nullopt;
    }
    if (piece.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first character it cannot use, so the end check refuses "2-beta"; ec
    // reports a number outside the 64-bit range.
    if (ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<AppVersion> AppVersion::parse(std::string_view text) {
    const auto points = unicode::codePoints(text);
    // Spaces are trimmed before the "v"s and not again after: " v1.2 " gives 1 and 2, while "v
    // 1.2" keeps its inner space and is refused.
    size_t first = 0, last = points.size();
    while (first < last && isHorizontalSpace(points[first])) ++first;
    while (last > first && isHorizontalSpace(points[last - 1])) --last;
    while (first < last && points[first] == 'v') ++first;
    while (last > first && points[last - 1] == 'v') --last;
    std::string trimmed;
    for (size_t i = first; i < last; ++i) unicode::appendUtf8(trimmed, points[i]);

    std::vector<std::int64_t> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = trimmed.find('.', start);
        const std::string_view piece =
            std::string_view(trimmed).substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // An empty piece is refused too, so "1..2", "1." and an empty text give nothing.
        const auto value = parsePiece(piece);
        if (!value) return std::nullopt;
        parts.push_back(*value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return AppVersion(std::move(parts));
}

std::optional<AppVersion> AppVersion::bundleVersion() { return parse(buildVersion()); }

std::string AppVersion::description() const {
    std::string out;
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (i) out += '.';
        out += std::to_string(parts_[i]);
    }
    return out;
}

std::string AppVersion::displayVersion() const {
    std::vector<std::int64_t> parts = parts_;
    while (parts.size() > 2 && parts.back() == 0) parts.pop_back();
    if (parts.size() == 1) parts.push_back(0);
    return AppVersion(std::move(parts)).description();
}

std::strong_ordering AppVersion::operator<=>(const AppVersion& other) const {
    const size_t n = std::max(parts_.size(), other.parts_.size());
    for (size_t i = 0; i < n; ++i) {
        // A missing part counts as 0: 1.2 against 1.2.1 ends by comparing 0 with 1, so it is the
        // lesser.
        const std::int64_t a = i < parts_.size() ? parts_[i] : 0;
        const std::int64_t b = i < other.parts_.size() ? other.parts_[i] : 0;
        if (a != b) return a <=> b;
    }
    return std::strong_ordering::equal;
}

std::size_t AppVersion::hash() const {
    // Trailing zeros are left out so that equal versions hash alike: 1.2.0 hashes just 1 and 2.
    size_t count = parts_.size();
    while (count > 0 && parts_[count - 1] == 0) --count;
    std::size_t h = std::hash<size_t>{}(count);
    for (size_t i = 0; i < count; ++i) h = h * 1000003u ^ std::hash<std::int64_t>{}(parts_[i]);
    return h;
}

}  // namespace stackyard
