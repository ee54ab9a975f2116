/*
 * Turns the launch-history and per-project settings records into JSON objects and back. The
 * writers leave out a key whose optional member is unset, and the readers fetch those same keys
 * through the optional accessors of JsonFields, so an unset member can make the round trip.
 */
#include "core/RecentEntry.hpp"

namespace stackyard {

Json RecentEntry::toJson() const {
    Json j = Json::object();
    j["path"] = path;
    if (rootID) j["rootID"] = *rootID;
    if (rootName) j["rootName"] = *rootName;
    j["projectName"] = projectName;
    if (lastOpenedAt) j["lastOpenedAt"] = formatIsoDate(*lastOpenedAt);
    j["interactionCount"] = interactionCount;
    return j;
}

// Path, projectName and interactionCount are written unconditionally by toJson and are read here
// through the plain accessors, unlike the three optional members.
RecentEntry RecentEntry::fromJson(const Json& json) {
    const JsonFields f(json, "recent entry");
    return RecentEntry{
        .path = f.string("path"),
        .rootID = f.optionalString("rootID"),
        .rootName = f.optionalString("rootName"),
        .projectName = f.string("projectName"),
        .lastOpenedAt = f.optionalDate("lastOpenedAt"),
        .interactionCount = f.int64("interactionCount"),
    };
}

Json ProjectOverride::toJson() const {
    Json j = Json::object();
    if (icon) j["icon"] = *icon;
    if (colorID) j["colorID"] = *colorID;
    // An override map that is set but empty is still written, as an empty object, which keeps it
    // distinct from an unset one.
    if (openerOverrides) j["openerOverrides"] = openerOverridesToJson(*openerOverrides);
    return j;
}

ProjectOverride ProjectOverride::fromJson(const Json& json) {
    const JsonFields f(json, "project override");
    return ProjectOverride{
        .icon = f.optionalString("icon"),
        .colorID = f.optionalString("colorID"),
        .openerOverrides = f.optionalStringMap("openerOverrides"),
    };
}

}  // namespace stackyard
