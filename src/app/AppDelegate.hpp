#pragma once
// The running app's owner of its long-lived objects: the app lock, the platform services, the
// configuration store and launcher state, the launcher panel's controller, the summon hot key,
// the mailbox bridge and the listener for a second start. Built once the Qt application
// exists; everything lives until the process ends.
#include <QObject>

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "launcher/ApplicationIconCache.hpp"
#include "platform/AppPresence.hpp"
#include "platform/GioTrash.hpp"
#include "platform/GioWorkspace.hpp"
#include "platform/LinuxAutoStartService.hpp"
#include "platform/LinuxFolderAccess.hpp"
#include "platform/qt/PortalFolderChooser.hpp"
#include "platform/qt/PortalSystemAppearance.hpp"
#include "platform/qt/QtBackgroundWork.hpp"
#include "platform/qt/QtClipboard.hpp"
#include "platform/qt/QtFolderWatcher.hpp"
#include "platform/qt/QtScheduler.hpp"
#include "platform/qt/QtWindowTranslucency.hpp"
#include "settings/AutoStartController.hpp"
#include "shell/AppLockKeeper.hpp"
#include "shell/AppMenuModel.hpp"
#include "shell/AppMessage.hpp"
#include "shell/AutomationBridge.hpp"
#include "shell/HandingBackDialogs.hpp"
#include "shell/HotkeyManager.hpp"
#include "shell/KeyboardHandoff.hpp"
#include "shell/LaunchMessagePresenter.hpp"
#include "shell/MainWindowController.hpp"
#include "shell/QtMailboxWatcher.hpp"
#include "shell/SheetPresence.hpp"
#include "shell/SingleInstance.hpp"
#include "state/AppState.hpp"
#include "theme/SummonKeyNote.hpp"
#include "theme/ThemeResolver.hpp"
#include "tour/TourPage.hpp"
#include "viewsupport/NotificationHub.hpp"
#include "viewsupport/StateBridge.hpp"
#include "viewsupport/ThemedApplicationChooser.hpp"
#include "viewsupport/ThemedFolderChooser.hpp"
#include "viewsupport/ThemedUserPrompter.hpp"

namespace stackyard {

class AboutDialog;
class AppMenu;
class TrayController;
class WhatsNewWindow;
class OnboardingWindow;
class SettingsWindow;
struct SettingsContext;
class KeyboardLayout;

// How the app was started.
struct AppLaunch {
    bool asLoginItem = false;  // at login (`--login-item`): nothing shows until summoned
    // By a command, in the background: as quiet as at login, and even the first-run tour waits
    // until the person starts Stackyard.
    bool byCommand = false;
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
    // What must not outlive the app when it cannot end in order (the display gone under Qt):
    // its socket file.
    void removeSocketFile() { instance_.removeSocketFile(); }

    // The summon hot key's action: hides the launcher when it has the focus, else summons it.
    void toggleLauncher();
    // Reopening the app (a second start, the menus): summons the launcher, never hides it.
    // `timestamp`: the windowing system's time of the request, 0 when unknown.
    void showLauncher(std::uint32_t timestamp = 0);
    // The app became the active one: lists the templates afresh.
    void applicationBecameActive();
    // Registers the summon key from the configuration; a refusal is one line on stderr.
    void registerHotkeyFromConfig();
    // Registers the stored summon key again when another program held it: the desktop may have
    // let it go since. Called whenever the person reaches for Stackyard another way (a second
    // start, the tray and the menus, the Settings window), never on a timer.
    void retryRefusedSummonKey();

    AppState& state() { return *state_; }
    MainWindowController& windowController() { return *windowController_; }
    HotkeyManager& hotkey() { return *hotkey_; }
    // The settings' "Auto start" switch.
    AutoStartController& autoStart() { return *autoStart_; }

    // The menus' and the tray's items.
    void runMenuAction(MenuAction action);
    // What's New with `highlighted` marked new; `summonOnClose`: its Done (and its keys)
    // summon the launcher afterwards.
    void showWhatsNew(const std::vector<AppVersion>& highlighted, bool summonOnClose,
                      WindowPlacement::PlacementSource source);
    void showAbout();
    // The Welcome tour in `mode`; one window at a time: a tour already open is closed (keeping
    // what it was given) and a new run starts.
    void showWelcome(TourMode mode, WindowPlacement::PlacementSource source);
    // Gives one of the app's windows the main menu's keys (Ctrl+, Ctrl+Q and the rest).
    void attachMenuKeys(QWidget* window) const;
    WhatsNewWindow* whatsNewWindow() const;
    // The Welcome tour while it is open.
    OnboardingWindow* welcomeWindow() const;
    // The settings window, once it was asked for; it stays for the life of the app.
    SettingsWindow* settingsWindow() const;
    void showSettings(WindowPlacement::PlacementSource source);
    AboutDialog* aboutDialog() const;
    TrayController* tray() const { return tray_.get(); }
    ThemeResolver& theme() { return *theme_; }

    NotificationHub& notifications() { return notifications_; }

public slots:
    void hotkeyChanged();

private:
    std::string answerSecondStart(const AppMessage& message);
    // Shows one of the app's own windows, placed for `source`; once it closes, the keyboard
    // goes back to the window it was asked from.
    void presentWindow(QWidget* window, WindowPlacement::PlacementSource source);
    // The tray, the application shortcuts, the login item and the launch messages.
    void installShell();
    // After launching: shows a due launch message; true when a window opened.
    bool presentLaunchMessage(bool quiet, bool byCommand);
    // First step of every summon: the message held back by a quiet launch; true when shown.
    bool showAwaitedLaunchMessage();
    bool showLaunchMessage(const LaunchMessage& message);
    // Whether the summon key works as a global shortcut now.
    SummonKeyAvailability summonKeyAvailabilityNow() const;
    // What the settings window is given: the state, the login item, the keys' names, and the
    // shell's side of the summon key, the tour and What's New.
    SettingsContext settingsContext();
    void summonCaptureChanged(bool capturing);

    AppLockKeeper lock_;
    QtScheduler scheduler_;
    LinuxFolderAccess folderAccess_;
    // The desktop's own file chooser through its portal, else the app's themed one.
    ThemedFolderChooser themedFolderChooser_;
    PortalFolderChooser folderChooser_{themedFolderChooser_};
    ThemedUserPrompter prompter_;
    GioTrash trash_;
    GioWorkspace workspace_;
    ThemedApplicationChooser applicationChooser_;
    QtClipboard clipboard_;
    // Where the keyboard goes once a window, dialog or chooser of the app closes; the state asks
    // the person through the wrappers that hand it back.
    KeyboardHandoff handoff_;
    HandingBackFolderChooser handingBackFolderChooser_{folderChooser_, handoff_};
    HandingBackPrompter handingBackPrompter_{prompter_, handoff_};
    HandingBackApplicationChooser handingBackApplicationChooser_{applicationChooser_, handoff_};
    std::unique_ptr<AppState> state_;
    std::unique_ptr<HotkeyBackend> hotkeyBackend_;
    std::unique_ptr<HotkeyManager> hotkey_;
    std::unique_ptr<QtWindowTranslucency> translucency_;  // outlives the panel's backdrop
    std::unique_ptr<MainWindowController> windowController_;
    QtMailboxWatcher watcher_;
    std::unique_ptr<AutomationBridge> bridge_;
    SingleInstance instance_;

    // The launcher panel's views and what they draw with: the state's Qt bridge, the
    // notifications, application icons, the watches that keep location listings between
    // keystrokes, and the sheet host's answer to the key routing.
    void buildLauncherViews();
    void summonLauncher(std::uint32_t timestamp);
    std::unique_ptr<StateBridge> stateBridge_;
    // The desktop's appearance and the app's one theme, which every window takes.
    std::unique_ptr<PortalSystemAppearance> systemAppearance_;
    std::unique_ptr<ThemeResolver> theme_;
    NotificationHub notifications_;
    std::unique_ptr<ApplicationIconCache> iconCache_;
    QtFolderWatcher folderWatcher_;
    QtBackgroundWork backgroundWork_;
    std::unique_ptr<SheetPresence> sheetPresence_;
    std::string lastRefusalReported_;
    // A new summon key is being captured in Settings: the stored one is let go meanwhile.
    bool capturingSummonKey_ = false;
    std::unique_ptr<LinuxAutoStartService> autoStartService_;
    std::unique_ptr<AutoStartController> autoStart_;
    std::unique_ptr<LaunchMessagePresenter> launchMessages_;
    std::unique_ptr<AppMenu> menu_;
    std::unique_ptr<TrayController> tray_;
    QPointer<WhatsNewWindow> whatsNew_;
    QPointer<OnboardingWindow> welcome_;
    QPointer<AboutDialog> about_;
    QPointer<SettingsWindow> settings_;
    std::unique_ptr<KeyboardLayout> keyboardLayout_;
};

// Whether the app runs without a display (Qt's offscreen platform), as when the command line
// started it to answer the mailbox.
bool runsHeadless();

}  // namespace stackyard
