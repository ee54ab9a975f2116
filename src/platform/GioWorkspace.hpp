#pragma once
// The workspace of a freedesktop session, through GIO: desktop files for applications,
// mimeapps.list for URL handlers, the FileManager1 D-Bus service for revealing. Every launch
// goes through GIO or an argument vector; no command line ever passes through a shell.
#include <string_view>

#include "platform/Workspace.hpp"

namespace stackyard {

class GioWorkspace : public Workspace {
public:
    // Applications are found by bundle id through desktopIdsForBundleID, and the file manager
    // (the Finder's bundle id) as the default handler of folders first.
    std::optional<std::string> applicationForBundleID(const std::string& bundleID) const override;
    // Matches the entry's Name (translated or not) or its desktop id without ".desktop",
    // ignoring case; the user's application folder comes before the system's.
    std::optional<std::string> applicationNamed(const std::string& name) const override;
    std::optional<std::string> applicationForURL(const std::string& url) const override;

    void openURL(const std::string& url, Completion done) override;
    // An application that takes no files (a terminal, say) is started inside the first folder.
    void openFolders(const std::string& application, const std::vector<std::string>& folders, Completion done) override;
    std::optional<std::string> launchRefusal(const std::string& application) const override;
    void launchApplication(const std::string& application, const std::vector<std::string>& arguments,
                           Completion done) override;
    // Asks org.freedesktop.FileManager1 to show the item; without it, opens its parent folder.
    void reveal(const std::string& path, Completion done) override;
    // The entry's GIO icon: a themed icon's first name (its file looked up in the icon folders,
    // for desktops without an icon theme), or a file icon's path.
    std::optional<ApplicationIconInfo> applicationIcon(const std::string& application) const override;
    std::optional<DesktopEntry> desktopEntry(const std::string& application) const override;
};

// An application a person can pick: its display name and where the workspace finds it.
struct DesktopApplication {
    std::string name;
    std::string location;  // the desktop file
    std::string id;        // its desktop-file id without ".desktop"
    bool operator==(const DesktopApplication&) const = default;
};

// The desktop entry Stackyard is installed with.
inline constexpr std::string_view stackyardDesktopID = "stackyard.desktop";

// The applications the desktop shows in its menus, by name ignoring case; an entry hidden
// from menus, or shadowed by an entry of the same id earlier in the search path, is left out,
// and so is Stackyard's own: opening a project folder with it would only start it again.
std::vector<DesktopApplication> listDesktopApplications();

// The desktop ids that may hold the application of a bundle id, in the order they are tried:
// the known Linux builds of the catalogue's applications (the terminal of `currentDesktop`,
// an XDG_CURRENT_DESKTOP value, first), then "<bundle id>.desktop".
std::vector<std::string> desktopIdsForBundleID(std::string_view bundleID, std::string_view currentDesktop);

}  // namespace stackyard
