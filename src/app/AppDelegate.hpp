#pragma once
// The running app's owner of its long-lived objects: the app lock, the platform services, the
// configuration store and launcher state, the mailbox bridge and the listener for a second
// start. Built once the Qt application exists; everything lives until the process ends.
#include <memory>
#include <optional>
#include <string>

#include "app/AppLockKeeper.hpp"
#include "app/AutomationBridge.hpp"
#include "app/QtMailboxWatcher.hpp"
#include "app/SingleInstance.hpp"
#include "platform/AppPresence.hpp"
#include "platform/GioTrash.hpp"
#include "platform/GioWorkspace.hpp"
#include "platform/LinuxFolderAccess.hpp"
#include "platform/qt/QtApplicationChooser.hpp"
#include "platform/qt/QtClipboard.hpp"
#include "platform/qt/QtFolderChooser.hpp"
#include "platform/qt/QtScheduler.hpp"
#include "platform/qt/QtUserPrompter.hpp"
#include "state/AppState.hpp"

namespace stackyard {

class AppDelegate {
public:
    // `lock`: the app lock of `dataFolder`, held from now on; `socketPath`: where a second
    // start finds this app (nothing: it cannot).
    AppDelegate(const std::string& dataFolder, AppLock lock, const std::optional<std::string>& socketPath);
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Reopening the app, by a second start: summons the launcher once it exists.
    void showLauncher();

    // Started to answer waiting mailbox requests: the launcher stays hidden and release notes
    // wait for the first summon.
    bool launchedQuietly() const { return launchedQuietly_; }
    AppState& state() { return *state_; }

private:
    AppLockKeeper lock_;
    QtScheduler scheduler_;
    LinuxFolderAccess folderAccess_;
    QtFolderChooser folderChooser_;
    QtUserPrompter prompter_;
    GioTrash trash_;
    GioWorkspace workspace_;
    QtApplicationChooser applicationChooser_;
    QtClipboard clipboard_;
    std::unique_ptr<AppState> state_;
    QtMailboxWatcher watcher_;
    std::unique_ptr<AutomationBridge> bridge_;
    SingleInstance instance_;
    bool launchedQuietly_ = false;
};

}  // namespace stackyard
