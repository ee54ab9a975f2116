#include "automation/AutomationService.hpp"

#include <functional>

#include "automation/ArgumentReaders.hpp"
#include "core/FileIO.hpp"
#include "core/Paths.hpp"
#include "core/Unicode.hpp"
#include "platform/LinuxFolderAccess.hpp"

namespace stackyard {

using Automation::Failure;

namespace {

constexpr std::string_view rootKeyKind = "root:";
constexpr std::string_view folderKeyKind = "folder:";

Automation::ActionReport appNotRunning(const Automation::ActionRequest&) {
    throw Failure("app_not_running", "Stackyard isn't running \u2014 open it and try again.");
}

bool appNeverRuns() { return false; }

}  // namespace

AutomationService::AutomationService(const ConfigStore& store, SendAction sendAction, IsAppRunning isAppRunning,
                                     std::shared_ptr<FolderAccess> folderAccess)
    : store_(store),
      templateStore_(joinPath(store.directory(), TemplateStore::folderName),
                     store.folders() == ConfigStore::Folders::create),
      folderAccess_(folderAccess ? std::move(folderAccess) : std::make_shared<LinuxFolderAccess>()) {
    setSendAction(std::move(sendAction));
    setIsAppRunning(std::move(isAppRunning));
}

AutomationService::~AutomationService() {
    for (const auto& [key, folder] : accessedFolders_) folderAccess_->stopAccessing(folder);
}

void AutomationService::setSendAction(SendAction sendAction) {
    sendAction_ = sendAction ? std::move(sendAction) : SendAction(appNotRunning);
}

void AutomationService::setIsAppRunning(IsAppRunning isAppRunning) {
    isAppRunning_ = isAppRunning ? std::move(isAppRunning) : IsAppRunning(appNeverRuns);
}

bool AutomationService::configurationIsMissing() const {
    std::error_code readError;
    return !readFile(store_.configPath(), &readError) && readError == std::errc::no_such_file_or_directory;
}

AutomationService::ConfigFile AutomationService::loadConfiguration() {
    ConfigFile config;
    std::error_code readError;
    std::optional<std::string> bytes;
    try {
        bytes = readFile(store_.configPath(), &readError);
        if (!bytes) throw JsonError("unreadable");
        config = ConfigStore::decodeConfig(*bytes);
    } catch (const std::exception&) {
        const std::string shownPath = abbreviatingTilde(store_.configPath());
        const std::string setAsideName = lastPathComponent(store_.configPath()) + ".corrupt";
        // A file that is there but holds no configuration (a NUL byte, text that is no JSON)
        // is no missing one: the app sets it aside and starts afresh, and the person should
        // know where it went.
        if (bytes)
            throw Failure("not_set_up", "Stackyard's configuration at " + shownPath +
                                            " can't be read. Stackyard sets it aside as " + setAsideName +
                                            " and starts afresh the next time it starts or saves a setting.");
        // Adding a location sets a missing configuration up; a file that is there but cannot be
        // read stays the person's to mend, and adding would meet it again.
        const bool missing = readError == std::errc::no_such_file_or_directory;
        std::string message = "No Stackyard configuration at " + shownPath + ". ";
        if (missing && itemExists(joinPath(parentPath(store_.configPath()), setAsideName)))
            message += "The last one could not be read and was set aside as " + setAsideName + ". ";
        message += missing ? "Add a location with " + addRootHint_ + ", or open Stackyard once"
                           : std::string("Open Stackyard once");
        throw Failure("not_set_up", message + " and choose where your work lives.");
    }
    for (const auto& root : config.roots)
        startAccessingBookmark(root.bookmark, std::string(rootKeyKind) + root.id, expandingTilde(root.rootDir));
    for (const auto& folder : config.individualFolders)
        startAccessingBookmark(folder.bookmark, std::string(folderKeyKind) + folder.id, expandingTilde(folder.path));
    return config;
}

void AutomationService::startAccessingBookmark(const std::optional<std::string>& bookmark, const std::string& key,
                                               const std::string& storedFolder) {
    if (!bookmark) return;
    // The hash is part of the key so that changed bookmark bytes are resolved again; it is
    // never stored, so any hash that is stable within the process will do.
    const std::string fullKey = key + ":" + std::to_string(std::hash<std::string>{}(*bookmark));
    if (accessedFolders_.count(fullKey)) return;
    const auto folder = folderAccess_->resolveBookmark(*bookmark, storedFolder);
    if (!folder) return;
    if (folderAccess_->startAccessing(*folder)) accessedFolders_.emplace(fullKey, *folder);
}

AutomationService::RecentsFile AutomationService::readRecentsFile() const {
    ResolvedPaths resolved;
    return readRecentsFile(resolved);
}

AutomationService::RecentsFile AutomationService::readRecentsFile(ResolvedPaths& resolved) const {
    try {
        const auto bytes = readFile(store_.recentsPath());
        if (!bytes) throw JsonError("unreadable");
        std::vector<std::string> paths;
        RecentsFile recents = ConfigStore::mergeDuplicateRecents(ConfigStore::decodeRecents(*bytes), &paths);
        for (std::size_t i = 0; i < paths.size(); ++i) resolved.remember(recents.recents[i].path, std::move(paths[i]));
        return recents;
    } catch (const std::exception&) {
        return RecentsFile{.recents = {}, .overrides = {}, .launchHistoryVersion = 1};
    }
}

std::vector<std::string> AutomationService::templateIDs() const {
    std::vector<std::string> ids;
    for (const auto& info : templateStore_.list()) ids.push_back(info.id);
    return ids;
}

Automation::ActionReport AutomationService::send(const Automation::ActionRequest& request) const {
    requireUtf8(request);
    return sendAction_(request);
}

// A request travels as JSON, which holds only UTF-8: a folder whose name has other bytes
// (Linux allows any) would arrive as the name with U+FFFD in their place, which is another
// folder, or none. Such a request is refused here, before anything is sent.
void AutomationService::requireUtf8(const Automation::ActionRequest& request) {
    if (request.path && !unicode::isValidUtf8(*request.path))
        throw Failure("unsupported_name",
                      "Stackyard can't hand " + unicode::escapingInvalidBytes(abbreviatingTilde(*request.path)) +
                          " to the app: the folder's name isn't valid UTF-8. Rename the folder, then "
                          "try again.");
    const std::pair<const char*, const std::optional<std::string>*> texts[] = {
        {"new name", &request.newName}, {"root", &request.target}, {"app", &request.app},
        {"key", &request.key},          {"icon", &request.icon},   {"color", &request.color},
    };
    std::vector<std::pair<const char*, const std::optional<std::string>*>> fields(std::begin(texts), std::end(texts));
    if (request.root) {
        fields.push_back({"name", &request.root->name});
        fields.push_back({"id", &request.root->id});
        fields.push_back({"template", &request.root->templateID});
    }
    for (const auto& [what, value] : fields)
        if (*value && !unicode::isValidUtf8(**value))
            throw Failure("unsupported_name", std::string("The ") + what + " " +
                                                  inQuotes(unicode::escapingInvalidBytes(**value)) +
                                                  " isn't valid UTF-8, so Stackyard can't send it to the app.");
}

std::string AutomationService::executablePath() { return currentExecutablePath().value_or("stackyard"); }

}  // namespace stackyard
