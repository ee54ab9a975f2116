#include "core/Unicode.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include <unicode/brkiter.h>
#include <unicode/casemap.h>
#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/tblcoll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

namespace stackyard::unicode {

std::vector<CodePoint> codePoints(std::string_view text) {
    std::vector<CodePoint> out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        out.push_back(c < 0 ? 0xFFFD : c);
    }
    return out;
}

namespace {

// Walks the text, handing `onCodePoint` each well-formed code point with its bytes and
// `onInvalidByte` each byte that is no part of one.
template <typename OnCodePoint, typename OnInvalidByte>
void walkUtf8(std::string_view text, OnCodePoint onCodePoint, OnInvalidByte onInvalidByte) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            onInvalidByte(bytes[start]);
            i = start + 1;  // each byte of a broken sequence on its own
            continue;
        }
        onCodePoint(c, text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
}

// The explicit embeddings, overrides and isolates: invisible, and able to make "exe.txt" read
// as "txt.exe".
bool isBidiFormatting(UChar32 c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

void appendHexByte(std::string& out, const char* prefix, unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%s%0*X", prefix, digits, value);
    out += buffer;
}

// A code point of the text with its bytes; a byte that is no part of one has `c` < 0.
struct WalkedCodePoint {
    UChar32 c = -1;
    std::string_view bytes;
};

constexpr UChar32 zeroWidthNonJoiner = 0x200C, zeroWidthJoiner = 0x200D;
constexpr UChar32 blackFlag = 0x1F3F4, firstTag = 0xE0020, lastTag = 0xE007E, cancelTag = 0xE007F;

bool isFormat(UChar32 c) { return c >= 0 && (U_GET_GC_MASK(c) & U_GC_CF_MASK) != 0; }

// A joiner or non-joiner between two characters past ASCII shapes them (an emoji sequence, a
// conjunct, a Persian word); between Latin letters, or beside another invisible, it only hides.
bool joinsItsNeighbours(const std::vector<WalkedCodePoint>& text, std::size_t at) {
    const auto shaped = [](UChar32 c) { return c >= 0xA0 && !isFormat(c); };
    return at > 0 && at + 1 < text.size() && shaped(text[at - 1].c) && shaped(text[at + 1].c);
}

// The tags of an emoji tag sequence (a black flag, tags, a cancel tag: a region's flag), kept
// as they draw; marked in one pass over the text.
std::vector<bool> emojiTagSequenceTags(const std::vector<WalkedCodePoint>& text) {
    std::vector<bool> kept(text.size(), false);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at].c != blackFlag) continue;
        std::size_t end = at + 1;
        while (end < text.size() && text[end].c >= firstTag && text[end].c <= lastTag) ++end;
        if (end > at + 1 && end < text.size() && text[end].c == cancelTag)
            for (std::size_t tag = at + 1; tag <= end; ++tag) kept[tag] = true;
        at = end - 1;
    }
    return kept;
}

// Format characters draw nothing, so "re\u200Bport" would look like "report": they are
// escaped unless they shape what is around them. The prepended concatenation marks (an Arabic
// number sign) are drawn.
bool isHiddenFormat(const std::vector<WalkedCodePoint>& text, std::size_t at, const std::vector<bool>& keptTags) {
    const UChar32 c = text[at].c;
    if (!isFormat(c) || keptTags[at] || u_hasBinaryProperty(c, UCHAR_PREPENDED_CONCATENATION_MARK)) return false;
    return !((c == zeroWidthJoiner || c == zeroWidthNonJoiner) && joinsItsNeighbours(text, at));
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    // Asked of every key the JSON writer writes: ASCII is skipped a byte at a time, and the
    // first broken sequence decides.
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

std::string escapingInvalidBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    walkUtf8(
        text, [&](UChar32, std::string_view bytes) { out += bytes; },
        [&](uint8_t byte) { appendHexByte(out, "\\x", byte, 2); });
    return out;
}

std::string visibleText(std::string_view text) {
    // Printable ASCII is by far the most common text, and stays as it is.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) return std::string(text);
    std::vector<WalkedCodePoint> walked;
    walked.reserve(text.size());
    walkUtf8(
        text, [&](UChar32 c, std::string_view bytes) { walked.push_back({.c = c, .bytes = bytes}); },
        [&](uint8_t byte) { walked.push_back({.c = -1 - static_cast<UChar32>(byte)}); });
    const std::vector<bool> keptTags = emojiTagSequenceTags(walked);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t at = 0; at < walked.size(); ++at) {
        const UChar32 c = walked[at].c;
        if (c < 0)
            appendHexByte(out, "\\x", static_cast<unsigned>(-1 - c), 2);
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c < 0x20 || c == 0x7F)
            appendHexByte(out, "\\x", static_cast<unsigned>(c), 2);
        else if ((c >= 0x80 && c <= 0x9F) || isBidiFormatting(c) || isHiddenFormat(walked, at, keptTags))
            appendHexByte(out, c > 0xFFFF ? "\\U" : "\\u", static_cast<unsigned>(c), c > 0xFFFF ? 8 : 4);
        else
            out += walked[at].bytes;
    }
    return out;
}

void forEachCodePoint(std::string_view text, const std::function<void(CodePoint)>& visit) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        visit(c < 0 ? 0xFFFD : c);
    }
}

CodePoint firstCodePoint(std::string_view text) {
    if (text.empty()) return -1;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t i = 0;
    UChar32 c;
    U8_NEXT(bytes, i, static_cast<int32_t>(std::min<std::size_t>(text.size(), 4)), c);
    return c < 0 ? 0xFFFD : c;
}

void appendUtf8(std::string& out, CodePoint c) {
    char buffer[4];
    int32_t length = 0;
    UBool error = false;
    U8_APPEND(reinterpret_cast<uint8_t*>(buffer), length, 4, c, error);
    if (error) {
        out += "\xEF\xBF\xBD";
        return;
    }
    out.append(buffer, static_cast<size_t>(length));
}

namespace {

// Creating a break iterator loads ICU's rules; each thread keeps one and re-targets it.
icu::BreakIterator* characterIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(it) : nullptr;
    }();
    return iterator.get();
}

template <typename Visit>
void visitCharacters(std::string_view text, Visit visit) {
    if (text.empty()) return;
    // When every code point breaks from its neighbours by the rules of user-perceived
    // characters (Grapheme_Cluster_Break Other or Control: no marks, joiners, Hangul jamo or
    // flags), each is a character of its own but CR LF, and no break iterator (nor the
    // loading of its rules) is needed. Nearly every folder name is such a text.
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    bool simple = true;
    for (int32_t i = 0; i < length && simple;) {
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            simple = false;
            break;
        }
        const auto kind = u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK);
        simple = kind == U_GCB_OTHER || kind == U_GCB_CONTROL;
    }
    if (simple) {
        for (int32_t i = 0; i < length;) {
            const int32_t start = i;
            if (bytes[i] == '\r' && i + 1 < length && bytes[i + 1] == '\n') {
                i += 2;
            } else {
                UChar32 c;
                U8_NEXT(bytes, i, length, c);
            }
            visit(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
        }
        return;
    }
    icu::BreakIterator* it = characterIterator();
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (!it || U_FAILURE(status)) {
        if (ut) utext_close(ut);
        visit(text);
        return;
    }
    it->setText(ut, status);
    int32_t start = it->first();
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
        visit(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
    }
    utext_close(ut);
}

bool isAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    out.reserve(text.size());
    visitCharacters(text, [&](std::string_view c) { out.push_back(c); });
    return out;
}

void forEachCharacter(std::string_view text, const std::function<void(std::string_view)>& visit) {
    visitCharacters(text, visit);
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    visitCharacters(text, [&](std::string_view) { ++count; });
    return count;
}

bool isAlphabetic(CodePoint c) { return u_hasBinaryProperty(c, UCHAR_ALPHABETIC); }
bool hasNumericType(CodePoint c) { return u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE; }
bool isWhiteSpace(CodePoint c) { return u_hasBinaryProperty(c, UCHAR_WHITE_SPACE); }
bool isLetterMarkOrNumber(CodePoint c) { return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0; }
bool isSpaceSeparator(CodePoint c) { return u_charType(c) == U_SPACE_SEPARATOR; }
bool isControlOrFormat(CodePoint c) { return (U_GET_GC_MASK(c) & (U_GC_CC_MASK | U_GC_CF_MASK)) != 0; }

std::string_view trimmedSpacesAndTabs(std::string_view text) {
    const auto isTrimmed = [](CodePoint c) { return c == '\t' || isSpaceSeparator(c); };
    while (!text.empty()) {
        UChar32 c = 0;
        int32_t end = 0;
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), end, static_cast<int32_t>(text.size()), c);
        if (!isTrimmed(c)) break;
        text.remove_prefix(static_cast<size_t>(end));
    }
    while (!text.empty()) {
        UChar32 c = 0;
        int32_t start = static_cast<int32_t>(text.size());
        U8_PREV(reinterpret_cast<const uint8_t*>(text.data()), 0, start, c);
        if (!isTrimmed(c)) break;
        text.remove_suffix(text.size() - static_cast<size_t>(start));
    }
    return text;
}

std::string_view trimmingCodePoints(std::string_view text, const std::function<bool(CodePoint)>& trimmed) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t begin = 0;
    while (begin < length) {
        int32_t next = begin;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        if (c < 0 || !trimmed(c)) break;
        begin = next;
    }
    int32_t end = length;
    while (end > begin) {
        int32_t previous = end;
        UChar32 c;
        U8_PREV(bytes, begin, previous, c);
        if (c < 0 || !trimmed(c)) break;
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

std::string_view trimmingWhiteSpace(std::string_view text) {
    // The white-space code points at each end; then the cut is moved to a character boundary
    // inside them, since a character that only begins with white space (a space with a
    // combining mark) is no white space.
    const std::string_view kept = trimmingCodePoints(text, isWhiteSpace);
    if (kept.empty()) return {};
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t begin = static_cast<int32_t>(kept.data() - text.data());
    int32_t end = begin + static_cast<int32_t>(kept.size());
    // Next to an ASCII character the cut is a boundary already (CR LF is white space on both
    // sides, so it never straddles one).
    const auto ascii = [&](int32_t i) { return static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) < 0x80; };
    if ((begin == 0 || ascii(begin)) && (end == length || (ascii(end) && ascii(end - 1))))
        return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
    icu::BreakIterator* it = characterIterator();
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (!it || U_FAILURE(status)) {
        if (ut) utext_close(ut);
        return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
    }
    it->setText(ut, status);
    if (begin > 0 && !it->isBoundary(begin)) begin = it->preceding(begin);
    if (end < length && !it->isBoundary(end)) end = it->following(end);
    utext_close(ut);
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

namespace {

// Applies `map` to every run of well-formed UTF-8 and copies the bytes between them as they
// are: two names that differ only in such bytes (any bytes make a Linux file name) stay two.
template <typename Map>
std::string mappingValidRuns(std::string_view text, Map map) {
    std::string out;
    std::size_t runStart = 0;
    std::size_t position = 0;
    walkUtf8(
        text, [&](UChar32, std::string_view bytes) { position += bytes.size(); },
        [&](uint8_t byte) {
            out += map(text.substr(runStart, position - runStart));
            out += static_cast<char>(byte);
            runStart = ++position;
        });
    if (runStart == 0) return map(text);
    out += map(text.substr(runStart));
    return out;
}

std::string lowercasedValid(std::string_view text) {
    // Straight from UTF-8 to UTF-8, with the root locale's full mapping.
    std::string out;
    out.reserve(text.size());
    icu::StringByteSink<std::string> sink(&out);
    UErrorCode status = U_ZERO_ERROR;
    icu::CaseMap::utf8ToLower("", 0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink, nullptr,
                              status);
    if (U_SUCCESS(status)) return out;
    icu::UnicodeString s =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    s.toLower(icu::Locale::getRoot());
    out.clear();
    s.toUTF8String(out);
    return out;
}

std::string nfcValid(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::string(text);
    std::string out;
    icu::StringByteSink<std::string> sink(&out);
    normalizer->normalizeUTF8(0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink, nullptr,
                              status);
    if (U_FAILURE(status)) return std::string(text);
    return out;
}

}  // namespace

std::string lowercased(std::string_view text) {
    if (isAscii(text)) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    return mappingValidRuns(text, lowercasedValid);
}

std::string uppercased(std::string_view text) {
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::string out;
    unicode.toUpper(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

std::string nfc(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    return mappingValidRuns(text, nfcValid);
}

bool canonicallyEqual(std::string_view a, std::string_view b) {
    if (a == b) return true;
    return nfc(a) == nfc(b);
}

bool hasCanonicalPrefix(std::string_view text, std::string_view prefix) {
    if (prefix.empty()) return true;
    return hasCharacterPrefix(nfc(text), nfc(prefix));
}

bool hasCharacterPrefix(std::string_view t, std::string_view p) {
    if (p.empty()) return true;
    if (t.size() < p.size() || t.compare(0, p.size(), p) != 0) return false;
    if (isAscii(t)) {
        // Every ASCII character stands alone but CR LF, which is one.
        return !(p.back() == '\r' && t.size() > p.size() && t[p.size()] == '\n');
    }
    if (t.size() == p.size()) return true;
    // The prefix must end where a character of the text ends. In ASCII only CR LF is one
    // character of two bytes.
    if (static_cast<unsigned char>(t[p.size()]) < 0x80 && static_cast<unsigned char>(t[p.size() - 1]) < 0x80)
        return !(t[p.size() - 1] == '\r' && t[p.size()] == '\n');
    bool boundary = false, done = false;
    std::size_t offset = 0;
    visitCharacters(t, [&](std::string_view c) {
        if (done) return;
        offset += c.size();
        if (offset >= p.size()) {
            boundary = offset == p.size();
            done = true;
        }
    });
    return boundary;
}

namespace {

std::string localeFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "C";
}

// "de_DE.UTF-8@euro" -> "de_DE@euro"; "C", "POSIX" and "C.UTF-8" -> "" (root).
std::string icuLocaleName(std::string posix) {
    std::string modifier;
    if (const auto at = posix.find('@'); at != std::string::npos) {
        modifier = posix.substr(at);
        posix.resize(at);
    }
    if (const auto dot = posix.find('.'); dot != std::string::npos) posix.resize(dot);
    if (posix.empty() || posix == "C" || posix == "POSIX") return "";
    return posix + modifier;
}

struct CollatorHolder {
    std::string locale;
    std::unique_ptr<icu::Collator> collator;
    // For collators without tailoring (the root, and locales such as English that add none)
    // and with the default settings, each printable ASCII character is one collation element
    // of its own with a common secondary weight: two ASCII names then compare as the
    // sequences of their characters' ranks. Empty when that does not hold.
    std::array<std::uint8_t, 128> asciiRank{};
    bool asciiRanked = false;
};

// Ranks the printable ASCII characters by the collator's own order of each alone; characters
// it holds equal (a letter and its capital, at secondary strength) share a rank.
void rankAscii(CollatorHolder& h) {
    auto* rules = dynamic_cast<icu::RuleBasedCollator*>(h.collator.get());
    UErrorCode status = U_ZERO_ERROR;
    if (!rules || !rules->getRules().isEmpty() ||
        h.collator->getAttribute(UCOL_ALTERNATE_HANDLING, status) != UCOL_NON_IGNORABLE ||
        h.collator->getAttribute(UCOL_NUMERIC_COLLATION, status) != UCOL_OFF ||
        h.collator->getAttribute(UCOL_CASE_LEVEL, status) != UCOL_OFF || U_FAILURE(status))
        return;
    std::array<char, 95> characters;
    for (int i = 0; i < 95; ++i) characters[static_cast<std::size_t>(i)] = static_cast<char>(0x20 + i);
    std::stable_sort(characters.begin(), characters.end(), [&](char a, char b) {
        UErrorCode s = U_ZERO_ERROR;
        return h.collator->compareUTF8(icu::StringPiece(&a, 1), icu::StringPiece(&b, 1), s) == UCOL_LESS;
    });
    std::uint8_t rank = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        UErrorCode s = U_ZERO_ERROR;
        if (i > 0 && h.collator->compareUTF8(icu::StringPiece(&characters[i - 1], 1),
                                             icu::StringPiece(&characters[i], 1), s) != UCOL_EQUAL)
            ++rank;
        h.asciiRank[static_cast<unsigned char>(characters[i])] = rank;
    }
    h.asciiRanked = true;
}

bool isPrintableAscii(std::string_view text) {
    for (const char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

const CollatorHolder& collatorForThread() {
    thread_local CollatorHolder holder = [] {
        CollatorHolder h;
        h.locale = icuLocaleName(localeFromEnvironment());
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale = h.locale.empty() ? icu::Locale::getRoot() : icu::Locale(h.locale.c_str());
        h.collator.reset(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status) || !h.collator) {
            status = U_ZERO_ERROR;
            h.collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        }
        if (h.collator) {
            h.collator->setStrength(icu::Collator::SECONDARY);
            rankAscii(h);
        }
        return h;
    }();
    return holder;
}

}  // namespace

int compareNames(std::string_view a, std::string_view b) { return compareNames(prepareName(a), prepareName(b)); }

PreparedName prepareName(std::string_view text) {
    const auto& holder = collatorForThread();
    PreparedName name{.text = text};
    if (!holder.collator || !holder.asciiRanked || !isPrintableAscii(text)) return name;
    name.ranks.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        name.ranks[i] = static_cast<char>(holder.asciiRank[static_cast<unsigned char>(text[i])]);
    name.ranked = true;
    return name;
}

int compareNames(const PreparedName& a, const PreparedName& b) {
    // Ranks are below 128, so comparing them as chars is comparing the numbers.
    if (a.ranked && b.ranked) {
        const int byRank = a.ranks.compare(b.ranks);
        return byRank < 0 ? -1 : (byRank > 0 ? 1 : 0);
    }
    const auto& holder = collatorForThread();
    const std::string_view x = a.text, y = b.text;
    if (!holder.collator) return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
    UErrorCode status = U_ZERO_ERROR;
    const auto result =
        holder.collator->compareUTF8(icu::StringPiece(x.data(), static_cast<int32_t>(x.size())),
                                     icu::StringPiece(y.data(), static_cast<int32_t>(y.size())), status);
    return result == UCOL_LESS ? -1 : (result == UCOL_EQUAL ? 0 : 1);
}

std::string collationLocale() { return collatorForThread().locale; }

}  // namespace stackyard::unicode
