#pragma once
// The failure of an automation step: thrown by the operations and checks, carried back in
// mailbox answers, printed by the command line and shown by the app.
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.hpp"

namespace stackyard::Automation {

struct Failure : std::exception {
    std::string code;                                 // snake_case word, such as "invalid_request"
    std::string message;                              // one complete sentence for a person
    std::optional<std::vector<std::string>> choices;  // what the person could name instead

    Failure() = default;
    Failure(std::string code, std::string message, std::optional<std::vector<std::string>> choices = std::nullopt);

    const char* what() const noexcept override { return message.c_str(); }

    // Compares the record's fields only; the exception base carries nothing.
    bool operator==(const Failure& other) const;

    Json toJson() const;
    static Failure fromJson(const Json& json);  // throws JsonError
};

}  // namespace stackyard::Automation
