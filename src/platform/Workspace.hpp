#pragma once
// The desktop's registry of applications: finding the application for a bundle id, a name or
// a URL, and handing folders and URLs to applications. Applications are named by their
// location, which on Linux is the path of their desktop file.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stackyard {

// Where an application's icon comes from: a name of the desktop's icon theme, and the icon's
// file when it is known (given by the application itself, or found in the icon folders).
struct ApplicationIconInfo {
    std::optional<std::string> themedName;
    std::optional<std::string> file;
    bool operator==(const ApplicationIconInfo&) const = default;
};

// An application as its desktop entry describes it.
struct DesktopEntry {
    std::string id;                   // the desktop-file id without ".desktop"
    std::string name;                 // the name people see
    std::optional<std::string> icon;  // the entry's icon, a theme name or a file
    bool operator==(const DesktopEntry&) const = default;
};

class Workspace {
public:
    // Receives nothing when the launch was handed over, else the platform's error text. That
    // text is for logs only: people are shown the caller's own sentence.
    using Completion = std::function<void(std::optional<std::string> error)>;

    virtual ~Workspace() = default;

    // The application known by this bundle id, or nothing.
    virtual std::optional<std::string> applicationForBundleID(const std::string& bundleID) const = 0;
    // The application called `name`, searched through the application folders by precedence.
    virtual std::optional<std::string> applicationNamed(const std::string& name) const = 0;
    // The application that opens `url`: for a file URL the default handler of the file's type,
    // for any other URL the handler of its scheme.
    virtual std::optional<std::string> applicationForURL(const std::string& url) const = 0;

    // Opens `url` with the application that handles it.
    virtual void openURL(const std::string& url, Completion done) = 0;
    // Hands the folders (absolute paths) to the application as the files it should open.
    virtual void openFolders(const std::string& application, const std::vector<std::string>& folders,
                             Completion done) = 0;
    // Why the application may not be handed files or started at all, as a sentence for the
    // person that names it (its desktop entry would run a folder's name as code, say); nothing
    // when it may be. Both launches below refuse such an application with this sentence.
    virtual std::optional<std::string> launchRefusal(const std::string& application) const = 0;
    // Starts the application with `arguments` as its command-line arguments.
    virtual void launchApplication(const std::string& application, const std::vector<std::string>& arguments,
                                   Completion done) = 0;
    // Shows the item selected in the file manager, or at least opens the folder it is in.
    virtual void reveal(const std::string& path, Completion done) = 0;

    // The icon of an application (as named above); nothing when it has none.
    virtual std::optional<ApplicationIconInfo> applicationIcon(const std::string& application) const = 0;
    // The desktop entry of an application; nothing when it cannot be read.
    virtual std::optional<DesktopEntry> desktopEntry(const std::string& application) const = 0;
};

// Percent-encodes every byte but ASCII letters, digits and the characters of `alsoAllowed`.
std::string percentEncoded(std::string_view text, std::string_view alsoAllowed);

// "file://" followed by the absolute path with every byte outside the unreserved characters
// and "/" percent-encoded.
std::string fileURL(std::string_view absolutePath);

}  // namespace stackyard
