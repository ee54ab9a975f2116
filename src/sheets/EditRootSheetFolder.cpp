// How a folder reaches the Edit Location sheet: from the folder dialog or dropped on the
// well. The path is kept with the home shown as "~"; the save expands it and creates it.
#include <unistd.h>

#include "core/Paths.hpp"
#include "core/ProjectScanner.hpp"
#include "sheets/EditRootSheet.hpp"
#include "state/UriList.hpp"

namespace stackyard {

namespace {

constexpr std::string_view notOnThisComputerMessage = "That isn't a folder on this computer";
constexpr std::string_view notAFolderMessage = "Drop a folder, not a file";
constexpr std::string_view noAccessMessage = "Stackyard couldn't get access to that folder \u2014 use Choose\u2026";
constexpr std::string_view useFolderPrompt = "Use Folder";

// One dropped URL as a folder of this computer, decoded as every other drop is.
std::optional<std::string> localPathOfDroppedURL(const std::string& url) {
    auto paths = localPathsFromUriList(url);
    if (paths.size() != 1) return std::nullopt;  // no local file URL, or a URL spread over lines
    return standardizedPath(paths.front());
}

// Linux keeps no bookmarks: whether this process may list the folder is all the access there is.
bool canList(const std::string& folder) { return ::access(folder.c_str(), R_OK | X_OK) == 0; }

}  // namespace

void EditRootSheet::openFolderPanel() {
    FolderChooserOptions options{
        .prompt = std::string(useFolderPrompt), .canCreateDirectories = true, .hostWindow = hostWindow_};
    if (!draft_.rootDir.empty()) options.directory = expandingTilde(draft_.rootDir);
    std::weak_ptr<EditRootSheet*> alive = lifetime_;
    state_.services().folderChooser.chooseFolder(options, [alive](std::optional<std::string> chosen) {
        const auto sheet = alive.lock();
        if (!sheet || !chosen) return;
        EditRootSheet& self = **sheet;
        const std::string path = standardizedPath(*chosen);
        // A folder without a bookmark is still taken: the bookmark only helps to reach it later.
        self.applyFolder(abbreviatingTilde(path), self.state_.services().folderAccess.makeBookmark(path));
    });
}

bool EditRootSheet::handleFolderDrop(const std::vector<std::string>& urls) {
    std::optional<std::string_view> refusal;
    for (const auto& url : urls) {
        const auto path = localPathOfDroppedURL(url);
        std::string_view reason;
        if (!path) {
            reason = notOnThisComputerMessage;
        } else if (!ProjectScanner::isFolder(*path)) {
            reason = notAFolderMessage;
        } else if (!canList(*path)) {
            reason = noAccessMessage;
        } else {
            dropMessage_.reset();
            applyFolder(abbreviatingTilde(*path), state_.services().folderAccess.makeBookmark(*path));
            return true;
        }
        if (!refusal) refusal = reason;  // the first refused item says why
    }
    dropMessage_ = std::string(refusal.value_or(notAFolderMessage));
    return false;
}

void EditRootSheet::applyFolder(const std::string& path, const std::optional<std::string>& bookmark) {
    dropMessage_.reset();
    draft_.rootDir = path;
    draft_.bookmark = bookmark;
    if (isNameAutomatic(draft_.name, autoFilledName_)) {
        const std::string name = suggestedLocationName(draft_.rootDir);
        draft_.name = name;
        autoFilledName_ = name;
    }
    deferred_.push_back(state_.services().scheduler.post([this] {
        setFocus(EditLocationField::of(EditLocationField::Kind::name));
        changed();
    }));
}

}  // namespace stackyard
