#pragma once
// A desktop entry as its file says, read with GLib's key-file parser alone. GIO's
// GDesktopAppInfo looks through every applications folder each time it makes an entry, links
// to folders followed, and never ends when a link leads back to a folder above it: the
// workspace reads entries this way, and hands one to GIO only to launch it, once the folders
// are known to end (ApplicationFolders.hpp).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stackyard {

struct DesktopEntryFile {
    std::string location;             // the file
    std::string name;                 // Name in the person's language ("Unnamed" without one)
    std::string untranslatedName;     // Name as written
    std::string displayName;          // X-GNOME-FullName, else the name
    std::string exec;                 // the Exec line; empty without one
    std::optional<std::string> icon;  // Icon as written
    std::string workingFolder;        // Path
    bool terminal = false;            // Terminal: runs in a terminal
    bool hidden = false;              // Hidden: the entry stands for one deleted
    bool noDisplay = false;           // NoDisplay: kept out of menus
    std::vector<std::string> onlyShowIn, notShowIn;

    // The entry of a file, read without blocking (a named pipe, a device or a file of more than
    // a megabyte is no entry); nothing for a file that is no application's entry, or whose
    // TryExec names no program found on the PATH.
    static std::optional<DesktopEntryFile> read(const std::string& path);

    // Whether menus show it on the desktops of `currentDesktops` (XDG_CURRENT_DESKTOP's form).
    bool shouldShow(std::string_view currentDesktops) const;
    // Whether its Exec line takes files or URIs.
    bool takesFiles() const;
};

}  // namespace stackyard
