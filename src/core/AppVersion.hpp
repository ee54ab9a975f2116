#pragma once
// A dotted version number. Trailing zero parts do not count: 1.2 and 1.2.0 are the same
// version for ordering, equality and hashing, while their texts differ.
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stackyard {

class AppVersion {
public:
    explicit AppVersion(std::vector<std::int64_t> parts) : parts_(std::move(parts)) {}

    // Trims horizontal white space, then "v"s, from both ends; every dotted piece must be a
    // signed decimal integer in the 64-bit range.
    static std::optional<AppVersion> parse(std::string_view text);
    // The version this program was built as, or nothing when the build names none.
    static std::optional<AppVersion> bundleVersion();

    const std::vector<std::int64_t>& parts() const { return parts_; }
    std::string description() const;     // every part: "1.2.0"
    std::string displayVersion() const;  // "1.2.0" -> "1.2", "3" -> "3.0"
    std::size_t hash() const;

    std::strong_ordering operator<=>(const AppVersion& other) const;
    bool operator==(const AppVersion& other) const { return (*this <=> other) == 0; }

private:
    std::vector<std::int64_t> parts_;
};

}  // namespace stackyard

template <>
struct std::hash<stackyard::AppVersion> {
    std::size_t operator()(const stackyard::AppVersion& v) const { return v.hash(); }
};
