#include "shell/MainWindowController.hpp"

#include <QApplication>
#include <QCursor>
#include <QLayout>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "keys/KeyRouter.hpp"
#include "platform/XcbWindowActivation.hpp"
#include "platform/qt/QtHotkeyBackends.hpp"
#include "shell/KeyboardHandoff.hpp"
#include "shell/LauncherKeyHandler.hpp"
#include "shell/SheetPresence.hpp"
#include "state/AppState.hpp"
#include "viewsupport/NotificationHub.hpp"

namespace stackyard {

namespace {

constexpr HotkeyID escapeHotkeyID{fourCharCode("STKE"), 1};
constexpr std::uint32_t escapeKeyCode = 53;
constexpr auto autoHideDelay = std::chrono::milliseconds(200);
constexpr auto focusCheckDelay = std::chrono::milliseconds(150);

QRect toQRect(const WindowPlacement::Rect& rect) {
    return QRect(static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                 static_cast<int>(rect.height));
}

WindowPlacement::Rect fromQRect(const QRect& rect) {
    return {static_cast<double>(rect.x()), static_cast<double>(rect.y()), static_cast<double>(rect.width()),
            static_cast<double>(rect.height())};
}

QSettings appSettings() {
    return QSettings(QSettings::UserScope, QStringLiteral("Stackyard"), QStringLiteral("Stackyard"));
}

Qt::WindowFlags summonFlags() { return Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint; }
Qt::WindowFlags pinnedFlags() { return Qt::Window; }

// Runs `gone` once, when the watched window hides or is destroyed; then removes itself.
class WindowGoneWatcher : public QObject {
public:
    WindowGoneWatcher(QWidget* window, std::function<void()> gone) : QObject(window), gone_(std::move(gone)) {
        window->installEventFilter(this);
    }
    ~WindowGoneWatcher() override { fire(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            fire();
            deleteLater();
        }
        return false;
    }

private:
    void fire() {
        if (!gone_) return;
        const auto gone = std::move(gone_);
        gone_ = nullptr;
        // On a later turn, once the window is really gone.
        QTimer::singleShot(0, qApp, gone);
    }
    std::function<void()> gone_;
};

// Runs `place` once, as soon as the window's frame is known to differ from its content (a
// window manager has framed it); gone when the window hides. Without a window manager the frame
// is the content, and nothing is to be done.
class FramedPlacement : public QObject {
public:
    FramedPlacement(QWidget* window, std::function<void()> place)
        : QObject(window), window_(window), place_(std::move(place)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
                if (window_->frameGeometry() != window_->geometry()) {
                    window_->removeEventFilter(this);
                    deleteLater();
                    place_();
                }
                break;
            case QEvent::Hide:
                window_->removeEventFilter(this);
                deleteLater();
                break;
            default: break;
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> place_;
};

}  // namespace

WindowPlacement::Screens currentScreens() {
    WindowPlacement::Screens screens;
    const QList<QScreen*> all = QGuiApplication::screens();
    for (int i = 0; i < all.size(); ++i) {
        screens.displays.push_back({fromQRect(all[i]->geometry()), fromQRect(all[i]->availableGeometry())});
        if (all[i] == QGuiApplication::primaryScreen()) screens.primary = static_cast<std::size_t>(i);
    }
    const QPoint pointer = QCursor::pos();
    screens.pointer = WindowPlacement::Point{static_cast<double>(pointer.x()), static_cast<double>(pointer.y())};
    return screens;
}

MainWindowController::MainWindowController(AppState& state, HotkeyBackend& hotkeys, Scheduler& scheduler)
    : state_(state),
      scheduler_(scheduler),
      panel_(std::make_unique<SummonPanel>()),
      escapeHotkey_(hotkeys, scheduler, escapeHotkeyID) {
    panel_->resize(static_cast<int>(WindowPlacement::launcherSize.width),
                   static_cast<int>(WindowPlacement::launcherSize.height));
    panel_->setMinimumSize(static_cast<int>(WindowPlacement::launcherMinimumSize.width),
                           static_cast<int>(WindowPlacement::launcherMinimumSize.height));

    const QPointer<MainWindowController> self(this);
    state_.setRequestDismiss([self] {
        if (self) self->hidePanel();
    });
    state_.setRequestFocusSearch([self] {
        if (self) self->focusSearch();
    });
    state_.setRequestPinnedChange([self](bool pinned) {
        if (self) self->applyPinned(pinned);
    });
    state_.setRequestDockIconChange([self] {
        if (self) self->applyDockIcon();
    });
    state_.setSpotlight(!pinned());
    escapeHotkey_.onSummon = [self] {
        if (self) self->escapeHotkeyPressed();
    };
    panel_->onClose = [self] {
        if (self) self->hidePanel();
    };
    panel_->onGeometryChanged = [self] {
        if (self) self->rememberPinnedFrame();
    };
    keys_ = std::make_unique<LauncherKeyHandler>(state_, static_cast<LauncherKeyEffects&>(*this), *panel_);
    // A click into a launcher that shows without the focus gives it the focus.
    qApp->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { focusWindowChanged(); });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { screensChanged(); });
    applyPinned(pinned());
}

MainWindowController::~MainWindowController() {
    state_.setRequestDismiss({});
    state_.setRequestFocusSearch({});
    state_.setRequestPinnedChange({});
    state_.setRequestDockIconChange({});
    keys_.reset();
    qApp->removeEventFilter(this);
}

void MainWindowController::setSheetPresence(const SheetPresence* sheets) { sheets_ = sheets; }

bool MainWindowController::pinned() const { return state_.config().pinned; }

bool MainWindowController::hasSheetOrOverlay() const {
    return (sheets_ && sheets_->hasAttachedSheet()) || state_.overlay().has_value();
}

bool MainWindowController::appHasFocus() const {
    // A dialog of our own counts as the app, and so does one the app asked another program to
    // show (the desktop's file chooser) until it is answered.
    return personMoving_ || QGuiApplication::focusWindow() != nullptr || QGuiApplication::modalWindow() != nullptr ||
           QApplication::activeModalWidget() != nullptr ||
           (handoff_ && (handoff_->isReturningKeyboard() || handoff_->isAwaitingDialog()));
}

std::uint32_t MainWindowController::panelWindow() const {
    // The window's own id: Qt makes the native window anew (after its stay-on-top flag changed
    // while hidden) without telling the widget, whose id then names the window that was.
    QWindow* window = panel_->windowHandle();
    return static_cast<std::uint32_t>(window ? window->winId() : panel_->winId());
}

bool MainWindowController::isPanelVisibleAndActive() const {
    if (!panel_->isVisible()) return false;
    if (panel_->isActiveWindow()) return true;
    // The server may have given the panel the focus a moment before the app hears of it: a
    // summon key pressed right after a summon still hides what the person sees focused.
    xcb_connection_t* connection = qtX11Connection();
    return connection && XcbWindowActivation::inputFocus(connection) == panelWindow();
}

void MainWindowController::summon(std::uint32_t timestamp) {
    if (state_.isSpotlight()) {
        const double grace = state_.config().restoreGraceSeconds;
        bool keep = false;
        if (grace > 0 && lastHiddenAt_) {
            const std::chrono::duration<double> elapsed = scheduler_.now() - *lastHiddenAt_;
            keep = elapsed.count() <= grace;
        }
        if (!keep) state_.resetLauncherState();
    }
    showPanel(state_.isSpotlight(), timestamp);
}

void MainWindowController::showPanel(bool summonMode, std::uint32_t timestamp) {
    if (summonMode) positionOnActiveDisplay();
    // The taskbar entry on every show, before and after mapping: a window manager drops a
    // window's states when it is hidden, and Qt makes the native window anew when its
    // stay-on-top flag changed while hidden.
    applyDockIcon();
    focusedSinceShow_ = panel_->isVisible() && panel_->isActiveWindow();
    panel_->show();
    applyDockIcon();
    panel_->raise();
    raiseFloatingWindows();
    activate(timestamp);
    // The keys held now, not those the last key event left: the summon key's modifier may be
    // let go before the panel has the focus, and its release then goes elsewhere.
    KeyRouter::instance().readHeldModifiers();
    const QPointer<MainWindowController> self(this);
    scheduler_.post([self] {
        if (self) self->updateEscapeHotkey();
    });
    scheduler_.after(focusCheckDelay, [self, timestamp] {
        if (self) self->checkFocus(timestamp);
    });
    refreshList();
}

// Listing 10,000 folders afresh takes several frames: the panel is painted with the rows it
// had while every location is read again away from the interface; keys meanwhile are answered
// from the listings kept, and once the fresh ones are in the list repaints only the rows that
// differ.
void MainWindowController::refreshList() {
    if (listShown_) return state_.relistLocations();
    // Nothing was listed before the first show: there is no earlier list to paint.
    listShown_ = true;
    state_.retakeListings();
    state_.rebuildItems(true);
}

bool MainWindowController::listRefreshPending() const { return state_.relistingLocations(); }

bool MainWindowController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && !panel_->isActiveWindow()) {
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == panel_.get()) activate(0);
    }
    return false;
}

void MainWindowController::activate(std::uint32_t timestamp) { KeyboardHandoff::activate(panel_.get(), timestamp); }

void MainWindowController::takeKeyboard(std::uint32_t timestamp) {
    if (!panel_->isVisible()) return;
    floatAgain();
    activate(timestamp);
}

void MainWindowController::checkFocus(std::uint32_t timestamp) {
    // Once after each show: a panel that did not get the focus takes it directly where no
    // window manager hands it out. One that had it and lost it to another program keeps out.
    if (!panel_->isVisible() || panel_->isActiveWindow() || focusedSinceShow_) return;
    // A dialog the app waits for (a command's question) holds the panel: the keys go to it.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->isActiveWindow()) activate(timestamp);
        return;
    }
    xcb_connection_t* connection = qtX11Connection();
    if (!connection) return;
    const auto window = panelWindow();
    if (XcbWindowActivation::hasWindowManager(connection, qtX11Root())) {
        panel_->activateWindow();
        return;
    }
    if (XcbWindowActivation::inputFocus(connection) != window)
        XcbWindowActivation::setInputFocus(connection, window, timestamp);
}

void MainWindowController::personMovesPanel() {
    if (panel_->isVisible()) personMoving_ = true;
}

void MainWindowController::hidePanel() {
    personMoving_ = false;
    if (!pinned()) lastHiddenAt_ = scheduler_.now();
    rememberPinnedFrame();
    panel_->hide();
    escapeHotkey_.unregister();
}

void MainWindowController::applyPinned(bool pinnedMode) {
    state_.setSpotlight(!pinnedMode);
    const bool wasVisible = panel_->isVisible();
    // Changing a shown window's flags hides it; it is shown again below.
    restyling_ = true;
    // The summon-mode panel is see-through: the root's rounded outline is its visible edge.
    // Set before the flags, which make the native window anew.
    panel_->setAttribute(Qt::WA_TranslucentBackground, !pinnedMode);
    panel_->setWindowFlags(pinnedMode ? pinnedFlags() : summonFlags());
    panel_->setWindowTitle(QStringLiteral("Stackyard"));
    restyling_ = false;
    if (pinnedMode) {
        restorePinnedFrame();
        applyDockIcon();
        showPanel(false);
        return;
    }
    applyDockIcon();
    if (wasVisible) {
        panel_->show();
        // Mapping the window anew writes its states afresh: the taskbar entry follows.
        applyDockIcon();
        activate(0);
    }
}

void MainWindowController::applyDockIcon() {
    // A task bar entry exactly in pinned mode or when the setting asks for one.
    const bool entry = pinned() || state_.config().showDockIcon;
    xcb_connection_t* connection = qtX11Connection();
    if (!connection) return;
    XcbWindowActivation::setSkipTaskbar(connection, qtX11Root(), panelWindow(), !entry, panel_->isVisible());
}

void MainWindowController::setFloating(bool floating) {
    // Switching the flag on the native window keeps a shown panel shown.
    if (QWindow* window = panel_->windowHandle()) window->setFlag(Qt::WindowStaysOnTopHint, floating);
}

void MainWindowController::yieldFloating(QWidget* window) {
    if (!state_.isSpotlight()) return;
    setFloating(false);
    if (!window) return;
    // Raised again once that window is gone (hidden, closed or destroyed, whichever comes
    // first) and no other of the app's windows is open above it.
    auto* watcher = new WindowGoneWatcher(window, [self = QPointer<MainWindowController>(this)] {
        if (self) self->floatAgain();
    });
    Q_UNUSED(watcher);
}

void MainWindowController::floatAgain() {
    if (!state_.isSpotlight() || !openAuxiliaryWindows().empty()) return;
    setFloating(true);
    updateEscapeHotkey();
}

const std::vector<QPointer<QWidget>>& MainWindowController::openAuxiliaryWindows() {
    std::erase_if(auxiliaryWindows_, [](const QPointer<QWidget>& window) { return !window || !window->isVisible(); });
    return auxiliaryWindows_;
}

void MainWindowController::raiseFloatingWindows() {
    // Where no window manager keeps floating windows above, the stacking order alone does.
    for (const QPointer<QWidget>& window : openAuxiliaryWindows())
        if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) window->raise();
    // A dialog that holds the app until it is answered (a command's question, a chooser) above
    // them all: the panel under it takes no input meanwhile.
    if (QWidget* modal = QApplication::activeModalWidget()) modal->raise();
}

void MainWindowController::presentAuxiliary(QWidget* window, WindowPlacement::PlacementSource source,
                                            const QWidget* settingsWindow) {
    if (!window) return;
    if (std::find(auxiliaryWindows_.begin(), auxiliaryWindows_.end(), window) == auxiliaryWindows_.end())
        auxiliaryWindows_.push_back(window);
    yieldFloating(window);
    const auto frameWhileVisible = [](const QWidget* shown) -> std::optional<WindowPlacement::Rect> {
        if (!shown || !shown->isVisible()) return std::nullopt;
        return fromQRect(shown->frameGeometry());
    };
    const auto anchor =
        WindowPlacement::placementAnchor(source, frameWhileVisible(settingsWindow), frameWhileVisible(panel_.get()));
    const bool wasVisible = window->isVisible();
    // Placed at the size it will show at: a window sized by its layout (About) has it only once
    // the layout has run, which showing it would do after the placement.
    if (!wasVisible) {
        window->ensurePolished();
        if (QLayout* layout = window->layout()) layout->activate();
    }
    const auto place = [window, anchor](bool visible) {
        if (const auto frame =
                WindowPlacement::placedFrame(currentScreens(), fromQRect(window->frameGeometry()), visible, anchor))
            window->move(static_cast<int>(frame->x), static_cast<int>(frame->y));
    };
    place(wasVisible);
    window->show();
    window->raise();
    window->activateWindow();
    // Until a window manager has framed it, a window's frame is its content: once the frame is
    // known, it is centred again by the frame, title bar included.
    if (!wasVisible) new FramedPlacement(window, [place] { place(false); });
}

void MainWindowController::focusSearch() {
    panel_->activateWindow();
    focusSearchField();
}

void MainWindowController::positionOnActiveDisplay() {
    const QSize current = panel_->size();
    const auto frame = WindowPlacement::summonFrame(
        currentScreens(), {static_cast<double>(current.width()), static_cast<double>(current.height())});
    if (frame) panel_->setGeometry(toQRect(*frame));
}

void MainWindowController::updateEscapeHotkey() {
    // Not while a dialog the app asked for waits: its Escape belongs to it, another program's
    // dialog included.
    const bool wanted = panel_->isVisible() && !panel_->isActiveWindow() && !pinned() &&
                        QGuiApplication::focusWindow() == nullptr && !hasSheetOrOverlay() &&
                        !(handoff_ && handoff_->isAwaitingDialog());
    if (wanted && !escapeHotkey_.isRegistered())
        escapeHotkey_.registerHotKey(escapeKeyCode, 0);
    else if (!wanted && escapeHotkey_.isRegistered())
        escapeHotkey_.unregister();
}

void MainWindowController::escapeHotkeyPressed() {
    if (!hasSheetOrOverlay() && QGuiApplication::focusWindow() == nullptr && panel_->isVisible() && !pinned() &&
        !panel_->isActiveWindow()) {
        hidePanel();
        return;
    }
    updateEscapeHotkey();
}

void MainWindowController::focusWindowChanged() {
    if (restyling_) return;
    const bool hasFocus = panel_->windowHandle() && QGuiApplication::focusWindow() == panel_->windowHandle();
    if (hasFocus) {
        focusedSinceShow_ = true;
        personMoving_ = false;
    }
    if (hasFocus && !panelHadFocus_) {
        updateEscapeHotkey();
        // A sheet keeps the keyboard (its host hands it the focus): the panel comes back from a
        // menu that opened the sheet, say.
        if (!sheets_ || !sheets_->hasAttachedSheet()) focusSearchField();
    }
    if (!hasFocus && panelHadFocus_ && !pinned() && panel_->isVisible()) {
        // Each loss of focus checks on its own a moment later.
        const QPointer<MainWindowController> self(this);
        scheduler_.after(autoHideDelay, [self] {
            if (self) self->autoHideIfInactive();
        });
    }
    panelHadFocus_ = hasFocus;
}

void MainWindowController::autoHideIfInactive() {
    if (pinned() || !panel_->isVisible() || hasSheetOrOverlay()) return;
    if (appHasFocus())
        updateEscapeHotkey();
    else
        hidePanel();
}

void MainWindowController::screensChanged() {
    const QPointer<MainWindowController> self(this);
    // Qt moves the window off the removed screen first; the rule then moves it properly.
    scheduler_.post([self] {
        if (!self || !self->panel_->isVisible()) return;
        if (const auto frame =
                WindowPlacement::frameAfterScreensChanged(currentScreens(), fromQRect(self->panel_->geometry())))
            self->panel_->setGeometry(toQRect(*frame));
    });
}

void MainWindowController::rememberPinnedFrame() {
    if (!pinned() || !panel_->isVisible() || restyling_) return;
    const QRect frame = panel_->geometry();
    appSettings().setValue(QLatin1String(pinnedFrameKey), frame);
}

void MainWindowController::restorePinnedFrame() {
    const QRect remembered = appSettings().value(QLatin1String(pinnedFrameKey)).toRect();
    if (const auto frame = WindowPlacement::restorableFrame(currentScreens(), fromQRect(remembered))) {
        panel_->setGeometry(toQRect(*frame));
        return;
    }
    // Nothing to restore onto an existing screen: centred where the person is.
    if (const auto frame =
            WindowPlacement::placedFrame(currentScreens(), fromQRect(panel_->geometry()), false, std::nullopt))
        panel_->setGeometry(toQRect(*frame));
}

void MainWindowController::closeWindow() { panel_->close(); }

void MainWindowController::showSettings() {
    if (onShowSettings) onShowSettings();
}

void MainWindowController::focusSearchField() {
    if (notifications_) notifications_->postFocusSearchField();
}

void MainWindowController::resendToSearchField() {
    if (!searchField_) return;
    focusSearchField();
    KeyRouter::instance().resendCurrentKey(searchField_);
}

}  // namespace stackyard
