#pragma once
// The tray icon and its menu. A click on the icon summons the launcher. A tray that starts
// after the app (an autostarted app comes up before the panel) is followed as it appears: Qt
// itself follows the owner of the XEmbed tray selection, and the StatusNotifier watcher's
// arrival on the session bus puts the icon up again, so nothing polls. Without any tray the
// app is reached through the hot key and by starting it again.
#include <QObject>

#include <functional>
#include <memory>

#include "shell/AppMenuModel.hpp"

class QDBusServiceWatcher;
class QIcon;
class QMenu;
class QSystemTrayIcon;

namespace stackyard {

class TrayController : public QObject {
    Q_OBJECT
public:
    explicit TrayController(std::function<void(MenuAction)> run, QObject* parent = nullptr);
    ~TrayController() override;

    QMenu& menu() { return *menu_; }
    // What the tray shows: the desktop's installed "stackyard" icon, else the brand mark the
    // app carries.
    QIcon icon() const;
    // Whether a tray shows the icon now.
    bool isShown() const;
    // Puts the icon up again, as a newly arrived tray host needs.
    void reattach();

private:
    std::function<void(MenuAction)> run_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    QDBusServiceWatcher* watcher_ = nullptr;
};

}  // namespace stackyard
