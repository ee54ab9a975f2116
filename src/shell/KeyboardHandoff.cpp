#include "shell/KeyboardHandoff.hpp"

#include <QApplication>
#include <QInputEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "keys/KeyRouter.hpp"
#include "platform/XcbWindowActivation.hpp"
#include "platform/qt/QtHotkeyBackends.hpp"
#include "shell/MainWindowController.hpp"

namespace stackyard {

namespace {

// How long after a hand-off a window manager may still move the keyboard elsewhere.
constexpr auto windowManagerSettleTime = std::chrono::seconds(1);

// Whether the modal `dialog` keeps `window` from taking input until it is answered.
bool holds(const QWidget* dialog, const QWidget* window) {
    if (dialog->windowModality() == Qt::ApplicationModal) return true;
    const QWidget* owner = dialog->parentWidget();
    return dialog->windowModality() == Qt::WindowModal && owner && owner->window() == window;
}

}  // namespace

KeyboardHandoff::KeyboardHandoff() {
    // Keys are read by the key router alone; the buttons, and the windows' coming and going, here.
    qApp->installEventFilter(this);
    connect(&KeyRouter::instance(), &KeyRouter::keyEventArrived, this,
            [this](quint64 timestamp, bool isPress) { inputArrived(static_cast<std::uint32_t>(timestamp), isPress); });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &KeyboardHandoff::focusWindowChanged);
}

KeyboardHandoff::~KeyboardHandoff() {
    if (qApp) qApp->removeEventFilter(this);
}

void KeyboardHandoff::attachLauncher(MainWindowController& launcher) { launcher_ = &launcher; }

QWidget* KeyboardHandoff::askingWindow() { return QApplication::activeWindow(); }

void KeyboardHandoff::activate(QWidget* window, std::uint32_t timestamp) {
    // A window held by a dialog that waits for an answer takes no keys: the dialog takes them.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window && holds(modal, window))
        window = modal;
    window->activateWindow();
    // The window's own id: Qt makes the native window anew (after its stay-on-top flag changed
    // while hidden) without telling the widget, whose id then names the window that was.
    QWindow* handle = window->windowHandle();
    xcb_connection_t* connection = qtX11Connection();
    if (!handle || !connection) return;
    XcbWindowActivation::activate(connection, qtX11Root(), static_cast<xcb_window_t>(handle->winId()), timestamp);
}

void KeyboardHandoff::returnWhenGone(QWidget* window, QWidget* askedFrom) {
    if (!window) return;
    std::erase_if(watched_, [](const Watched& each) { return !each.window; });
    Watched* entry = watchedEntry(window);
    if (!entry) {
        watched_.push_back({.window = window, .hadKeyboard = window->isActiveWindow()});
        entry = &watched_.back();
    }
    // A window shown again from itself keeps the window it was first asked from.
    if (askedFrom != window) entry->askedFrom = askedFrom;
}

KeyboardHandoff::Watched* KeyboardHandoff::watchedEntry(const QObject* window) {
    const auto found =
        std::find_if(watched_.begin(), watched_.end(), [window](const Watched& each) { return each.window == window; });
    return found == watched_.end() ? nullptr : &*found;
}

void KeyboardHandoff::returnAfterAnswer(QWidget* askedFrom) { returnLater(askedFrom); }

void KeyboardHandoff::questionAsked() {
    if (launcher_) launcher_->yieldFloating(nullptr);
}

void KeyboardHandoff::questionAnswered(bool byThePerson) {
    if (launcher_) launcher_->floatAgain();
    if (byThePerson) returnLater(nullptr);
}

bool KeyboardHandoff::isReturningKeyboard() const {
    return returnsPending_ > 0 ||
           (handedTo_ && std::chrono::steady_clock::now() - handedAt_ <= windowManagerSettleTime);
}

void KeyboardHandoff::returnLater(QWidget* askedFrom) {
    ++returnsPending_;
    // On a later turn, once what had the keyboard is gone.
    QTimer::singleShot(0, this, [this, from = QPointer<QWidget>(askedFrom)] {
        --returnsPending_;
        // A dialog that came meanwhile (a chooser replacing the one answered) keeps it.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != from) return;
        giveKeyboardTo(receiver(from));
    });
}

QWidget* KeyboardHandoff::receiver(QWidget* askedFrom) const {
    if (askedFrom && askedFrom->isVisible()) return askedFrom;
    // A summon-mode launcher floats where the person looks; a pinned one is an ordinary window
    // among the desktop's, which gets the keyboard back only when it asked.
    if (launcher_ && launcher_->panel().isVisible() && !launcher_->isPinned()) return &launcher_->panel();
    return nullptr;
}

void KeyboardHandoff::giveKeyboardTo(QWidget* window) {
    if (!window) return;
    handTo(window);
    handedTo_ = window;
    handedAt_ = std::chrono::steady_clock::now();
}

void KeyboardHandoff::handTo(QWidget* window) {
    if (launcher_ && window == &launcher_->panel())
        launcher_->takeKeyboard(lastInputTime_);
    else
        activate(window, lastInputTime_);
}

// A window manager gives the keyboard to a window of its own choosing once the window that had
// it is gone, and may do so only after the request above: for a moment after a hand-off, until
// the person acts, a move of the keyboard away from the window it was handed to is undone.
void KeyboardHandoff::focusWindowChanged(QWindow* now) {
    if (!handedTo_) return;
    if (std::chrono::steady_clock::now() - handedAt_ > windowManagerSettleTime || !handedTo_->isVisible() ||
        QApplication::activeModalWidget()) {
        handedTo_ = nullptr;
        return;
    }
    if (now && now == handedTo_->windowHandle()) return;
    // After the input already on its way: a click that moved the keyboard ends the watch.
    QTimer::singleShot(0, this, [this, receiver = QPointer<QWidget>(handedTo_), inputsBefore = personInputs_] {
        if (receiver && receiver == handedTo_ && personInputs_ == inputsBefore) handTo(receiver);
    });
}

void KeyboardHandoff::inputArrived(std::uint32_t timestamp, bool isPress) {
    // A press Qt hands on to the parents of its receiver is the same action, seen again.
    if (isPress && timestamp != lastInputTime_) {
        // The person acts: where the keyboard goes from now on is theirs to say.
        ++personInputs_;
        handedTo_ = nullptr;
    }
    // On X11 an input event's time is the server's: what a window asks the focus with.
    lastInputTime_ = timestamp;
}

bool KeyboardHandoff::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            inputArrived(static_cast<std::uint32_t>(static_cast<QInputEvent*>(event)->timestamp()),
                         event->type() == QEvent::MouseButtonPress);
            break;
        case QEvent::WindowActivate:
            if (Watched* entry = watchedEntry(watched)) entry->hadKeyboard = true;
            break;
        case QEvent::WindowDeactivate:
            // Hiding a window takes the keyboard from it after it was unmapped and before the
            // Hide event; a window still mapped lost it to another window.
            if (Watched* entry = watchedEntry(watched); entry && entry->window->testAttribute(Qt::WA_Mapped))
                entry->hadKeyboard = false;
            break;
        case QEvent::Hide:
            if (Watched* entry = watchedEntry(watched)) {
                const bool hadKeyboard = entry->hadKeyboard;
                const QPointer<QWidget> askedFrom = entry->askedFrom;
                std::erase_if(watched_, [watched](const Watched& each) { return each.window == watched; });
                // Only the window the person was at hands the keyboard on: one closed from
                // elsewhere leaves it where it is.
                if (hadKeyboard) returnLater(askedFrom);
            }
            break;
        default: break;
    }
    return false;
}

}  // namespace stackyard
