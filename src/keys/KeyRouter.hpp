#pragma once
// The app's one reader of key events. It sees every key event of every window before the
// window's shortcuts and its focused control do, reads it once into a `RoutedKey` (Qt offers a
// press first as a shortcut check, then as the press itself, to the window and then to each
// parent of the focused control while it is ignored: that is one key), and offers it down its
// stack of handlers: the topmost sheet of a window, the tour, a key capture, the launcher. A
// key a handler takes reaches nothing else; a key they all pass (or one a sheet delivers) goes
// to the window's focused control: a `KeyedControl` is told what the key does there, any other
// control gets the key its usual way. It also
// keeps the one truth of the modifiers held, from every key event, from the window system each
// time a window of the app gains the focus, and several times a second while a handler shows
// them live (on X; without a display only the key events tell).
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "keys/KeyHandlerStack.hpp"
#include "keys/KeyedControl.hpp"

class QKeyEvent;
class QWidget;

namespace stackyard {

class KeyRouter : public QObject {
    Q_OBJECT
public:
    // The router of the running application, made on first use; it goes with the application.
    static KeyRouter& instance();

    // On top of the stack, from now until removed (a handler removes itself before it goes).
    void push(KeyHandler& handler);
    void remove(KeyHandler& handler);
    bool holds(const KeyHandler& handler) const { return stack_.contains(handler); }

    KeyCombo heldModifiers() const { return stack_.heldModifiers(); }
    // Reads the held modifiers from the window system now; the handlers hear of a change.
    void readHeldModifiers();
    // A handler's wish to follow the held modifiers live changed.
    void followHeldModifiers();

    // Whether an input method is composing text in the focused field.
    bool composing() const { return composing_; }
    // Hands the key being routed to `widget` as a press of its own, bypassing the handlers (the
    // launcher types a key into its search field this way). Nothing happens outside routing.
    void resendCurrentKey(QWidget* widget);

    // The window a handler compares a key's window with.
    static const void* windowOf(const QWidget* widget);
    // The focused control of `window` when it takes its keys from the router.
    static KeyedControl* focusedControl(const QWidget* window);
    // Whether the focused control of `window` answers `key` itself.
    static bool focusedControlAnswers(const RoutedKey& key, const QWidget* window);

    // One key event as the handlers read it.
    static RoutedKey routedKey(const QKeyEvent& event, const QWidget* window);

signals:
    // A press or release of a key reached the app (told again as Qt hands it to each receiver),
    // before any handler acts on it: `timestamp` is the window system's time of it, with which
    // a window asks for the keyboard.
    void keyEventArrived(quint64 timestamp, bool isPress);
    // A key event reached one of the app's windows, before Qt picks the control it goes to and
    // before any handler reads it: views that copy the state catch up now, so that a key typed in
    // the same turn as a change (right after a summon cleared the query, say) meets the new state.
    void keyReachingWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyRouter(QObject* parent);
    bool route(QObject* watched, QKeyEvent* event);
    // Tells the focused control of the key's window what the key does there; true when it does
    // anything.
    bool keyFocusedControlOnce(QObject* watched, const QKeyEvent* event);
    // Whether the event is the key event decided last, seen again; then `handled` says its
    // answer.
    bool seenBefore(const QKeyEvent* event, bool* handled);
    void pollHeldModifiers();

    KeyHandlerStack stack_;
    QTimer poll_;
    KeyCombo polled_;  // the window system's last reading
    QKeyEvent* current_ = nullptr;
    bool resending_ = false;
    bool composing_ = false;
    // The key event decided last.
    struct Decided {
        const QEvent* event = nullptr;
        int type = 0;
        quint64 timestamp = 0;
        int key = 0;
        quint32 scanCode = 0;
        unsigned modifiers = 0;
        bool repeat = false;
        bool handled = false;
        bool controlAsked = false;  // the focused control was told of the press
    };
    Decided last_;
};

}  // namespace stackyard
