#pragma once
// What recents.json holds per project: the launch history and the per-project settings.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Json.hpp"
#include "core/RootConfig.hpp"

namespace stackyard {

struct RecentEntry {
    std::string path;  // normally the "~/" display form
    std::optional<std::string> rootID;
    std::optional<std::string> rootName;
    std::string projectName;
    std::optional<Timestamp> lastOpenedAt;
    std::int64_t interactionCount = 0;

    bool operator==(const RecentEntry&) const = default;

    Json toJson() const;
    static RecentEntry fromJson(const Json& json);
};

// Per-project icon, colour and open-key exceptions; a custom icon makes a favourite.
struct ProjectOverride {
    std::optional<std::string> icon;
    std::optional<std::string> colorID;
    std::optional<OpenerOverrides> openerOverrides;

    bool operator==(const ProjectOverride&) const = default;

    Json toJson() const;
    static ProjectOverride fromJson(const Json& json);
};

}  // namespace stackyard
