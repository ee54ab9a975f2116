#pragma once
// The Unicode rules the whole program shares, all answered by ICU: code points and
// user-perceived characters of UTF-8 text, character properties, locale-independent full
// lower-casing, canonical equivalence and the localized name comparison.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace stackyard::unicode {

using CodePoint = std::int32_t;

// Decodes UTF-8; each invalid sequence yields U+FFFD.
std::vector<CodePoint> codePoints(std::string_view text);
// The same one at a time, without building the list.
void forEachCodePoint(std::string_view text, const std::function<void(CodePoint)>& visit);
// The first code point (U+FFFD for an invalid sequence); -1 for the empty text.
CodePoint firstCodePoint(std::string_view text);
void appendUtf8(std::string& out, CodePoint c);

// Extended grapheme clusters, as views into `text`.
std::vector<std::string_view> characters(std::string_view text);
// The same, one at a time, without building the list.
void forEachCharacter(std::string_view text, const std::function<void(std::string_view)>& visit);
std::size_t characterCount(std::string_view text);

bool isAlphabetic(CodePoint c);
bool hasNumericType(CodePoint c);
bool isWhiteSpace(CodePoint c);
bool isLetterMarkOrNumber(CodePoint c);  // general category L, M or N
bool isSpaceSeparator(CodePoint c);      // general category Zs

// The text without white space at either end, taking whole user-perceived characters: a
// character counts as white space when each of its code points has White_Space.
std::string_view trimmingWhiteSpace(std::string_view text);

// Full Unicode lower-case mapping, the same in every locale.
std::string lowercased(std::string_view text);

std::string nfc(std::string_view text);
bool canonicallyEqual(std::string_view a, std::string_view b);
// Whether `text` begins with the characters of `prefix` under canonical equivalence: the
// prefix must end on a character boundary of the text ("é" does not begin with "e").
bool hasCanonicalPrefix(std::string_view text, std::string_view prefix);
// The same for two texts already in NFC; costs nothing when the prefix is the longer one.
bool hasCharacterPrefix(std::string_view nfcText, std::string_view nfcPrefix);

// Case-insensitive, locale-aware comparison of names: the collator of the user's locale at
// secondary strength, ICU's root collator when the locale is C or POSIX. Returns <0, 0, >0.
int compareNames(std::string_view a, std::string_view b);
// The locale the comparison uses, as ICU names it ("" for the root collation).
std::string collationLocale();

}  // namespace stackyard::unicode
