/*
 * Builds failures and turns them into JSON and back, so that a thrown failure can be rebuilt from
 * its record.
 */
#include "automation/Failure.hpp"

namespace stackyard::Automation {

Failure::Failure(std::string failureCode, std::string text, std::optional<std::vector<std::string>> choiceList)
    : code(std::move(failureCode)), message(std::move(text)), choices(std::move(choiceList)) {}

bool Failure::operator==(const Failure& other) const {
    return code == other.code && message == other.message && choices == other.choices;
}

Json Failure::toJson() const {
    Json j = Json::object();
    j["code"] = code;
    j["message"] = message;
    // The key is written only when there is a list; fromJson tests for the key, so a missing list
    // comes back as missing.
    if (choices) j["choices"] = *choices;
    return j;
}

Failure Failure::fromJson(const Json& json) {
    const JsonFields f(json, "failure");
    std::optional<std::vector<std::string>> choices;
    if (f.has("choices")) choices = f.stringList("choices");
    return Failure(f.string("code"), f.string("message"), std::move(choices));
}

}  // namespace stackyard::Automation
