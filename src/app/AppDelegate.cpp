#include "app/AppDelegate.hpp"

#include <cstdio>

#include "core/ConfigStore.hpp"
#include "app/TerminationSignals.hpp"
#include "core/OpenerCatalog.hpp"
#include "core/Paths.hpp"

namespace stackyard {

AppDelegate::AppDelegate(const std::string& dataFolder, AppLock lock, const std::optional<std::string>& socketPath)
    : lock_(std::move(lock), joinPath(joinPath(dataFolder, "Automation"), "app.lock")) {
    ConfigStore store(dataFolder, [this](const ConnectiveApp& app) { return isAppInstalled(app, workspace_); });
    state_ = std::make_unique<AppState>(std::move(store), AppServices{.scheduler = scheduler_,
                                                                      .folderAccess = folderAccess_,
                                                                      .folderChooser = folderChooser_,
                                                                      .prompter = prompter_,
                                                                      .trash = trash_,
                                                                      .workspace = workspace_,
                                                                      .applicationChooser = applicationChooser_,
                                                                      .clipboard = clipboard_});
    launchedQuietly_ = AutomationBridge::hasPendingRequests(dataFolder, AutomationBridge::systemNow());
    bridge_ = std::make_unique<AutomationBridge>(*state_, watcher_, AutomationBridge::systemNow, &TerminationSignals::received);
    if (!bridge_->isWatching())
        std::fprintf(stderr, "Stackyard: cannot watch %s; only requests waiting at start are answered.\n",
                     bridge_->requestsDirectory().c_str());
    if (!socketPath || !instance_.listen(*socketPath, [this] { showLauncher(); }))
        std::fprintf(stderr, "Stackyard: a second start cannot reach this app.\n");
}

// The bridge goes first: it holds the state, and no answer is written for a state that is gone.
AppDelegate::~AppDelegate() {
    bridge_.reset();
    state_.reset();
}

void AppDelegate::showLauncher() {
    // The launcher window does not exist yet; a later build summons it here.
}

}  // namespace stackyard
