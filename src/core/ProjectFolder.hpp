#pragma once
#include <optional>
#include <string>

#include "core/Json.hpp"

namespace stackyard {

// One project folder as listed (not stored).
struct ProjectFolder {
    std::string path;          // "~/" display form of absolutePath
    std::string absolutePath;  // identity
    std::string folderName;
    std::optional<std::string> rootID;
    std::optional<Timestamp> parsedDate;  // from a dated folder name
    std::optional<Timestamp> birthDate;
    std::optional<Timestamp> modifiedDate;

    bool operator==(const ProjectFolder&) const = default;

    // The folder name without its date prefix (a bare date prefix shows in full).
    std::string visibleName() const;
};

}  // namespace stackyard
