/*
 * Turns scanned folders and stored settings into the records that reports carry. Paths are given
 * twice, shortened with a tilde for reading and in full for use, and dates are written in the
 * local time zone. The project and individual folder records work from what they are handed, while
 * a location's record also scans its folder to count the projects.
 */
#include "automation/ProjectRecord.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "automation/ArgumentReaders.hpp"
#include "core/FolderNaming.hpp"
#include "core/Paths.hpp"
#include "core/ProjectScanner.hpp"

namespace stackyard::Automation {

namespace {

// What every location reports as the folder a project named like this would get.
constexpr std::string_view exampleProjectName = "My Project";

// localtime_r fills the caller's own struct, so no static buffer is shared between calls.
std::tm localTime(Timestamp date) {
    const std::time_t t = std::chrono::system_clock::to_time_t(date);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// `value` in `digits` decimal digits (the years of the clock have four).
void appendDigits(std::string& out, long value, int digits) {
    char buffer[8];
    // Filled from the right, which pads with zeros: 7 in two digits gives "07". A value too long
    // for its digits loses the leading ones, and the buffer allows at most eight.
    for (int i = digits - 1; i >= 0; --i, value /= 10) buffer[i] = static_cast<char>('0' + value % 10);
    out.append(buffer, static_cast<std::size_t>(digits));
}

void appendDate(std::string& out, const std::tm& tm) {
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become "2024-01".
    appendDigits(out, tm.tm_year + 1900L, 4);
    out += '-';
    appendDigits(out, tm.tm_mon + 1, 2);
    out += '-';
    appendDigits(out, tm.tm_mday, 2);
}

}  // namespace

std::string projectDateText(Timestamp date) {
    std::string text;
    appendDate(text, localTime(date));
    return text;
}

std::string projectModifiedText(Timestamp date) {
    const std::tm tm = localTime(date);
    std::string text;
    // The longest form, such as "2024-01-05T09:03:07+05:30", has 25 characters.
    text.reserve(25);
    appendDate(text, tm);
    text += 'T';
    appendDigits(text, tm.tm_hour, 2);
    text += ':';
    appendDigits(text, tm.tm_min, 2);
    text += ':';
    appendDigits(text, tm.tm_sec, 2);
    const long offset = tm.tm_gmtoff;
    if (offset == 0) return text + "Z";
    // The offset is in seconds east of UTC. The sign is written separately, so the digits come
    // from a positive number: -12600 gives 210 minutes and "-03:30".
    const long minutes = std::labs(offset) / 60;
    text += offset < 0 ? '-' : '+';
    appendDigits(text, minutes / 60, 2);
    text += ':';
    appendDigits(text, minutes % 60, 2);
    return text;
}

std::string matchLabel(MatchTier tier) {
    switch (tier) {
        case MatchTier::exact: return "exact";
        case MatchTier::prefix: return "prefix";
        case MatchTier::wordPrefix: return "word_prefix";
        case MatchTier::tokenPrefix: return "token_prefix";
        // Leaves the switch for the return below, which also keeps a value outside the enumerators
        // from running off the end.
        case MatchTier::contains: break;
    }
    return "contains";
}

Project projectRecord(const ProjectFolder& folder, const std::optional<ProjectOverride>& override,
                      const std::optional<std::string>& match) {
    return projectRecord(ProjectFolder(folder), override, match);
}

Project projectRecord(ProjectFolder&& folder, const std::optional<ProjectOverride>& override,
                      const std::optional<std::string>& match) {
    // The visible name and the short path are taken while the folder is still whole; its name and
    // absolute path are moved out only afterwards.
    Project project{
        .name = folder.visibleName(),
        .path = abbreviatingTilde(folder.absolutePath),
        .root = std::move(folder.rootID),
        .match = match,
    };
    project.folderName = std::move(folder.folderName);
    project.absolutePath = std::move(folder.absolutePath);
    if (folder.parsedDate) project.date = projectDateText(*folder.parsedDate);
    if (folder.modifiedDate) project.modified = projectModifiedText(*folder.modifiedDate);
    if (override) {
        project.icon = override->icon;
        project.color = override->colorID;
        // An icon is what makes a favorite; an override with only a colour leaves the flag as it
        // was.
        if (override->icon) project.favorite = true;
    }
    return project;
}

Folder folderRecord(const IndividualFolderConfig& folder) {
    const std::string path = expandingTilde(folder.path);
    return Folder{
        .id = folder.id,
        .name = lastPathComponent(path),
        .path = abbreviatingTilde(path),
        .absolutePath = path,
        .accessible = ProjectScanner::isFolder(path),
    };
}

Root rootRecord(const RootConfig& root, const ProjectScanner& scanner) {
    const std::string folder = expandingTilde(root.rootDir);
    const bool accessible = isReadable(folder);
    Root record{
        .id = root.id,
        .name = root.name,
        .path = abbreviatingTilde(folder),
        .absolutePath = folder,
        .icon = root.icon,
        .color = root.colorID,
        .accessible = accessible,
        .newProject = {.git = root.initGit, .gitignore = root.writeGitignore, .example = slugify(exampleProjectName)},
    };
    // The count costs a scan of the folder on each call, so an unreadable location is skipped and
    // its count is left unset here.
    if (accessible) record.projectCount = static_cast<std::int64_t>(scanner.scan(folder, std::nullopt).size());
    // An empty template identifier is treated like an absent one.
    if (root.templateID && !root.templateID->empty()) record.newProject.templateID = root.templateID;
    return record;
}

}  // namespace stackyard::Automation
