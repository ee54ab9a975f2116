#pragma once
// A sentence of the onboarding tour: pieces of text and the places of inline Return keycaps,
// with the same sentence in words for screen readers.
#include <string>
#include <variant>
#include <vector>

namespace stackyard {

struct TourLine {
    struct ReturnKey {
        bool operator==(const ReturnKey&) const = default;
    };
    using Part = std::variant<std::string, ReturnKey>;

    std::vector<Part> parts;
    std::string spoken;

    bool operator==(const TourLine&) const = default;
};

}  // namespace stackyard
