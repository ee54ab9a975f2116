#pragma once
// The running app's owner of its long-lived objects: the app lock, the platform services, the
// configuration store and launcher state, the launcher panel's controller, the summon hot key,
// the mailbox bridge and the listener for a second start. Built once the Qt application
// exists; everything lives until the process ends.
#include <QObject>

#include <memory>
#include <optional>
#include <string>

#include "app/AppLockKeeper.hpp"
#include "app/AppMessage.hpp"
#include "app/AutomationBridge.hpp"
#include "app/HotkeyManager.hpp"
#include "app/MainWindowController.hpp"
#include "app/SheetPresence.hpp"
#include "app/QtMailboxWatcher.hpp"
#include "app/SingleInstance.hpp"
#include "platform/AppPresence.hpp"
#include "platform/GioTrash.hpp"
#include "platform/GioWorkspace.hpp"
#include "platform/LinuxFolderAccess.hpp"
#include "launcher/ApplicationIconCache.hpp"
#include "platform/qt/QtApplicationChooser.hpp"
#include "platform/qt/QtClipboard.hpp"
#include "platform/qt/QtFolderChooser.hpp"
#include "platform/qt/QtFolderWatcher.hpp"
#include "platform/qt/QtScheduler.hpp"
#include "platform/qt/QtUserPrompter.hpp"
#include "state/AppState.hpp"
#include "viewsupport/NotificationHub.hpp"
#include "viewsupport/StateBridge.hpp"

namespace stackyard {

// How the app was started.
struct AppLaunch {
    bool asLoginItem = false;  // at login (`--login-item`): nothing shows until summoned
};

class AppDelegate : public QObject {
    Q_OBJECT
public:
    // `lock`: the app lock of `dataFolder`, held from now on; `socketPath`: where a second
    // start finds this app (nothing: it cannot).
    AppDelegate(const std::string& dataFolder, AppLock lock, const std::optional<std::string>& socketPath,
                AppLaunch launch = AppLaunch());
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The summon hot key's action: hides the launcher when it has the focus, else summons it.
    void toggleLauncher();
    // Reopening the app (a second start, the menus): summons the launcher, never hides it.
    // `timestamp`: the windowing system's time of the request, 0 when unknown.
    void showLauncher(std::uint32_t timestamp = 0);
    // Registers the summon key from the configuration; a refusal is one line on stderr.
    void registerHotkeyFromConfig();

    // Started to answer waiting mailbox requests or at login: the launcher stays hidden and
    // release notes wait for the first summon.
    bool launchedQuietly() const { return launchedQuietly_; }
    AppState& state() { return *state_; }
    MainWindowController& windowController() { return *windowController_; }
    HotkeyManager& hotkey() { return *hotkey_; }

    NotificationHub& notifications() { return notifications_; }

public slots:
    void hotkeyChanged();

private:
    std::string answerSecondStart(const AppMessage& message);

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
    std::unique_ptr<HotkeyBackend> hotkeyBackend_;
    std::unique_ptr<HotkeyManager> hotkey_;
    std::unique_ptr<MainWindowController> windowController_;
    QtMailboxWatcher watcher_;
    std::unique_ptr<AutomationBridge> bridge_;
    SingleInstance instance_;
    bool launchedQuietly_ = false;

    // The launcher panel's views and what they draw with: the state's Qt bridge, the
    // notifications, application icons, the watches that keep location listings between
    // keystrokes, and the sheet host's answer to the key routing.
    void buildLauncherViews();
    void summonLauncher(std::uint32_t timestamp);
    std::unique_ptr<StateBridge> stateBridge_;
    NotificationHub notifications_;
    std::unique_ptr<ApplicationIconCache> iconCache_;
    QtFolderWatcher folderWatcher_;
    std::unique_ptr<SheetPresence> sheetPresence_;
    std::string lastRefusalReported_;
};

// Whether the app runs without a display (Qt's offscreen platform), as when the command line
// started it to answer the mailbox.
bool runsHeadless();

}  // namespace stackyard
