#pragma once
// The release notes that come with the app: one small Markdown file per release, named
// "v<version>.md", and announcements.json, an object from version texts to one-line
// announcements. A file with a line that begins "DRAFT" is not published.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/AppVersion.hpp"

namespace stackyard {

struct ReleaseNote {
    struct Paragraph {
        std::string text;
        bool operator==(const Paragraph&) const = default;
    };
    struct Bullet {
        std::string text;
        bool operator==(const Bullet&) const = default;
    };
    using Block = std::variant<Paragraph, Bullet>;

    AppVersion version;
    std::string title;  // the "# " line; without one "Stackyard " and the display version
    std::optional<std::string> announcement;
    std::vector<Block> blocks;

    // Equal versions (1.2 and 1.2.0 alike) and equal texts.
    bool operator==(const ReleaseNote&) const = default;
};

// One release-note file as found in the folder (or among the app's resources).
struct ReleaseNoteFile {
    std::string name;   // the file name, "v1.2.md"
    std::string bytes;  // its content, UTF-8 when it is a note
};

// Reads one note's text: "# " gives the title, "- " and "* " start bullets, a line indented by
// two spaces continues the bullet above, other lines gather into paragraphs that blank lines,
// headings and bullets end. Lines end at every line or paragraph separator.
ReleaseNote parseReleaseNote(std::string_view text, const AppVersion& version,
                             const std::optional<std::string>& announcement);

// The published notes among `files` that are not newer than `running`, newest first, with
// their announcements from the text of announcements.json (none when absent or malformed).
// What cannot be read is left out; nothing fails.
std::vector<ReleaseNote> releaseNotesFromFiles(const std::vector<ReleaseNoteFile>& files,
                                               const std::optional<std::string>& announcementsJson,
                                               const AppVersion& running);

// The same over a folder on disk; an empty list when it cannot be listed.
std::vector<ReleaseNote> loadReleaseNotes(const std::string& folder, const AppVersion& running);

// The order that puts the newest version first.
bool newestFirst(const AppVersion& a, const AppVersion& b);

}  // namespace stackyard
