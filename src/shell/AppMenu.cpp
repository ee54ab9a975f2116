/*
 * Turns the model's shortcut entries into application-wide actions that call run with their
 * MenuAction, and adds them to the windows given to attach.
 */
#include "shell/AppMenu.hpp"

#include <QAction>
#include <QWidget>

#include "theme/QtTheme.hpp"

namespace stackyard {

AppMenu::AppMenu(const std::function<void(MenuAction)>& run, QObject* parent)
    : QObject(parent), owner_(std::make_unique<QObject>()) {
    for (const auto& entry : applicationShortcutEntries()) {
        auto* action = new QAction(toQString(entry.title), owner_.get());
        action->setShortcut(QKeySequence(toQString(entry.shortcut), QKeySequence::PortableText));
        action->setShortcutContext(Qt::ApplicationShortcut);
        const MenuAction which = entry.action;
        // Captures copies, since the caller's function and the loop's entry are gone when a key is
        // pressed.
        connect(action, &QAction::triggered, this, [run, which] { run(which); });
        actions_[which] = action;
    }
}

AppMenu::~AppMenu() = default;

void AppMenu::attach(QWidget* window) const {
    if (!window) return;
    for (const auto& [which, action] : actions_) window->addAction(action);
}

// Null for an action without an application shortcut, such as about or copy.
QAction* AppMenu::action(MenuAction action) const {
    const auto it = actions_.find(action);
    return it == actions_.end() ? nullptr : it->second;
}

}  // namespace stackyard
