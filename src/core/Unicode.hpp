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
// Whether the text is well-formed UTF-8. Linux allows any bytes but "/" and NUL in file
// names; JSON and every text that reaches a person or the app must be UTF-8.
bool isValidUtf8(std::string_view text);
// The text with every byte that is no part of well-formed UTF-8 written as "\xNN" (hex in
// capitals), so that a name of such bytes can be told apart from one made of U+FFFD.
std::string escapingInvalidBytes(std::string_view text);
// The text as a terminal may show it: control characters (C0, DEL, C1) as "\t", "\n", "\r",
// "\xNN" or "\u0085" escapes, the bidirectional embeddings, overrides and isolates as "\u202E",
// invisible format characters as "\u200B" or "\U000E0041" (a joiner between characters past
// ASCII and the tags of a region's flag stay, as they shape what they stand in) and bytes that
// are no UTF-8 as "\xNN"; everything else as is.
std::string visibleText(std::string_view text);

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
bool isControlOrFormat(CodePoint c);     // general category Cc or Cf

// `text` without the space separators (Zs) and tabs at either end; line ends stay.
std::string_view trimmedSpacesAndTabs(std::string_view text);

// The text without the code points `trimmed` accepts at either end; bytes that are no UTF-8
// are never trimmed and stay as they are.
std::string_view trimmingCodePoints(std::string_view text, const std::function<bool(CodePoint)>& trimmed);

// The text without white space at either end, taking whole user-perceived characters: a
// character counts as white space when each of its code points has White_Space.
std::string_view trimmingWhiteSpace(std::string_view text);

// Full Unicode lower-case mapping, the same in every locale. Bytes that are no UTF-8 stay as
// they are (and so does NFC below), so names that differ in them stay apart.
std::string lowercased(std::string_view text);
// Full Unicode upper-case mapping, the same in every locale ("straße" → "STRASSE"), for display.
std::string uppercased(std::string_view text);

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
// A name prepared once for many comparisons (a sort): compareNames of two prepared names is
// compareNames of their texts, found faster. The text must outlive it.
struct PreparedName {
    std::string_view text;
    std::string ranks;  // the collation ranks of a printable ASCII name, where they decide
    bool ranked = false;
};
PreparedName prepareName(std::string_view text);
int compareNames(const PreparedName& a, const PreparedName& b);

// The locale the comparison uses, as ICU names it ("" for the root collation).
std::string collationLocale();

}  // namespace stackyard::unicode
