#pragma once
// What the command line prints for each report: plain-text tables and lines without --json,
// the report's JSON text with it (the MCP server's tool results carry the same JSON).
#include <map>
#include <string>
#include <vector>

#include "automation/AutomationRecords.hpp"
#include "automation/Failure.hpp"
#include "automation/ReportRecords.hpp"

namespace stackyard::CommandLineInterface {

using Row = std::vector<std::string>;

// Columns padded to their widest cell plus two, counted in user-perceived characters; the
// last cell of a row is never padded.
std::string tableText(const std::vector<Row>& rows);

std::string newProjectDefaultsText(const Automation::NewProjectDefaults& defaults);
std::string rootLineText(const Automation::Root& root);
std::string actionReportText(const Automation::ActionReport& report);
std::string rootsText(const std::vector<Automation::Root>& roots, const std::vector<Automation::Folder>& folders);
std::string foldersText(const std::vector<Automation::Folder>& folders, bool withHeader);
std::string projectsText(const Automation::ProjectsReport& report);
std::string noMatchText(const std::string& query, const Automation::ProjectsReport& report);
std::string createText(const Automation::CreateReport& report);
std::string iconsText(const Automation::IconsReport& report);
std::string appsText(const Automation::AppsReport& report);
std::string templatesText(const std::string& directory, const std::vector<Automation::Template>& templates);
std::string statusText(const Automation::StatusReport& report);

// Pretty, sorted keys, " : ", "/" unescaped; invalid UTF-8 becomes U+FFFD. Throws JsonError
// when a value cannot be written at all.
std::string encodeJSONOutput(const Json& value);
std::string encodeFailureJSON(const Automation::Failure& failure);  // {"error": failure}

}  // namespace stackyard::CommandLineInterface
