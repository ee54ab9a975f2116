#pragma once
// The opener made for an application the person picked outside the built-in list ("Other
// app…" in the tour, "Choose an application…" in the settings): named after the application,
// found again by its bundle id. On this platform a picked application is a desktop entry, whose
// id (without ".desktop") is that bundle id: the workspace finds "<id>.desktop" again, and
// with it the entry's icon.
#include <optional>
#include <string>

#include "core/ConnectiveApp.hpp"
#include "platform/Workspace.hpp"

namespace stackyard {

// id the slug of the name, title and compact title the name, a badge of its first two
// characters ("It" for iTerm), the lower-cased name as its alias, launched as an application.
ConnectiveApp connectiveAppForApplication(const std::string& name, const std::optional<std::string>& bundleID);
// The same for a desktop entry: its Name as the name, its id as the bundle id.
ConnectiveApp connectiveAppFromDesktopEntry(const DesktopEntry& entry);

}  // namespace stackyard
