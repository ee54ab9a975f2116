#pragma once
// Where the keyboard goes when one of the app's windows, dialogs or choosers closes: back to the
// window the person asked from while that one is still shown, else to the launcher while it
// shows. The launcher, given the keyboard, has its search field focused, or the sheet it holds.
// Nobody else does this reliably: on bare X the focus falls to the root window when the focused
// window goes, and a window manager gives it to whichever window it likes, often another
// program's under a floating panel. A question that no window asked (a command's, through the
// mailbox) is kept above a shown launcher while it asks.
//
// Every window, dialog and chooser of the app reaches it: the app's own windows through
// `returnWhenGone`, the choosers and questions through the handing-back wrappers of their
// services (HandingBackDialogs), whatever shows them (Qt's dialogs, a desktop portal).
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

class QWindow;

namespace stackyard {

class MainWindowController;

class KeyboardHandoff : public QObject {
public:
    KeyboardHandoff();
    ~KeyboardHandoff() override;
    KeyboardHandoff(const KeyboardHandoff&) = delete;
    KeyboardHandoff& operator=(const KeyboardHandoff&) = delete;

    // The launcher, once it exists; until then there is no launcher to hand the keyboard to.
    void attachLauncher(MainWindowController& launcher);

    // The window of the app that has the keyboard now: the one a window, dialog or chooser
    // opened now is asked from. Nothing while another program has it.
    static QWidget* askingWindow();

    // Once `window` goes (hidden, closed or destroyed) while it has the keyboard, the keyboard
    // goes back to `askedFrom` (nothing: none of the app's windows asked).
    void returnWhenGone(QWidget* window, QWidget* askedFrom);
    // A dialog asked from `askedFrom` was answered: the keyboard goes back to it on the next
    // turn, once the dialog is gone, unless another dialog of the app is up by then.
    void returnAfterAnswer(QWidget* askedFrom);

    // A question no window asked is about to be shown: a shown summon-mode launcher makes way
    // below it until it is answered.
    void questionAsked();
    // The question is gone: the launcher floats again and, when the person answered it (rather
    // than the command that asked withdrawing it), has the keyboard back.
    void questionAnswered(bool byThePerson);

    // A dialog asked through the app's choosers and questions is up until it is answered. The
    // desktop's own file chooser is another program's window: while it has the keyboard, the
    // app still counts as the one the person is at.
    void dialogAsked() { ++dialogsOpen_; }
    void dialogAnswered() { dialogsOpen_ = std::max(0, dialogsOpen_ - 1); }
    bool isAwaitingDialog() const { return dialogsOpen_ > 0; }

    // Whether the keyboard is on its way back to one of the app's windows: what had it is gone
    // and the window to take it has not yet, or a window manager may still move it. Meanwhile
    // the app counts as having the keyboard.
    bool isReturningKeyboard() const;
    // Brings `window` to the front with the keyboard as of `timestamp` (the windowing system's
    // time of the action that asked; 0 when unknown), with a window manager or without one.
    static void activate(QWidget* window, std::uint32_t timestamp);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window that gets the keyboard in place of `askedFrom`: itself while it is shown, else
    // the launcher while it is shown.
    QWidget* receiver(QWidget* askedFrom) const;
    // Hands the keyboard to the receiver for `askedFrom` on the next turn.
    void returnLater(QWidget* askedFrom);
    void giveKeyboardTo(QWidget* window);
    void handTo(QWidget* window);
    void focusWindowChanged(QWindow* now);
    // A key or button went down or up at `timestamp` (the window system's time).
    void inputArrived(std::uint32_t timestamp, bool isPress);

    struct Watched {
        QPointer<QWidget> window;
        QPointer<QWidget> askedFrom;
        bool hadKeyboard = false;  // the window has the keyboard, or had it until it was hidden
    };
    Watched* watchedEntry(const QObject* window);

    QPointer<MainWindowController> launcher_;
    std::vector<Watched> watched_;
    int returnsPending_ = 0;
    int dialogsOpen_ = 0;
    // The X server time of the last key or button the app received (0 before any): the action
    // a window asks the focus for.
    std::uint32_t lastInputTime_ = 0;
    std::uint64_t personInputs_ = 0;  // key and button presses seen
    // The window the keyboard was last handed to, while a window manager may still move it.
    QPointer<QWidget> handedTo_;
    std::chrono::steady_clock::time_point handedAt_;
};

}  // namespace stackyard
