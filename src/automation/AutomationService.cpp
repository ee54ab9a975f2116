#include "automation/AutomationService.hpp"

#include <functional>

#include "core/FileIO.hpp"
#include "core/Paths.hpp"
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
      templateStore_(joinPath(store.directory(), TemplateStore::folderName)),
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

AutomationService::ConfigFile AutomationService::loadConfiguration() {
    ConfigFile config;
    try {
        const auto bytes = readFile(store_.configPath());
        if (!bytes) throw JsonError("unreadable");
        config = ConfigStore::decodeConfig(*bytes);
    } catch (const std::exception&) {
        throw Failure("not_set_up", "No Stackyard configuration at " + abbreviatingTilde(store_.configPath()) +
                                        ". Open Stackyard once and choose where your work lives.");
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
    try {
        const auto bytes = readFile(store_.recentsPath());
        if (!bytes) throw JsonError("unreadable");
        return ConfigStore::mergeDuplicateRecents(ConfigStore::decodeRecents(*bytes));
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
    return sendAction_(request);
}

std::string AutomationService::executablePath() { return currentExecutablePath().value_or("stackyard"); }

}  // namespace stackyard
