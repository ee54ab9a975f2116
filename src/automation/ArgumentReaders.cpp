/*
 * Turns text typed by a person into the values the app works with: absolute paths, openers, key
 * combinations and the names of templates, icons and colours. Each reader first brings the text to
 * a common form and then compares or converts it. Key texts and openers that are not recognised
 * yield an empty result, while unknown templates, icons and colours throw a `Failure` that can
 * carry the valid choices. Only the path readers look at the file system or the current folder.
 */
#include "automation/ArgumentReaders.hpp"

#include <cctype>
#include <filesystem>

#include <unistd.h>

#include "automation/Failure.hpp"
#include "core/IconCatalog.hpp"
#include "core/Paths.hpp"
#include "core/SearchRules.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

namespace {

constexpr std::string_view fileScheme = "file://";
// Each separator must be a single byte, because the splitter compares only characters one byte
// long.
constexpr std::string_view keySeparators = "+- ";
constexpr std::size_t maxIconChoices = 12;

// A text shorter than the prefix is compared whole, so it gives false and never reads past the
// end.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Characters a URL may not hold unescaped.
bool isForbiddenInUrl(unsigned char c) {
    // The byte must be unsigned: as a signed char, the bytes of non-ASCII letters would be
    // negative and count as control characters. As it is, such letters are let through unescaped.
    return c <= 0x20 || c == 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
           c == '{' || c == '|' || c == '}';
}

// The local path of a "file://" URL, percent escapes decoded; nothing when the text is not a
// well-formed file URL with a path. The host part is not used.
std::optional<std::string> fileURLPath(std::string_view text) {
    if (text.size() < fileScheme.size() || unicode::lowercased(text.substr(0, fileScheme.size())) != fileScheme)
        return std::nullopt;
    std::string_view rest = text.substr(fileScheme.size());
    for (const char c : rest)
        if (isForbiddenInUrl(static_cast<unsigned char>(c))) return std::nullopt;
    const auto pathStart = rest.find_first_of("/?#");
    if (pathStart == std::string_view::npos || rest[pathStart] != '/') return std::nullopt;
    std::string_view encoded = rest.substr(pathStart);
    encoded = encoded.substr(0, encoded.find_first_of("?#"));
    std::string path;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            path += encoded[i];
            continue;
        }
        // Both digits must be there: "/a%2" is refused, while in "/a%20" the digits 2 and 0 give 2
        // * 16 + 0 = 32, a space.
        if (i + 2 >= encoded.size()) return std::nullopt;
        const int high = hexValue(encoded[i + 1]), low = hexValue(encoded[i + 2]);
        // An escaped zero byte is refused too, since it would cut the path short in C calls such
        // as `access`.
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return standardizedPath(path);
}

std::string trimmed(std::string_view text, std::string_view characters) {
    const auto first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(characters);
    return std::string(text.substr(first, last - first + 1));
}

// The text without tabs and space characters (Zs) at either end; line breaks stay.
std::string trimmingSpacesAndTabs(std::string_view text) {
    return std::string(unicode::trimmingCodePoints(
        text, [](unicode::CodePoint c) { return c == '\t' || unicode::isSpaceSeparator(c); }));
}

std::string removingAll(std::string text, std::string_view piece) {
    // The search goes on from where the piece was cut out. `piece` must not be empty, or it would
    // be found at the same place forever.
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) text.erase(at, piece.size());
    return text;
}

}  // namespace

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string trimmingWhitespace(std::string_view text) { return std::string(unicode::trimmingWhiteSpace(text)); }

// Tells only how things stand at the moment of the call; a missing file counts as unreadable, and
// opening it later can still fail.
bool isReadable(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

// A bare "docs" or "docs/a" is not a path form, and neither is "~name"; a relative path needs
// another sign from the caller.
bool isPathForm(std::string_view text) {
    if (startsWith(text, "/") || text == "~" || startsWith(text, "~/")) return true;
    return startsWith(unicode::lowercased(text), fileScheme);
}

std::string normalizedPathArgument(std::string_view text) {
    if (startsWith(unicode::lowercased(text), fileScheme)) {
        // A file URL that is not well formed falls through and is treated as an ordinary path
        // below the current folder.
        if (auto path = fileURLPath(text)) return *path;
    }
    std::string path = expandingTilde(text);
    if (path.empty() || path[0] != '/') {
        std::error_code error;
        // The form with an error code does not throw when the current folder has been deleted; the
        // path is then taken from the root folder.
        const auto current = std::filesystem::current_path(error);
        path = joinPath(error ? std::string("/") : current.string(), path);
    }
    return standardizedPath(path);
}

std::map<std::string, ProjectOverride> overridesByResolvedPath(
    const std::map<std::string, ProjectOverride>& overrides) {
    std::map<std::string, ProjectOverride> byPath;
    // When two stored paths resolve to the same folder, the one later in the map's order wins.
    for (const auto& [path, override] : overrides) byPath[resolvedPath(path)] = override;
    return byPath;
}

// Both sides of a comparison must go through this function, as the key is not meant to be shown.
// Spaces are dropped and so is one final s, so "notes" and "note" share a key. A lone "s" stays,
// which keeps the key from becoming empty.
std::string nameKey(std::string_view text) {
    // Composed form, so that a name typed composed and one stored decomposed share a key.
    std::string key = unicode::nfc(removingAll(normalizedSearchText(text), " "));
    if (key.size() >= 2 && key.back() == 's' && unicode::characterCount(key) >= 2) key.pop_back();
    return key;
}

std::string rootChoiceLine(const RootConfig& root) {
    return root.id + " \u2014 " + root.name + " (" + root.rootDir + ")";
}

std::vector<std::string> rootChoices(const ConfigStore::ConfigFile& config) {
    std::vector<std::string> choices;
    for (const auto& root : config.roots) choices.push_back(rootChoiceLine(root));
    return choices;
}

std::optional<RootConfig> rootConfigContaining(const std::string& path, const ConfigStore::ConfigFile& config) {
    for (const auto& root : config.roots) {
        const std::string folder = expandingTilde(root.rootDir);
        // The slash check keeps "/work/application" out of a location at "/work/app". The
        // comparison is of text only, with no links resolved, and the first match in config order
        // wins even if a later location lies deeper.
        if (path == folder || (startsWith(path, folder) && path.size() > folder.size() && path[folder.size()] == '/'))
            return root;
    }
    return std::nullopt;
}

// Cuts the text at separators, at most `maxSplits` times, and leaves the rest whole: "a+b-c" with
// one split gives "a" and "b-c". With `omitEmpty`, an empty piece is dropped and does not use up a
// split.
std::vector<std::string> splitOnKeySeparators(std::string_view text, std::size_t maxSplits, bool omitEmpty) {
    std::vector<std::string> pieces;
    std::string piece;
    bool splitting = maxSplits > 0;
    unicode::forEachCharacter(text, [&](std::string_view c) {
        // A character of several bytes is not a separator, even if its first byte is one, as when
        // a combining mark follows a plus.
        if (splitting && c.size() == 1 && keySeparators.find(c[0]) != std::string_view::npos) {
            const bool appended = !(omitEmpty && piece.empty());
            if (appended) pieces.push_back(piece);
            piece.clear();
            // Once splitting has stopped, separators are kept as text: "a++b" with one split gives
            // "a" and "+b".
            if (appended && pieces.size() == maxSplits) splitting = false;
            return;
        }
        piece += c;
    });
    if (!(omitEmpty && piece.empty())) pieces.push_back(piece);
    return pieces;
}

// Reads modifiers given as symbols, as words or mixed: "⌘shift+return" sets the command bit from
// the symbol and the shift bit from the word. The return key itself adds no bit, so "return" alone
// is a valid combination without modifiers. One unknown word rejects the whole text.
std::optional<KeyCombo> parseOpenKeyText(std::string_view text) {
    if (trimmed(text, keySeparators).empty()) return std::nullopt;
    std::uint8_t bits = 0;
    std::string remainder;
    const std::string lowered = unicode::lowercased(text);
    // Symbols are taken out first because they may touch a word with no separator between; only
    // what remains is split into words.
    unicode::forEachCharacter(lowered, [&](std::string_view c) {
        if (c == "\u2318")
            bits |= KeyCombo::cmdBit;
        else if (c == "\u2325")
            bits |= KeyCombo::optBit;
        else if (c == "\u2303")
            bits |= KeyCombo::ctrlBit;
        else if (c == "\u21E7")
            bits |= KeyCombo::shiftBit;
        else if (c != "\u21B5")
            remainder += c;
    });
    for (const auto& word : splitOnKeySeparators(remainder)) {
        if (word == "cmd" || word == "command")
            bits |= KeyCombo::cmdBit;
        else if (word == "opt" || word == "option" || word == "alt")
            bits |= KeyCombo::optBit;
        else if (word == "ctrl" || word == "control" || word == "super")
            bits |= KeyCombo::ctrlBit;
        else if (word == "shift")
            bits |= KeyCombo::shiftBit;
        else if (word != "return" && word != "enter" && word != "plain")
            return std::nullopt;
    }
    return KeyCombo{bits};
}

namespace Automation {

// Absent or blank text gives no value, which differs from the explicit "none". A match returns the
// id as it is stored, not as it was typed. "none" is tested first, so it wins over a template of
// that name.
std::optional<std::string> resolveTemplateName(const std::optional<std::string>& text,
                                               const std::vector<std::string>& templateIDs) {
    if (!text) return std::nullopt;
    const std::string name = trimmingSpacesAndTabs(*text);
    if (name.empty()) return std::nullopt;
    const std::string lowered = unicode::lowercased(name);
    if (lowered == "none") return "none";
    for (const auto& id : templateIDs)
        if (unicode::canonicallyEqual(unicode::lowercased(id), lowered)) return id;
    std::vector<std::string> choices{"none"};
    choices.insert(choices.end(), templateIDs.begin(), templateIDs.end());
    throw Failure("unknown_template", "No template named " + inQuotes(name) + ".", std::move(choices));
}

std::optional<ConnectiveApp> resolveOpener(std::string_view text, const std::vector<ConnectiveApp>& apps) {
    // Exact ids are tried over the whole list first, so that a looser match on an earlier app
    // cannot hide the app whose id was given.
    for (const auto& app : apps)
        if (app.id == text) return app;
    const std::string key = nameKey(text);
    for (const auto& app : apps) {
        // In this second pass the order of the list decides when several apps share a key.
        if (nameKey(app.id) == key || nameKey(app.title) == key || nameKey(app.compactTitle) == key ||
            nameKey(app.shownTitle()) == key || nameKey(app.shownCompactTitle()) == key)
            return app;
        for (const auto& alias : app.aliases)
            if (nameKey(alias) == key) return app;
    }
    return std::nullopt;
}

void validateIconName(const std::optional<std::string>& icon) {
    if (!icon || IconCatalog::iconWithID(*icon)) return;
    std::vector<std::string> hits;
    for (const auto* hit : IconCatalog::searchIcons(*icon)) {
        // The choices are the first twelve hits in search order. With no hits the failure carries
        // no list at all, not an empty one.
        if (hits.size() == maxIconChoices) break;
        hits.push_back(hit->id);
    }
    throw Failure("unknown_icon", "No icon " + inQuotes(*icon) + " \u2014 see `stackyard icons " + *icon + "`.",
                  hits.empty() ? std::nullopt : std::optional(std::move(hits)));
}

void validateColorName(const std::optional<std::string>& color) {
    if (!color || IconCatalog::paletteColorWithID(*color)) return;
    // All palette ids are offered, unlike the icons, where only search hits are.
    std::vector<std::string> ids;
    ids.reserve(IconCatalog::palette.size());
    for (const auto& c : IconCatalog::palette) ids.emplace_back(c.id);
    throw Failure("unknown_color", "No color " + inQuotes(*color) + ".", std::move(ids));
}

}  // namespace Automation

}  // namespace stackyard
