#pragma once
// The wire records of one project and one individual folder, shared by the listing, search,
// creation and git operations and by the app's answers to mailbox requests.
#include <optional>
#include <string>

#include "automation/ReportRecords.hpp"
#include "core/Json.hpp"
#include "core/ProjectFolder.hpp"
#include "core/ProjectScanner.hpp"
#include "core/RecentEntry.hpp"
#include "core/RootConfig.hpp"
#include "core/SearchRules.hpp"

namespace stackyard::Automation {

// A project as reported: visible name, display path, the dates in the local time zone, and
// the override's icon and colour (a custom icon makes it a favourite). The birth date is not
// reported.
Project projectRecord(const ProjectFolder& folder, const std::optional<ProjectOverride>& override,
                      const std::optional<std::string>& match = std::nullopt);
// The same, taking the folder's texts over.
Project projectRecord(ProjectFolder&& folder, const std::optional<ProjectOverride>& override,
                      const std::optional<std::string>& match = std::nullopt);

// The individual folder as reported; `accessible` when it exists and is a folder.
Folder folderRecord(const IndividualFolderConfig& folder);

// The location as reported: its folder expanded and in "~/" form, whether it can be read, and
// then how many projects `scanner` finds in it, and what a new project there gets.
Root rootRecord(const RootConfig& root, const ProjectScanner& scanner);

// "yyyy-MM-dd" of the day in the current local time zone.
std::string projectDateText(Timestamp date);
// ISO 8601 in the current local time zone with whole seconds and its offset
// ("2024-05-01T14:03:07+02:00"; "Z" at offset zero).
std::string projectModifiedText(Timestamp date);

// "exact", "prefix", "word_prefix", "token_prefix" or "contains".
std::string matchLabel(MatchTier tier);

}  // namespace stackyard::Automation
