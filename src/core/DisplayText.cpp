#include "core/DisplayText.hpp"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "core/Unicode.hpp"

namespace stackyard {

namespace {

constexpr std::string_view firstStrongIsolate = "\u2068", popDirectionalIsolate = "\u2069";
// Enough for every real character (a base with its marks, an emoji sequence); thousands of
// combining marks stacked on one letter are cut here, before any text layout sees them.
constexpr std::size_t maxCodePointsPerCharacter = 32;
// Read at most this much of a name: what is past it could never be shown.
constexpr std::size_t maxBytesRead = std::size_t{16} * 1024;
// A menu lays out every title it holds at once, hundreds with a location each: a title is held
// to what a menu row shows of a name, to as many code points a character as a real one takes
// (a family of joined emoji, a region's flag) and to fewer on the whole, so that a menu of
// names made of stacked marks or joined emoji is laid out about as fast as one of plain names.
constexpr std::size_t menuCharacters = 60, menuCodePointsPerCharacter = 8, menuCodePoints = 96;

// The longest prefix of at most `limit` bytes that ends on a code point's boundary.
std::string_view boundedPrefix(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    for (int back = 0; back < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++back) --end;
    return text.substr(0, end);
}

// The first `limit` code points of a character; `count` takes how many there are.
std::string_view leadingCodePoints(std::string_view character, std::size_t limit, std::size_t& count, bool& cut) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(character.data());
    const auto length = static_cast<int32_t>(character.size());
    int32_t i = 0;
    for (count = 0; i < length; ++count) {
        if (count == limit) {
            cut = true;
            return character.substr(0, static_cast<std::size_t>(i));
        }
        U8_FWD_1(bytes, i, length);
    }
    return character;
}

bool holdsRightToLeft(std::string_view text) {
    bool found = false;
    unicode::forEachCodePoint(text, [&](unicode::CodePoint c) {
        const auto direction = u_charDirection(c);
        found = found || direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC ||
                direction == U_ARABIC_NUMBER;
    });
    return found;
}

// A text this function made: its own isolate around text without formatting characters.
std::string_view withoutOwnIsolate(std::string_view text) {
    if (text.size() < firstStrongIsolate.size() + popDirectionalIsolate.size() ||
        !text.starts_with(firstStrongIsolate) || !text.ends_with(popDirectionalIsolate))
        return text;
    const std::string_view inner =
        text.substr(firstStrongIsolate.size(), text.size() - firstStrongIsolate.size() - popDirectionalIsolate.size());
    return unicode::visibleText(inner) == inner ? inner : text;
}

}  // namespace

std::string displayText(std::string_view storedName, TextUse use, std::size_t maxCharacters) {
    const bool menu = use == TextUse::menuTitle || use == TextUse::menuRow;
    if (menu) maxCharacters = std::min(maxCharacters, menuCharacters);
    const std::size_t perCharacter = menu ? menuCodePointsPerCharacter : maxCodePointsPerCharacter;
    const std::size_t maxCodePoints = menu ? menuCodePoints : maxCharacters * perCharacter;
    const std::string_view name = withoutOwnIsolate(storedName);
    // The characters that could be shown, each of as many code points as a view keeps of one
    // (four bytes at most each), and no more.
    const std::string_view read =
        boundedPrefix(name, std::min(maxBytesRead, maxCharacters * maxCodePointsPerCharacter * 4 + 4));
    bool cut = read.size() < name.size();
    const std::string visible = unicode::visibleText(read);
    std::string shown;
    std::size_t count = 0, codePoints = 0;
    unicode::forEachCharacter(visible, [&](std::string_view character) {
        if (count == maxCharacters || codePoints == maxCodePoints) {
            cut = true;
            return;
        }
        ++count;
        std::size_t taken = 0;
        shown += leadingCodePoints(character, std::min(perCharacter, maxCodePoints - codePoints), taken, cut);
        codePoints += taken;
    });
    if (cut) shown += "\u2026";
    if (holdsRightToLeft(shown)) shown = std::string(firstStrongIsolate) + shown + std::string(popDirectionalIsolate);
    if (use == TextUse::menuTitle) {
        std::string escaped;
        for (const char c : shown) escaped += c == '&' ? std::string("&&") : std::string(1, c);
        shown = std::move(escaped);
    }
    return shown;
}

std::string markupEscaped(std::string_view shownText) {
    std::string escaped;
    escaped.reserve(shownText.size());
    for (const char c : shownText) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string plainTextMarkup(std::string_view shownText, MarkupLines lines) {
    // A paragraph element marks the text as markup, whatever it begins with.
    const std::string_view open = lines == MarkupLines::one ? "<p style=\"white-space:pre\">" : "<p>";
    return std::string(open) + markupEscaped(shownText) + "</p>";
}

}  // namespace stackyard
