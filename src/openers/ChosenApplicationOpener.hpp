#pragma once
// The opener for an application the person picked outside the built-in list ("Other app…" in
// the tour, "Choose an application…" in the settings): the one that already stands for it when
// the configuration or the catalogue has one, else one named after the application, found again
// by its bundle id. On this platform a picked application is a desktop entry, whose id (without
// ".desktop") is that bundle id: the workspace finds "<id>.desktop" again, and with it the
// entry's icon.
#include <optional>
#include <string>
#include <vector>

#include "core/ConnectiveApp.hpp"
#include "platform/Workspace.hpp"

namespace stackyard {

// An application the person picked, as the desktop describes it.
struct ChosenApplication {
    std::string name;                        // the name people see, not the file's
    std::optional<std::string> bundleID;     // how the workspace finds it again, when known
    std::optional<std::string> application;  // the desktop file picked, when known

    bool operator==(const ChosenApplication&) const = default;
};

// The picked desktop file as its entry describes it; nothing when the entry cannot be read.
std::optional<ChosenApplication> describeChosenApplication(const Workspace& workspace, const std::string& application);

// The opener that already stands for the picked application: the first of the configured
// openers, then the catalogue's extra and standard ones, with its bundle id, or whose bundle id
// the workspace finds as the same desktop file (the catalogue's VS Code for code.desktop, say).
std::optional<ConnectiveApp> knownOpenerForApplication(const ChosenApplication& chosen,
                                                       const std::vector<ConnectiveApp>& configured,
                                                       const Workspace& workspace);

// id the slug of the name, title and compact title the name, a badge of its first two
// characters ("It" for iTerm), the lower-cased name as its alias, launched as an application.
ConnectiveApp connectiveAppForApplication(const std::string& name, const std::optional<std::string>& bundleID);
// The same for a desktop entry: its Name as the name, its id as the bundle id.
ConnectiveApp connectiveAppFromDesktopEntry(const DesktopEntry& entry);

}  // namespace stackyard
