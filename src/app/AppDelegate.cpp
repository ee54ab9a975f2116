#include "app/AppDelegate.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

#include "core/ConfigStore.hpp"
#include "core/Paths.hpp"
#include "launcher/HeaderBar.hpp"
#include "launcher/LauncherGlassBackground.hpp"
#include "launcher/LauncherRootView.hpp"
#include "launcher/SearchField.hpp"
#include "launcher/WindowDragHandle.hpp"
#include "openers/OpenerAvailability.hpp"
#include "platform/XcbWindowActivation.hpp"
#include "platform/XkbKeyboardLayout.hpp"
#include "platform/qt/QtHotkeyBackends.hpp"
#include "settings/SettingsWindow.hpp"
#include "shell/AboutDialog.hpp"
#include "shell/AppMenu.hpp"
#include "shell/BundledReleaseNotes.hpp"
#include "shell/TerminationSignals.hpp"
#include "shell/ThemedRoot.hpp"
#include "shell/TrayController.hpp"
#include "shell/WhatsNewWindow.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/HotkeyText.hpp"
#include "tour/OnboardingWindow.hpp"
#include "viewsupport/SheetHost.hpp"
#include "viewsupport/ThemeSettings.hpp"

namespace stackyard {

using WindowPlacement::PlacementSource;

namespace {

constexpr HotkeyID summonHotkeyID{fourCharCode("STKY"), 1};

// Without any keymap, keys are named by their codes.
struct NoKeyboardLayout : KeyboardLayout {
    std::string characters(std::uint32_t) const override { return {}; }
};

}  // namespace

bool runsHeadless() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

AppDelegate::AppDelegate(const std::string& dataFolder, AppLock lock, const std::optional<std::string>& socketPath,
                         AppLaunch launch)
    : lock_(std::move(lock), joinPath(joinPath(dataFolder, "Automation"), "app.lock")) {
    ConfigStore store(dataFolder, [this](const ConnectiveApp& app) { return isAppInstalled(app, workspace_); });
    state_ =
        std::make_unique<AppState>(std::move(store), AppServices{.scheduler = scheduler_,
                                                                 .folderAccess = folderAccess_,
                                                                 .folderChooser = handingBackFolderChooser_,
                                                                 .prompter = handingBackPrompter_,
                                                                 .trash = trash_,
                                                                 .workspace = workspace_,
                                                                 .applicationChooser = handingBackApplicationChooser_,
                                                                 .clipboard = clipboard_});
    hotkeyBackend_ = makeHotkeyBackend();
    hotkey_ = std::make_unique<HotkeyManager>(*hotkeyBackend_, scheduler_, summonHotkeyID);
    windowController_ = std::make_unique<MainWindowController>(*state_, *hotkeyBackend_, scheduler_);
    handoff_.attachLauncher(*windowController_);
    windowController_->setKeyboardHandoff(&handoff_);

    const QPointer<AppDelegate> self(this);
    hotkey_->onSummon = [self] {
        if (self) self->toggleLauncher();
    };
    // A press that brings a window up (not one that hides the focused launcher) keeps what is
    // typed after it for that window.
    hotkey_->holdsKeysAfterPress = [self] {
        return self && self->windowController_ && !self->windowController_->isPanelVisibleAndActive();
    };
    registerHotkeyFromConfig();
    buildLauncherViews();

    // Quiet launches: at login, or to answer requests waiting in the mailbox. Launch messages
    // have nothing to show yet.
    const bool launchedQuietly = launch.asLoginItem || launch.byCommand ||
                                 AutomationBridge::hasPendingRequests(dataFolder, AutomationBridge::systemNow());
    installShell();
    const bool messageShown = !runsHeadless() && presentLaunchMessage(launchedQuietly, launch.byCommand);
    if (!messageShown && !launchedQuietly && !runsHeadless() && !state_->config().pinned) summonLauncher(0);

    bridge_ = std::make_unique<AutomationBridge>(*state_, watcher_, AutomationBridge::systemNow,
                                                 &TerminationSignals::received);
    if (!bridge_->isWatching())
        std::fprintf(stderr, "Stackyard: cannot watch %s; only requests waiting at start are answered.\n",
                     bridge_->requestsDirectory().c_str());
    if (!socketPath ||
        !instance_.listen(*socketPath, [this](const AppMessage& message) { return answerSecondStart(message); }))
        std::fprintf(stderr, "Stackyard: a second start cannot reach this app.\n");
}

// The bridge goes first: it holds the state, and no answer is written for a state that is gone.
// The window controller and the hot keys hold the state too.
AppDelegate::~AppDelegate() {
    // The tour keeps what it was given when it closes, however the app ends.
    if (welcome_) welcome_->close();
    delete whatsNew_.data();
    delete welcome_.data();
    delete about_.data();
    delete settings_.data();
    tray_.reset();
    menu_.reset();
    launchMessages_.reset();
    bridge_.reset();
    windowController_.reset();
    stateBridge_.reset();
    ApplicationIcon::setSource(nullptr);
    hotkey_.reset();
    hotkeyBackend_.reset();
    state_.reset();
}

void AppDelegate::toggleLauncher() {
    if (!state_ || !windowController_) return;
    // A message held back by a quiet launch comes first, even when the press would hide a
    // focused launcher (a pinned window shows from the start).
    if (showAwaitedLaunchMessage()) return;
    if (windowController_->isPanelVisibleAndActive())
        windowController_->hidePanel();
    else
        summonLauncher(hotkey_->lastPressTime());
}

void AppDelegate::applicationBecameActive() {
    // Template folders may have changed outside the app meanwhile.
    if (state_) state_->setTemplates(state_->templateStore().list());
}

void AppDelegate::showLauncher(std::uint32_t timestamp) {
    if (!state_ || !windowController_) return;
    if (showAwaitedLaunchMessage()) return;
    summonLauncher(timestamp);
}

namespace {
struct SheetHostPresence : SheetPresence {
    explicit SheetHostPresence(SheetHost* sheetHost) : host(sheetHost) {}
    bool hasAttachedSheet() const override { return host && host->hasAttachedSheet(); }
    QPointer<SheetHost> host;
};
}  // namespace

void AppDelegate::buildLauncherViews() {
    stateBridge_ = std::make_unique<StateBridge>(*state_);
    // A portal that does not answer at once leaves the palette to decide.
    systemAppearance_ = std::make_unique<PortalSystemAppearance>(QDBusConnection::sessionBus(), 200);
    theme_ = std::make_unique<ThemeResolver>(systemAppearance_.get());
    followThemeSettings(*theme_, *stateBridge_);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState applicationState) {
        if (applicationState == Qt::ApplicationActive) applicationBecameActive();
    });
    connect(&notifications_, &NotificationHub::hotkeyChanged, this, &AppDelegate::hotkeyChanged, Qt::QueuedConnection);
    iconCache_ = std::make_unique<ApplicationIconCache>(workspace_, state_->openerService());
    ApplicationIcon::setSource(iconCache_.get());
    state_->setFolderWatcher(&folderWatcher_);
    state_->setBackgroundWork(&backgroundWork_);
    auto* root = new LauncherRootView(*state_, *stateBridge_);
    connect(&notifications_, &NotificationHub::focusSearchField, root->searchField(),
            &SearchField::focusWithCaretAtEnd);
    // The header's settings button centres Settings on the panel's screen, as Ctrl+, does.
    root->setOpenSettings([self = QPointer<AppDelegate>(this)] {
        if (self) self->showSettings(PlacementSource::launcher);
    });
    // A move of the panel the person started through the desktop is no leaving.
    connect(root->header()->dragHandle(), &WindowDragHandle::systemMoveStarted, windowController_.get(),
            &MainWindowController::personMovesPanel);
    auto* themedRoot = new ThemedRoot(*state_, *stateBridge_, root);
    windowController_->panel().setContent(themedRoot);
    translucency_ = std::make_unique<QtWindowTranslucency>();
    root->glass()->setTranslucency(translucency_.get());
    themedRoot->setTranslucency(translucency_.get());
    windowController_->setSearchField(root->searchField(), &notifications_);
    sheetPresence_ = std::make_unique<SheetHostPresence>(root->sheetHost());
    windowController_->setSheetPresence(sheetPresence_.get());
}

// Each summon lists every location afresh (the panel controller does, right after the panel's
// first paint): what changed while the panel was away shows at once.
void AppDelegate::summonLauncher(std::uint32_t timestamp) { windowController_->summon(timestamp); }

void AppDelegate::registerHotkeyFromConfig() {
    const auto& config = state_->config();
    hotkey_->registerHotKey(config.hotkeyKeyCode, config.hotkeyModifiers);
    if (hotkey_->lastStatus() == HotkeyStatus::ok || runsHeadless()) return;
    // Many desktops keep Alt+Space for the window menu: say once which key failed and what to
    // do, not again for the same key.
    const auto layout = XkbKeyboardLayout::current();
    const NoKeyboardLayout none;
    const std::string line =
        refusedSummonKeyMessage(hotkeyDisplayString(config.hotkeyKeyCode, config.hotkeyModifiers,
                                                    layout ? static_cast<const KeyboardLayout&>(*layout) : none),
                                hotkey_->lastStatus());
    if (line == lastRefusalReported_) return;
    lastRefusalReported_ = line;
    std::fputs(line.c_str(), stderr);
}

void AppDelegate::retryRefusedSummonKey() {
    // Only a key another program held: a desktop that refused it for good (no such key, the
    // portal's answer) would only be asked again for nothing.
    if (!state_ || capturingSummonKey_ || hotkey_->lastStatus() != HotkeyStatus::badAccess) return;
    registerHotkeyFromConfig();
}

SummonKeyAvailability AppDelegate::summonKeyAvailabilityNow() const {
    return summonKeyAvailability(hotkey_->lastStatus());
}

void AppDelegate::hotkeyChanged() {
    if (state_) registerHotkeyFromConfig();
}

std::string AppDelegate::answerSecondStart(const AppMessage& message) {
    retryRefusedSummonKey();
    if (message.fromDisplay && runsHeadless()) {
        // A start with a display takes over: this app ends once the answer is out, and its
        // lock goes with it. Requests in hand have been answered: they run on this thread.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        return std::string(handoverReply);
    }
    std::uint32_t timestamp = 0;
    if (const auto time = XcbWindowActivation::startupIdTime(message.startupID)) timestamp = *time;
    // On native Wayland, the compositor lets the window take the focus with the token.
    if (!message.activationToken.empty())
        qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(message.activationToken));
    // A login start while the app runs already (the session restored it, say) changes nothing.
    if (!message.atLogin) showLauncher(timestamp);
    return std::string(shownReply);
}

void AppDelegate::installShell() {
    autoStartService_ = std::make_unique<LinuxAutoStartService>(LinuxAutoStartService::runningExecutable());
    autoStart_ = std::make_unique<AutoStartController>(*autoStartService_);
    launchMessages_ =
        std::make_unique<LaunchMessagePresenter>(*state_, AppVersion::bundleVersion(), loadBundledReleaseNotes);
    const QPointer<AppDelegate> self(this);
    const auto run = [self](MenuAction action) {
        if (self) self->runMenuAction(action);
    };
    menu_ = std::make_unique<AppMenu>(run);
    attachMenuKeys(&windowController_->panel());
    if (!runsHeadless()) tray_ = std::make_unique<TrayController>(run);
    windowController_->onShowSettings = [self] {
        if (self) self->showSettings(PlacementSource::launcher);
    };
}

void AppDelegate::runMenuAction(MenuAction action) {
    if (!state_ || !windowController_) return;
    retryRefusedSummonKey();
    switch (action) {
        case MenuAction::about: showAbout(); break;
        case MenuAction::settings: showSettings(PlacementSource::menu); break;
        case MenuAction::welcome:
            showWelcome(state_->config().hasOnboarded ? TourMode::replay() : TourMode::firstRun(),
                        PlacementSource::menu);
            break;
        case MenuAction::whatsNew: showWhatsNew({}, false, PlacementSource::menu); break;
        case MenuAction::summon: showLauncher(); break;
        case MenuAction::newProject: {
            summonLauncher(0);
            std::optional<std::string> rootID;
            if (const auto& scope = state_->scope(); !scope.isAll() && state_->root(scope.rootID))
                rootID = scope.rootID;
            state_->setOverlay(Overlay{Overlay::NewProject{"", rootID, std::nullopt}});
            break;
        }
        case MenuAction::hide: windowController_->hidePanel(); break;
        // Quit ends the app even while a window would refuse to close (the launcher panel only hides):
        // a negotiated quit() is dropped whenever one of them is still visible.
        case MenuAction::quit: QCoreApplication::exit(0); break;
        case MenuAction::close:
            if (QWidget* window = QApplication::activeWindow()) window->close();
            break;
        case MenuAction::minimize:
            if (QWidget* window = QApplication::activeWindow()) window->showMinimized();
            break;
        default: break;  // the Edit keys belong to the focused text field
    }
}

void AppDelegate::attachMenuKeys(QWidget* window) const {
    if (menu_) menu_->attach(window);
}

WhatsNewWindow* AppDelegate::whatsNewWindow() const { return whatsNew_; }
OnboardingWindow* AppDelegate::welcomeWindow() const { return welcome_; }
SettingsWindow* AppDelegate::settingsWindow() const { return settings_; }

void AppDelegate::showSettings(PlacementSource source) {
    if (!state_ || !windowController_) return;
    // Before the window reads it: the General tab tells whether the key is held.
    retryRefusedSummonKey();
    if (!settings_) {
        settings_ = new SettingsWindow(settingsContext(), *stateBridge_);
        attachMenuKeys(settings_);
    }
    state_->setTemplates(state_->templateStore().list());
    presentWindow(settings_, source);
}

void AppDelegate::presentWindow(QWidget* window, PlacementSource source) {
    QWidget* askedFrom = KeyboardHandoff::askingWindow();
    windowController_->presentAuxiliary(window, source, settings_);
    handoff_.returnWhenGone(window, askedFrom);
}

SettingsContext AppDelegate::settingsContext() {
    if (!keyboardLayout_) keyboardLayout_ = XkbKeyboardLayout::current();
    if (!keyboardLayout_) keyboardLayout_ = std::make_unique<NoKeyboardLayout>();
    const QPointer<AppDelegate> self(this);
    return {
        .state = *state_,
        .autoStart = *autoStartService_,
        .keyboardLayout = *keyboardLayout_,
        .hotkeyChanged =
            [self] {
                if (self) self->notifications_.postHotkeyChanged();
            },
        .summonCaptureChanged =
            [self](bool capturing) {
                if (self) self->summonCaptureChanged(capturing);
            },
        .summonKeyAvailability =
            [self] { return self ? self->summonKeyAvailabilityNow() : SummonKeyAvailability::registered; },
        // The tour and What's New come up against the settings window they were asked from.
        .takeTour =
            [self] {
                if (self) self->showWelcome(TourMode::replay(), PlacementSource::settings);
            },
        .openWhatsNew =
            [self] {
                if (self) self->showWhatsNew({}, false, PlacementSource::settings);
            },
    };
}

// The summon key is let go while a new one is captured, so pressing it is captured rather than
// summoning; the stored key is held again afterwards.
void AppDelegate::summonCaptureChanged(bool capturing) {
    capturingSummonKey_ = capturing;
    if (capturing)
        hotkey_->unregister();
    else
        registerHotkeyFromConfig();
}

AboutDialog* AppDelegate::aboutDialog() const { return about_; }

void AppDelegate::showAbout() {
    if (!about_) about_ = new AboutDialog(AppVersion::bundleVersion(), SupportPages::builtIn().links());
    attachMenuKeys(about_);
    presentWindow(about_, PlacementSource::menu);
}

void AppDelegate::showWhatsNew(const std::vector<AppVersion>& highlighted, bool summonOnClose, PlacementSource source) {
    if (!state_ || !windowController_) return;
    if (whatsNew_) whatsNew_->close();
    const auto running = AppVersion::bundleVersion();
    auto notes = running ? loadBundledReleaseNotes(*running) : std::vector<ReleaseNote>{};
    const QPointer<AppDelegate> self(this);
    // Done and its keys close the window, then summon the launcher after a launch message;
    // the title bar's close button only closes it.
    auto done = [self, summonOnClose] {
        if (!self) return;
        if (self->whatsNew_) self->whatsNew_->close();
        if (summonOnClose && self->windowController_) self->summonLauncher(0);
    };
    whatsNew_ = new WhatsNewWindow(std::move(notes), std::set<AppVersion>(highlighted.begin(), highlighted.end()),
                                   running, done);
    // What's New floats: a summon meanwhile shows the launcher under it.
    whatsNew_->setWindowFlag(Qt::WindowStaysOnTopHint);
    attachMenuKeys(whatsNew_);
    presentWindow(whatsNew_, source);
}

void AppDelegate::showWelcome(TourMode mode, PlacementSource source) {
    if (!state_ || !windowController_) return;
    // A tour already open keeps what it was given and makes way for a new run.
    if (welcome_) welcome_->close();
    const QPointer<AppDelegate> self(this);
    // The tour has committed when this runs; the window goes, and the launcher follows when
    // the tour asks for it.
    welcome_ = new OnboardingWindow(*state_, mode, [self](bool summon) {
        if (!self) return;
        if (self->welcome_) self->welcome_->deleteLater();
        if (summon && self->windowController_) self->summonLauncher(0);
    });
    // The pages that name the summon key say so when the desktop refused it.
    welcome_->setSummonKeyAvailability(
        [self] { return self ? self->summonKeyAvailabilityNow() : SummonKeyAvailability::registered; });
    // The tour floats: a summon meanwhile shows the launcher under it.
    welcome_->setWindowFlag(Qt::WindowStaysOnTopHint);
    attachMenuKeys(welcome_);
    presentWindow(welcome_, source);
}

bool AppDelegate::showLaunchMessage(const LaunchMessage& message) {
    // Any other message shows nothing: the launcher comes up as usual.
    switch (message.kind) {
        case LaunchMessage::Kind::updatedTour:
            showWelcome(TourMode::updated(message.seenVersion), PlacementSource::launch);
            return true;
        case LaunchMessage::Kind::whatsNew: showWhatsNew(message.versions, true, PlacementSource::launch); return true;
        case LaunchMessage::Kind::onboarding: showWelcome(TourMode::firstRun(), PlacementSource::launch); return true;
        default: return false;
    }
}

bool AppDelegate::presentLaunchMessage(bool quiet, bool byCommand) {
    const auto message = launchMessages_->atLaunch(quiet, byCommand);
    return message && showLaunchMessage(*message);
}

bool AppDelegate::showAwaitedLaunchMessage() {
    if (!launchMessages_) return false;
    const auto message = launchMessages_->atSummon();
    return message && showLaunchMessage(*message);
}

}  // namespace stackyard
