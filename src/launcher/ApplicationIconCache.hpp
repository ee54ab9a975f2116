#pragma once
// The icons of opener applications, loaded once and kept for the life of the process, so that
// scrolling or repainting never loads an icon again. An application is its desktop file; two
// openers that reach the same file (a link to it included) share its icons. Each icon is kept
// under the application's revision (the modification times of its desktop file and its icon
// file), read again at most every 30 seconds per application, so an application updated in
// place shows its new icon; and by the size and device pixel ratio it is drawn at.
#include <QImage>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/ConnectiveApp.hpp"
#include "core/KeyCombo.hpp"
#include "theme/ApplicationIcon.hpp"

namespace stackyard {

class OpenerService;
class Workspace;

class ApplicationIconCache : public ApplicationIconSource {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto revisionLifetime = std::chrono::seconds(30);

    struct Functions {
        // The application (a desktop file) that opens the folder for the opener.
        std::function<std::optional<std::string>(const ConnectiveApp&, const std::optional<std::string>&)>
            resolveApplication;
        // The application's icon, `pixelSide` device pixels square; a null image for none.
        std::function<QImage(const std::string& application, int pixelSide)> loadImage;
        std::function<std::optional<std::string>(const std::string& application)> revision;
        std::function<Clock::time_point()> now;
    };

    // The cache of the app: applications and icons from the workspace, on the steady clock.
    ApplicationIconCache(const Workspace& workspace, const OpenerService& openers);
    explicit ApplicationIconCache(Functions functions);

    // The icon for `app` opening `folderPath`, `side` logical pixels square at
    // `devicePixelRatio`; a null image when no application is found (nothing is cached then).
    QImage image(const ConnectiveApp& app, const std::optional<std::string>& folderPath, double side,
                 double devicePixelRatio);
    // The application's revision, read again only once the last reading is 30 seconds old.
    std::optional<std::string> cachedRevision(const std::string& application);

    QImage icon(const ConnectiveApp& app, const std::optional<std::string>& folderPath, double side,
                double devicePixelRatio) override {
        return image(app, folderPath, side, devicePixelRatio);
    }

    // How many application revisions have icons kept.
    std::size_t entryCount() const { return images_.size(); }

private:
    struct Revision {
        std::optional<std::string> value;
        Clock::time_point readAt;
    };

    Functions functions_;
    // "<application>#<revision>" -> (pixel side, pixel ratio × 100) -> icon
    std::map<std::string, std::map<std::pair<int, int>, QImage>> images_;
    std::map<std::string, Revision> revisions_;
};

// The application that opens `folderPath` for the opener: an application opener's own, the
// folder's handler for a reveal opener, the URL's handler for a deep link ("/" without a folder).
std::optional<std::string> resolveIconApplication(const Workspace& workspace, const OpenerService& openers,
                                                  const ConnectiveApp& app,
                                                  const std::optional<std::string>& folderPath);
// The application's icon from its theme name (the desktop's icon theme), else from its file.
QImage loadApplicationIconImage(const Workspace& workspace, const std::string& application, int pixelSide);
// The modification times of the desktop file and of its icon file; nothing when the desktop
// file cannot be read.
std::optional<std::string> applicationRevision(const Workspace& workspace, const std::string& application);

}  // namespace stackyard
