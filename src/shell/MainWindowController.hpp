#pragma once
// The launcher panel's controller: creates the panel and owns it for the life of the app,
// switches it between summon mode (frameless, above other windows, gone when another program
// takes the focus) and pinned mode (an ordinary window), summons and hides it, keeps or resets
// the launcher across summons (the restore grace), places it on the screen under the pointer,
// lends Escape a global hot key while the panel shows without the focus, and routes the app's
// keys to the launcher.
#include <QObject>
#include <QPointer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "launcher/LauncherKeyRouting.hpp"
#include "shell/HotkeyManager.hpp"
#include "shell/SummonPanel.hpp"
#include "shell/WindowPlacement.hpp"

namespace stackyard {

class AppState;
class KeyboardHandoff;
class NotificationHub;
class LauncherKeyHandler;
class SheetPresence;

class MainWindowController : public QObject, private LauncherKeyEffects {
public:
    MainWindowController(AppState& state, HotkeyBackend& hotkeys, Scheduler& scheduler);
    ~MainWindowController() override;

    SummonPanel& panel() { return *panel_; }
    const SummonPanel& panel() const { return *panel_; }

    // Shows the launcher for a summon (hot key, second start, menu); `timestamp` is the
    // windowing system's time of the action that asked for it (0 when unknown), with which it
    // asks for the focus.
    void summon(std::uint32_t timestamp = 0);
    void showPanel(bool summonMode, std::uint32_t timestamp = 0);
    // Whether the list shown may still be the one from before the last show: every location is
    // being read again.
    bool listRefreshPending() const;
    void hidePanel() override;
    void applyPinned(bool pinned);
    void applyDockIcon();
    void focusSearch();
    // Lowers a summon-mode panel to the normal level until `window` closes (nothing: until
    // `floatAgain`).
    void yieldFloating(QWidget* window);
    // A summon-mode panel floats again, unless one of the app's own windows is still open above it.
    void floatAgain();
    // Gives the shown panel the keyboard as of `timestamp` (the windowing system's time of the
    // action that closed what had it): its search field takes the keys, or the sheet it holds.
    void takeKeyboard(std::uint32_t timestamp);
    bool isPinned() const { return pinned(); }
    // The person moves the panel through the desktop, which holds the keyboard meanwhile: that
    // is no leaving, and the panel stays until the keyboard is back and leaves for elsewhere.
    void personMovesPanel();
    // Shows one of the app's own windows (About, What's New, Settings, the tour): lowers the
    // panel while it is open, centres it on the display of the window the request came from
    // (the panel, or `settingsWindow` for the settings window) while that one is visible, else
    // on the display under the pointer, and raises it.
    void presentAuxiliary(QWidget* window, WindowPlacement::PlacementSource source,
                          const QWidget* settingsWindow = nullptr);

    // Shown and holding the keyboard focus.
    bool isPanelVisibleAndActive() const;

    // What the launcher's views supply once they exist.
    void setSheetPresence(const SheetPresence* sheets);
    // Where the keyboard goes once a window of the app closes: while it is on its way back the
    // app counts as having it, and the panel does not hide.
    void setKeyboardHandoff(const KeyboardHandoff* handoff) { handoff_ = handoff; }
    // The search field takes the focus when the controller posts "focus the search field" to
    // `notifications`; it keeps its caret while an input method composes in it.
    void setSearchField(QWidget* field, NotificationHub* notifications) {
        searchField_ = field;
        notifications_ = notifications;
    }
    std::function<void()> onShowSettings;

    // The settings key of the pinned window's frame (in the app's QSettings, not config.json).
    static constexpr const char* pinnedFrameKey = "StackyardMainWindow.v2";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // LauncherKeyEffects
    void closeWindow() override;
    void showSettings() override;
    void focusSearchField() override;
    void resendToSearchField() override;

    bool pinned() const;
    // The panel's X11 window as it is now.
    std::uint32_t panelWindow() const;
    bool hasSheetOrOverlay() const;
    bool appHasFocus() const;
    void activate(std::uint32_t timestamp);
    void checkFocus(std::uint32_t timestamp);
    void positionOnActiveDisplay();
    void updateEscapeHotkey();
    void escapeHotkeyPressed();
    void focusWindowChanged();
    void autoHideIfInactive();
    void screensChanged();
    void rememberPinnedFrame();
    void restorePinnedFrame();
    void setFloating(bool floating);
    // The app's own windows shown through `presentAuxiliary` that are open now.
    const std::vector<QPointer<QWidget>>& openAuxiliaryWindows();
    // Puts the app's floating windows (the tour, What's New) and a dialog it waits for back above
    // the panel just shown.
    void raiseFloatingWindows();
    // The list of a show: every location read again, away from the interface; the panel is
    // painted meanwhile with the rows it had, and keys are answered from what is kept.
    void refreshList();

    AppState& state_;
    Scheduler& scheduler_;
    std::unique_ptr<SummonPanel> panel_;
    HotkeyManager escapeHotkey_;
    std::unique_ptr<LauncherKeyHandler> keys_;
    const SheetPresence* sheets_ = nullptr;
    const KeyboardHandoff* handoff_ = nullptr;
    QPointer<QWidget> searchField_;
    NotificationHub* notifications_ = nullptr;
    std::optional<Scheduler::Clock::time_point> lastHiddenAt_;
    std::vector<QPointer<QWidget>> auxiliaryWindows_;
    bool panelHadFocus_ = false;
    bool personMoving_ = false;      // the desktop moves the panel for the person
    bool focusedSinceShow_ = false;  // the panel had the focus at some time since its last show
    bool restyling_ = false;
    bool listShown_ = false;
};

// Placement inputs from the screens Qt knows, in its coordinates.
WindowPlacement::Screens currentScreens();

}  // namespace stackyard
