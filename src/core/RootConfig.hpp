#pragma once
// A location: a folder whose direct sub-folders are projects.
#include <map>
#include <optional>
#include <string>

#include "core/Json.hpp"

namespace stackyard {

// Open-key text to opener id; an empty opener id means the key opens nothing there.
using OpenerOverrides = std::map<std::string, std::string>;

struct RootConfig {
    std::string id;
    std::string name;
    std::string icon;
    std::string colorID;
    std::optional<std::string> defaultProjectIcon;
    std::string rootDir;  // a leading "~" stands for the home folder
    bool useDatePrefix = false;
    bool idempotentCreate = true;
    bool initGit = false;
    bool writeGitignore = false;
    std::optional<std::string> templateID;
    std::optional<OpenerOverrides> openerOverrides;
    std::optional<std::string> bookmark;  // bytes, kept untouched

    bool operator==(const RootConfig&) const = default;

    // The name without " Projects", or the whole name when that leaves nothing.
    std::string displayName() const;

    Json toJson() const;
    static RootConfig fromJson(const Json& json);  // throws JsonError
};

// A single folder held as a project outside any location.
struct IndividualFolderConfig {
    std::string id;
    std::string path;  // a leading "~" stands for the home folder
    std::optional<std::string> bookmark;

    bool operator==(const IndividualFolderConfig&) const = default;

    Json toJson() const;
    static IndividualFolderConfig fromJson(const Json& json);
};

// A folder offered for adding as a location or an individual folder.
struct FolderCandidate {
    std::string path;
    std::optional<std::string> bookmark;
    bool operator==(const FolderCandidate&) const = default;
};

Json openerOverridesToJson(const OpenerOverrides& overrides);

}  // namespace stackyard
