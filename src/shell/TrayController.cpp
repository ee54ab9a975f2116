/*
 * Puts an icon in the system tray and passes menu choices and clicks on it to one callback. The
 * menu is built once and outlives the icons: reattach replaces the icon and hands the same menu to
 * the new one, first from the constructor and later whenever a tray host registers on the session
 * bus.
 */
#include "shell/TrayController.hpp"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#include "theme/BrandMark.hpp"
#include "theme/MenuText.hpp"
#include "theme/QtTheme.hpp"

namespace stackyard {

TrayController::TrayController(std::function<void(MenuAction)> run, QObject* parent)
    : QObject(parent), run_(std::move(run)), menu_(std::make_unique<QMenu>()) {
    for (const auto& entry : statusMenuEntries()) {
        if (entry.action == MenuAction::separator) {
            menu_->addSeparator();
            continue;
        }
        QAction* action = menu_->addAction(menuText(entry.title));
        if (!entry.shortcut.empty())
            action->setShortcut(QKeySequence(toQString(entry.shortcut), QKeySequence::PortableText));
        const MenuAction which = entry.action;
        connect(action, &QAction::triggered, this, [this, which] { run_(which); });
    }
    reattach();
    auto bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        // Watches for arrivals alone; without a session bus the icon put up above stays as it is.
        watcher_ = new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"), bus,
                                           QDBusServiceWatcher::WatchForRegistration, this);
        connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this, [this] { reattach(); });
    }
}

// Defined here because the header merely declares the menu and icon types, which the owning
// pointers need complete to delete.
TrayController::~TrayController() = default;

QIcon TrayController::icon() const { return icon_ ? icon_->icon() : QIcon(); }

// The icon counts as visible once show() was called, tray or not, so the tray is asked too.
bool TrayController::isShown() const { return icon_ && icon_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable(); }

void TrayController::reattach() {
    // A new icon registers with whichever host is there now.
    icon_ = std::make_unique<QSystemTrayIcon>(brandMarkIcon());
    icon_->setToolTip(QStringLiteral("Stackyard"));
    icon_->setContextMenu(menu_.get());
    connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) run_(MenuAction::summon);
    });
    icon_->show();
}

}  // namespace stackyard
