#pragma once
// How project folders are named: the slug of a typed name, the check of one typed folder
// name, and the reading of dated names such as "2024-03-05__Launch plan".
#include <optional>
#include <string>
#include <string_view>

#include "core/Json.hpp"

namespace stackyard {

// Lower-cased letters, marks and numbers; every run of other characters becomes one "_",
// none at either end. "My Project!" -> "my_project". May be empty.
std::string slugify(std::string_view name);

// A code point below 32 or equal to 127.
bool containsControlCharacters(std::string_view text);

// One typed folder name, trimmed of spaces and tabs, or nothing when it holds a control
// character, is empty, begins with "." or contains "/".
std::optional<std::string> folderNameComponent(std::string_view text);

struct DatedName {
    Timestamp date;  // noon of the named day in the current time zone
    std::string title;
    bool operator==(const DatedName&) const = default;
};

// "YYYY-MM-DD__title" or "YYYYMMDD__title" naming a real day; nothing otherwise.
std::optional<DatedName> parseDatedFolderName(std::string_view folderName);

// The date of a dated name alone (what a scan keeps); nothing for any other name.
std::optional<Timestamp> datedNameDate(std::string_view folderName);

// The title of a dated name when it is not empty, else the name unchanged.
std::string undatedTitle(std::string_view folderName);

}  // namespace stackyard
