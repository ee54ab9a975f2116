/*
 * Turns mailbox records into compact JSON text and back: encoding goes through a record's toJson
 * and the mailbox style, decoding parses the text first and then hands it to fromJson.
 */
#include "automation/AutomationRecords.hpp"

namespace stackyard::Automation {

Json ActionResponse::toJson() const {
    Json j = Json::object();
    // The id is written even when neither report nor error is set; an unset one leaves its member
    // out rather than writing null.
    j["id"] = id;
    if (report) j["report"] = report->toJson();
    if (error) j["error"] = error->toJson();
    return j;
}

ActionResponse ActionResponse::fromJson(const Json& json) {
    const JsonFields f(json, "automation answer");
    // Null when the answer has no such member, which becomes an empty optional below.
    const Json* report = f.optionalObject("report");
    const Json* error = f.optionalObject("error");
    return ActionResponse{
        .id = f.string("id"),
        .report = report ? std::optional(ActionReport::fromJson(*report)) : std::nullopt,
        .error = error ? std::optional(Failure::fromJson(*error)) : std::nullopt,
    };
}

std::string encodeMailboxFile(const ActionRequest& request) {
    return writeJson(request.toJson(), JsonStyle::mailbox());
}

std::string encodeMailboxFile(const ActionResponse& response) {
    return writeJson(response.toJson(), JsonStyle::mailbox());
}

ActionRequest decodeMailboxRequest(std::string_view text) { return ActionRequest::fromJson(parseJson(text)); }

ActionResponse decodeMailboxResponse(std::string_view text) { return ActionResponse::fromJson(parseJson(text)); }

}  // namespace stackyard::Automation
