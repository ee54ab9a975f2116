#pragma once
// The strip over the list: the focus dot of the Projects panel, the scope's title opening the
// scope menu (underlined while the Locations panel has the focus), a divider and the
// Favorites filter, all at the leading edge. The scope menu and the filter reach screen readers
// as a menu button and a toggle.
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <string>

#include "viewsupport/AccessibleParts.hpp"

namespace stackyard {

class AppState;
class ContextMenuHost;
class DesignedMenuView;

class LauncherNavigationBar : public QWidget, public AccessibleParts {
    Q_OBJECT
public:
    LauncherNavigationBar(AppState& state, QWidget* parent);

    QRectF scopeButtonRect() const;
    QRectF favoritesRect() const;
    // The panel's menu host, which shows the scope menu inside the panel.
    void setMenuHost(ContextMenuHost* host);
    // The scope menu while it is open.
    DesignedMenuView* scopeMenu() const;
    // Repaints when what the bar shows differs from what it shows now.
    void sync();

    std::vector<AccessiblePart> accessibleParts() const override;
    void pressAccessiblePart(int index) override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showScopeMenu();
    double contentCentre() const;

    // What the bar shows: the focus dot, the scope's title, its underline and the filter.
    struct Shown {
        bool focusDot = false;
        std::string title;
        bool underline = false;
        bool favoritesOnly = false;
        bool operator==(const Shown&) const = default;
    };
    Shown shownNow() const;

    AppState& state_;
    QPointer<ContextMenuHost> host_;
    QPointer<DesignedMenuView> menu_;
    Shown shown_;
};

}  // namespace stackyard
