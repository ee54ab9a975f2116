#pragma once
// The main menu's key equivalents as application shortcuts: Ctrl+, (Settings), Ctrl+H, Ctrl+Q,
// Ctrl+W and Ctrl+M reach the app from any of its windows. The launcher's key filter sees a
// key first; what it consumes never reaches these, so one key press makes one action.
#include <QObject>

#include <functional>
#include <map>
#include <memory>

#include "shell/AppMenuModel.hpp"

class QAction;
class QWidget;

namespace stackyard {

class AppMenu : public QObject {
    Q_OBJECT
public:
    explicit AppMenu(const std::function<void(MenuAction)>& run, QObject* parent = nullptr);
    ~AppMenu() override;

    QAction* action(MenuAction action) const;
    // Qt answers a shortcut only while a widget that carries it shows: each of the app's
    // windows carries them all.
    void attach(QWidget* window) const;

private:
    std::unique_ptr<QObject> owner_;
    std::map<MenuAction, QAction*> actions_;
};

}  // namespace stackyard
