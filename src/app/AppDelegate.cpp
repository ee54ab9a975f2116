#include "app/AppDelegate.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

#include "core/ConfigStore.hpp"
#include "app/TerminationSignals.hpp"
#include "core/OpenerCatalog.hpp"
#include "core/Paths.hpp"
#include "platform/XcbWindowActivation.hpp"
#include "platform/XkbKeyboardLayout.hpp"
#include "platform/qt/QtHotkeyBackends.hpp"
#include "launcher/LauncherRootView.hpp"
#include "launcher/SearchField.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/HotkeyText.hpp"
#include "viewsupport/SheetHost.hpp"

namespace stackyard {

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
    state_ = std::make_unique<AppState>(std::move(store), AppServices{.scheduler = scheduler_,
                                                                      .folderAccess = folderAccess_,
                                                                      .folderChooser = folderChooser_,
                                                                      .prompter = prompter_,
                                                                      .trash = trash_,
                                                                      .workspace = workspace_,
                                                                      .applicationChooser = applicationChooser_,
                                                                      .clipboard = clipboard_});
    hotkeyBackend_ = makeHotkeyBackend();
    hotkey_ = std::make_unique<HotkeyManager>(*hotkeyBackend_, scheduler_, summonHotkeyID);
    windowController_ = std::make_unique<MainWindowController>(*state_, *hotkeyBackend_, scheduler_);

    const QPointer<AppDelegate> self(this);
    hotkey_->onSummon = [self] {
        if (self) self->toggleLauncher();
    };
    registerHotkeyFromConfig();
    buildLauncherViews();

    // Quiet launches: at login, or to answer requests waiting in the mailbox. Launch messages
    // have nothing to show yet.
    launchedQuietly_ =
        launch.asLoginItem || AutomationBridge::hasPendingRequests(dataFolder, AutomationBridge::systemNow());
    if (!launchedQuietly_ && !runsHeadless() && !state_->config().pinned) summonLauncher(0);

    bridge_ = std::make_unique<AutomationBridge>(*state_, watcher_, AutomationBridge::systemNow, &TerminationSignals::received);
    if (!bridge_->isWatching())
        std::fprintf(stderr, "Stackyard: cannot watch %s; only requests waiting at start are answered.\n",
                     bridge_->requestsDirectory().c_str());
    if (!socketPath || !instance_.listen(*socketPath, [this](const AppMessage& message) {
            return answerSecondStart(message);
        }))
        std::fprintf(stderr, "Stackyard: a second start cannot reach this app.\n");
}

// The bridge goes first: it holds the state, and no answer is written for a state that is gone.
// The window controller and the hot keys hold the state too.
AppDelegate::~AppDelegate() {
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
    if (windowController_->isPanelVisibleAndActive())
        windowController_->hidePanel();
    else
        summonLauncher(hotkey_->lastPressTime());
}

void AppDelegate::showLauncher(std::uint32_t timestamp) {
    if (!state_ || !windowController_) return;
    summonLauncher(timestamp);
}

namespace {
struct SheetHostPresence : SheetPresence {
    explicit SheetHostPresence(SheetHost* host) : host(host) {}
    bool hasAttachedSheet() const override { return host && host->hasAttachedSheet(); }
    QPointer<SheetHost> host;
};
}  // namespace

void AppDelegate::buildLauncherViews() {
    stateBridge_ = std::make_unique<StateBridge>(*state_);
    connect(&notifications_, &NotificationHub::hotkeyChanged, this, &AppDelegate::hotkeyChanged, Qt::QueuedConnection);
    iconCache_ = std::make_unique<ApplicationIconCache>(workspace_, state_->openerService());
    ApplicationIcon::setSource(iconCache_.get());
    state_->setFolderWatcher(&folderWatcher_);
    auto* root = new LauncherRootView(*state_, *stateBridge_);
    connect(&notifications_, &NotificationHub::focusSearchField, root->searchField(), &SearchField::focusWithCaretAtEnd);
    windowController_->panel().setContent(root);
    windowController_->setSearchField(root->searchField());
    sheetPresence_ = std::make_unique<SheetHostPresence>(root->sheetHost());
    windowController_->setSheetPresence(sheetPresence_.get());
}

// Each summon lists every location afresh: what changed while the panel was away shows at once.
void AppDelegate::summonLauncher(std::uint32_t timestamp) {
    state_->retakeListings();
    windowController_->summon(timestamp);
}

void AppDelegate::registerHotkeyFromConfig() {
    const auto& config = state_->config();
    hotkey_->registerHotKey(config.hotkeyKeyCode, config.hotkeyModifiers);
    if (hotkey_->lastStatus() == HotkeyStatus::ok || runsHeadless()) return;
    // Many desktops keep Alt+Space for the window menu: say once which key failed and what to
    // do, not again for the same key.
    const auto layout = XkbKeyboardLayout::current();
    const NoKeyboardLayout none;
    const std::string line = refusedSummonKeyMessage(
        hotkeyDisplayString(config.hotkeyKeyCode, config.hotkeyModifiers, layout ? static_cast<const KeyboardLayout&>(*layout) : none),
        hotkey_->lastStatus());
    if (line == lastRefusalReported_) return;
    lastRefusalReported_ = line;
    std::fputs(line.c_str(), stderr);
}

void AppDelegate::hotkeyChanged() {
    if (state_) registerHotkeyFromConfig();
}

std::string AppDelegate::answerSecondStart(const AppMessage& message) {
    if (message.fromDisplay && runsHeadless()) {
        // A start with a display takes over: this app ends once the answer is out, and its
        // lock goes with it. Requests in hand have been answered: they run on this thread.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        return std::string(handoverReply);
    }
    std::uint32_t timestamp = 0;
    if (const auto time = XcbWindowActivation::startupIdTime(message.startupID)) timestamp = *time;
    // On native Wayland, the compositor lets the window take the focus with the token.
    if (!message.activationToken.empty()) qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(message.activationToken));
    showLauncher(timestamp);
    return std::string(shownReply);
}

}  // namespace stackyard
