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

std::tm localTime(Timestamp date) {
    const std::time_t t = std::chrono::system_clock::to_time_t(date);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

}  // namespace

std::string projectDateText(Timestamp date) {
    const std::tm tm = localTime(date);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buffer;
}

std::string projectModifiedText(Timestamp date) {
    const std::tm tm = localTime(date);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    std::string text = buffer;
    const long offset = tm.tm_gmtoff;
    if (offset == 0) return text + "Z";
    const long minutes = std::labs(offset) / 60;
    std::snprintf(buffer, sizeof buffer, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text + buffer;
}

std::string matchLabel(MatchTier tier) {
    switch (tier) {
        case MatchTier::exact: return "exact";
        case MatchTier::prefix: return "prefix";
        case MatchTier::wordPrefix: return "word_prefix";
        case MatchTier::tokenPrefix: return "token_prefix";
        case MatchTier::contains: break;
    }
    return "contains";
}

Project projectRecord(const ProjectFolder& folder, const std::optional<ProjectOverride>& override,
                      const std::optional<std::string>& match) {
    Project project{
        .name = folder.visibleName(),
        .folderName = folder.folderName,
        .path = abbreviatingTilde(folder.absolutePath),
        .absolutePath = folder.absolutePath,
        .root = folder.rootID,
        .match = match,
    };
    if (folder.parsedDate) project.date = projectDateText(*folder.parsedDate);
    if (folder.modifiedDate) project.modified = projectModifiedText(*folder.modifiedDate);
    if (override) {
        project.icon = override->icon;
        project.color = override->colorID;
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
    if (accessible) record.projectCount = static_cast<std::int64_t>(scanner.scan(folder, std::nullopt).size());
    if (root.templateID && !root.templateID->empty()) record.newProject.templateID = root.templateID;
    return record;
}

}  // namespace stackyard::Automation
