#pragma once
// An opener: an application or action a project folder can be opened with.
#include <optional>
#include <string>
#include <vector>

#include "core/Json.hpp"

namespace stackyard {

struct LaunchKind {
    enum class Kind { deepLink, app, reveal };
    Kind kind = Kind::app;
    std::string templateText;  // deepLink only: a URL with {path} and {physicalPath}

    static LaunchKind deepLink(std::string t) { return {Kind::deepLink, std::move(t)}; }
    static LaunchKind app() { return {Kind::app, {}}; }
    static LaunchKind reveal() { return {Kind::reveal, {}}; }
    bool isDeepLink() const { return kind == Kind::deepLink; }
    bool isReveal() const { return kind == Kind::reveal; }
    bool operator==(const LaunchKind&) const = default;

    Json toJson() const;
    // An unknown "kind" reads as app; "deepLink" requires "template".
    static LaunchKind fromJson(const Json& json);
};

struct ConnectiveApp {
    std::string id;
    std::string title;
    std::string compactTitle;
    std::string badge;
    std::vector<std::string> aliases;
    LaunchKind launch;
    std::optional<std::string> bundleID;
    std::optional<std::string> appName;

    bool operator==(const ConnectiveApp&) const = default;

    // The Claude desktop application gets the physical (link-resolved) path.
    bool isClaudeApp() const;
    // The titles a person reads: as stored, except the file-manager opener's old Mac name.
    std::string shownTitle() const;
    std::string shownCompactTitle() const;

    Json toJson() const;
    static ConnectiveApp fromJson(const Json& json);
};

}  // namespace stackyard
