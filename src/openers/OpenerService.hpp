#pragma once
// Opens a project folder in an application, the last step of every open: a reveal hands the
// folder to the file manager, an app opener hands it to its application, and a deep link fills
// the opener's URL template with the folder's path and opens the URL.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/ConnectiveApp.hpp"
#include "platform/ApplicationChooser.hpp"
#include "platform/Workspace.hpp"

namespace stackyard {

class OpenerService {
public:
    // Receives nothing when the folder was handed over, else a sentence for the person. It may
    // run before `open` returns or later, from the workspace's completion.
    using Completion = std::function<void(std::optional<std::string> message)>;
    // Receives true when an application was chosen and accepted the folder.
    using ChoiceCompletion = std::function<void(bool opened)>;

    // Both must outlive every launch the service starts.
    OpenerService(Workspace& workspace, ApplicationChooser& chooser);

    // Opens `folderPath` ("~" and "~/…" are expanded) with `app`; `done` runs exactly once.
    void open(const std::string& folderPath, const ConnectiveApp& app, Completion done);

    // The application that opens folders for `app`: by bundle id (even an empty one), else by
    // its appName, title and compactTitle in turn.
    std::optional<std::string> applicationURL(const ConnectiveApp& app) const;

    // "Open with…": lets the person choose an application and hands it the folder, once, with
    // no second attempt.
    void chooseApplicationAndOpen(const std::string& folderPath, ChoiceCompletion done);

    // The template with "{physicalPath}" (symbolic links resolved) and then "{path}" replaced by
    // the expanded folder path, percent-encoded; nothing when the result is no valid URL with a
    // scheme.
    static std::optional<std::string> launchURL(const std::string& launchTemplate, const std::string& folderPath);

    // Every byte outside A-Z a-z 0-9 and - _ . ! ~ * ' ( ) as %XX, "/" included.
    static std::string percentEncodedPath(std::string_view path);

private:
    Workspace& workspace_;
    ApplicationChooser& chooser_;
};

}  // namespace stackyard
