/*
 * Turns release-note files into a sorted list of published notes. loadReleaseNotes reads candidate
 * files from a folder and hands their bytes to releaseNotesFromFiles, which drops newer versions,
 * invalid UTF-8 and drafts, attaches the announcement for the version and has parseReleaseNote
 * split the text into blocks. File names and announcement keys both pass through
 * AppVersion::parse, so the two are matched as versions and not as text. Nothing here keeps state
 * between calls, and unusable input leads to fewer notes or no announcement instead of an error.
 */
#include "tour/ReleaseNote.hpp"

#include <algorithm>
#include <utility>

#include "core/FileIO.hpp"
#include "core/Json.hpp"
#include "core/Paths.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

namespace {

constexpr std::string_view noteExtension = "md";
constexpr std::string_view announcementsFileName = "announcements.json";

// The length of the line or paragraph separator at `i` (LF, VT, FF, CR, NEL, U+2028,
// U+2029), or 0. UTF-8 is self-synchronising, so the bytes alone tell.
size_t separatorLength(std::string_view text, size_t i) {
    // Reading past the end gives 0, which is part of no separator, so the checks below can look
    // ahead without testing the length; a text that ends in a lone 0xC2 is handled this way.
    const auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    if (byte(i) >= 0x0A && byte(i) <= 0x0D) return 1;
    if (byte(i) == 0xC2 && byte(i + 1) == 0x85) return 2;
    if (byte(i) == 0xE2 && byte(i + 1) == 0x80 && (byte(i + 2) == 0xA8 || byte(i + 2) == 0xA9)) return 3;
    return 0;
}

// Splits at every separator on its own, so "\r\n" leaves an empty line between two texts.
std::vector<std::string_view> splitLines(std::string_view text) {
    // The views point into `text`, which must outlive them. There is at least one line: an empty
    // text gives one empty line, and "a\n" gives "a" and an empty line.
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size();) {
        if (const size_t length = separatorLength(text, i)) {
            lines.push_back(text.substr(start, i - start));
            i += length;
            start = i;
        } else {
            ++i;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::string_view trimmed(std::string_view line) { return unicode::trimmedSpacesAndTabs(line); }

// Looks at every line, not just the first, and ignores indentation. The match is by prefix and
// case, so "DRAFTED" counts too, while "# DRAFT" and "draft" do not.
bool isDraft(std::string_view text) {
    const auto lines = splitLines(text);
    return std::any_of(lines.begin(), lines.end(),
                       [](std::string_view line) { return trimmed(line).starts_with("DRAFT"); });
}

// The announcements by version; the first of two equal versions keeps its text. Any member
// that is no string spoils the whole file.
std::vector<std::pair<AppVersion, std::string>> readAnnouncements(const std::optional<std::string>& json) {
    std::vector<std::pair<AppVersion, std::string>> table;
    if (!json) return table;
    Json object;
    try {
        object = parseJson(*json);
    } catch (const JsonError&) {
        return table;
    }
    if (!object.is_object()) return table;
    // Checked in a pass of its own before the versions are looked at, so a number under a key that
    // is no version also empties the table.
    for (const auto& [key, value] : object.items())
        if (!value.is_string()) return {};
    for (const auto& [key, value] : object.items()) {
        const auto version = AppVersion::parse(key);
        if (!version) continue;
        const bool known =
            std::any_of(table.begin(), table.end(), [&](const auto& entry) { return entry.first == *version; });
        if (!known) table.emplace_back(*version, value.get<std::string>());
    }
    return table;
}

// The version a note's file name gives: "v" + version + ".md", the extension exactly.
std::optional<AppVersion> noteVersion(std::string_view name) {
    // The last dot separates the extension, since the version has dots itself: "v1.2.md" splits
    // into "v1.2" and "md". The "v" stays in the text given to AppVersion::parse.
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || name.substr(dot + 1) != noteExtension) return std::nullopt;
    if (!name.starts_with('v')) return std::nullopt;
    return AppVersion::parse(name.substr(0, dot));
}

}  // namespace

ReleaseNote parseReleaseNote(std::string_view text, const AppVersion& version,
                             const std::optional<std::string>& announcement) {
    ReleaseNote note{
        .version = version, .title = "Stackyard " + version.displayVersion(), .announcement = announcement};
    std::vector<std::string_view> paragraph;
    // Ends the paragraph being gathered: its lines are joined by single spaces into one block.
    // With nothing gathered it adds no block, so several blank lines in a row leave no empty
    // paragraphs.
    const auto flush = [&] {
        if (paragraph.empty()) return;
        std::string joined;
        for (const auto line : paragraph) {
            if (!joined.empty()) joined += ' ';
            joined += line;
        }
        note.blocks.emplace_back(ReleaseNote::Paragraph{std::move(joined)});
        paragraph.clear();
    };
    for (const std::string_view line : splitLines(text)) {
        // Markers are looked for in the trimmed text, so an indented "- " starts a bullet of its
        // own, but `line` keeps the indentation that the continuation test below needs.
        const std::string_view content = trimmed(line);
        if (content.starts_with("# ")) {
            flush();
            // A later "# " line replaces the title, so the last one counts. "## " does not match
            // and is gathered as paragraph text.
            note.title = std::string(content.substr(2));
        } else if (content.starts_with("- ") || content.starts_with("* ")) {
            flush();
            note.blocks.emplace_back(ReleaseNote::Bullet{std::string(content.substr(2))});
        } else if (!content.empty()) {
            // An open paragraph is not yet in `blocks`, so the last block can still be a bullet
            // from before it; hence the test that `paragraph` is empty. In "- a", "b", "  c" the
            // last line joins "b" to give "b c", not the bullet.
            auto* bullet = note.blocks.empty() ? nullptr : std::get_if<ReleaseNote::Bullet>(&note.blocks.back());
            if (bullet && paragraph.empty() && line.starts_with("  ")) {
                bullet->text += ' ';
                bullet->text += content;
            } else {
                paragraph.push_back(content);
            }
        } else {
            flush();
        }
    }
    // A text that does not end in a blank line still has its last paragraph open here.
    flush();
    return note;
}

std::vector<ReleaseNote> releaseNotesFromFiles(const std::vector<ReleaseNoteFile>& files,
                                               const std::optional<std::string>& announcementsJson,
                                               const AppVersion& running) {
    const auto announcements = readAnnouncements(announcementsJson);
    std::vector<ReleaseNote> notes;
    for (const auto& file : files) {
        const auto version = noteVersion(file.name);
        // The running version itself is kept: at 1.2 the notes for 1.1 and 1.2 stay and 1.3 is
        // dropped.
        if (!version || running < *version) continue;
        if (!unicode::isValidUtf8(file.bytes) || isDraft(file.bytes)) continue;
        std::optional<std::string> announcement;
        // The table holds a version at most once, so at most one entry matches.
        for (const auto& [announced, text] : announcements)
            if (announced == *version) announcement = text;
        notes.push_back(parseReleaseNote(file.bytes, *version, announcement));
    }
    // Stable, so files of equal version, such as v1.2.md and v1.2.0.md, both stay and keep the
    // order in which they were given.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const ReleaseNote& a, const ReleaseNote& b) { return newestFirst(a.version, b.version); });
    return notes;
}

std::vector<ReleaseNote> loadReleaseNotes(const std::string& folder, const AppVersion& running) {
    const auto names = folderEntryNames(folder);
    if (!names) return {};
    std::vector<ReleaseNoteFile> files;
    for (const auto& name : *names) {
        // Only what can be a note is read; a file that cannot be read is no note.
        if (!noteVersion(name)) continue;
        if (auto bytes = readFile(joinPath(folder, name))) files.push_back({.name = name, .bytes = std::move(*bytes)});
    }
    // Without readable announcements the notes are still returned, just with no announcement.
    std::optional<std::string> announcements = readFile(joinPath(folder, announcementsFileName));
    return releaseNotesFromFiles(files, announcements, running);
}

// Strict, as sorting requires: of two equal versions neither comes before the other.
bool newestFirst(const AppVersion& a, const AppVersion& b) { return b < a; }

}  // namespace stackyard
