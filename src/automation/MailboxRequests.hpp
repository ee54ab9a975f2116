#pragma once
// Bounded reading of mailbox request files and the checks both sides of the mailbox apply.
// Every failure here is a Failure without choices, whose message holds nothing taken from
// the request.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "automation/AutomationRecords.hpp"
#include "core/KeyCombo.hpp"

namespace stackyard::Automation {

inline constexpr std::size_t maxRequestFileBytes = 65536;
// A request may be sent this far ahead of the reader's clock (clock skew) ...
inline constexpr std::chrono::seconds requestFutureLimit{5};
// ... and may wait this long before it is acted on.
inline constexpr std::chrono::seconds requestAgeLimit{120};

// Reads the request file at `path` without following a link, waiting on a pipe or reading
// more than the limit. Refuses a file the current user does not own. Throws Failure, or
// std::system_error when the path cannot be inspected (a vanished file) or a read fails.
ActionRequest readMailboxRequest(const std::string& path);
// The same for the entry `name` of the open folder `folderFd`.
ActionRequest readMailboxRequestAt(int folderFd, const std::string& name);

// The identifier must be a UUID in its 36-character text form (either letter case).
void validateRequestIdentifier(const std::string& id);

// Checks the identifier and, when a file name is given, that it is the identifier + ".json".
void validateRequestFilename(const ActionRequest& request, const std::optional<std::string>& fileName);

// The combination of an "open" request's key; plain Return when there is none. Refuses empty
// or repeated pieces and anything the open-key reader refuses.
KeyCombo validateOpenKeyText(const std::optional<std::string>& key);

// File name, age window (sent at most 5 s ahead of `now` and at most 120 s before it, both
// ends included) and, for "open", the key; the first failure ends the check.
void validateRequest(const ActionRequest& request, const std::optional<std::string>& fileName, Timestamp now);

// The report of an answer to the request `expectedID`, or the failure it carries.
ActionReport checkResponse(const ActionResponse& response, const std::string& expectedID);

// The file in the requests folder with which a sender that gave up withdraws a request the app
// has taken already: "<id>.withdrawn", empty. The app then leaves the request undone (it closes
// a question it is asking the person) and removes the file; the sender reads that as the
// outcome. Never a name the app takes as a request.
std::string withdrawalFileName(const std::string& requestID);

}  // namespace stackyard::Automation
