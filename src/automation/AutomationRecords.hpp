#pragma once
// The records automation exchanges, and the coders of the mailbox files.
//
// Mailbox files (requests from the command line, answers from the app) are compact JSON with
// members in field order and dates as internet date-times in UTC with whole seconds.
#include <optional>
#include <string>
#include <string_view>

#include "automation/ActionRequest.hpp"
#include "automation/Failure.hpp"
#include "automation/ReportRecords.hpp"
#include "core/Json.hpp"

namespace stackyard::Automation {

// The app's answer to one request. A valid answer holds exactly one of `report` and `error`;
// the record can hold both or neither, and checkResponse refuses those.
struct ActionResponse {
    std::string id;  // the request answered
    std::optional<ActionReport> report;
    std::optional<Failure> error;

    bool operator==(const ActionResponse&) const = default;
    Json toJson() const;
    static ActionResponse fromJson(const Json& json);  // throws JsonError
};

// The text of a mailbox file.
std::string encodeMailboxFile(const ActionRequest& request);
std::string encodeMailboxFile(const ActionResponse& response);

// Reads a mailbox file's text; throws JsonError when it is not exactly one readable record
// (members in any order, any white space).
ActionRequest decodeMailboxRequest(std::string_view text);
ActionResponse decodeMailboxResponse(std::string_view text);

}  // namespace stackyard::Automation
