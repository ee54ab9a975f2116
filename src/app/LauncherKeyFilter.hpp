#pragma once
// The app's one event filter for the launcher: every key press of the app passes it before
// shortcuts and the focused widget see it. It acts once per key event (Qt offers a press
// first as a shortcut override, then as the press itself, and again to each parent while it
// is ignored), asks `decideLauncherKey` and carries the decision out. It also follows the held
// modifiers and makes a click into an inactive launcher activate it.
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

#include "launcher/LauncherKeyRouting.hpp"

class QKeyEvent;
class QWidget;

namespace stackyard {

class AppState;
class SheetPresence;

class LauncherKeyFilter : public QObject {
public:
    struct Window {
        std::function<QWidget*()> panel;
        std::function<QWidget*()> searchField;
        std::function<const SheetPresence*()> sheets;
        std::function<int()> paletteActionCount;
        std::function<void()> activatePanel;
    };

    LauncherKeyFilter(AppState& state, LauncherKeyEffects& effects, Window window);
    ~LauncherKeyFilter() override;

    // The key event being routed, for an effect that hands it on.
    QKeyEvent* currentEvent() const { return current_; }

    // The launcher's view of a Qt key event.
    static LauncherKey launcherKey(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool route(QObject* watched, QKeyEvent* event);

    AppState& state_;
    LauncherKeyEffects& effects_;
    Window window_;
    QKeyEvent* current_ = nullptr;
    bool composing_ = false;
    // The key event decided last, and whether it was consumed.
    struct Decided {
        const QEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        ulong timestamp = 0;
        int key = 0;
        quint32 scanCode = 0;
        bool repeat = false;
        bool consumed = false;
    };
    Decided last_;
};

}  // namespace stackyard
