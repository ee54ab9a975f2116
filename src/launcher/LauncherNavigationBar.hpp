#pragma once
// The strip over the list: the focus dot of the Projects panel, the scope's title opening the
// scope menu (underlined while the Locations panel has the focus), a divider and the
// Favorites filter, all at the leading edge.
#include <QMenu>
#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace stackyard {

class AppState;

class LauncherNavigationBar : public QWidget {
    Q_OBJECT
public:
    LauncherNavigationBar(AppState& state, QWidget* parent);

    QRectF scopeButtonRect() const;
    QRectF favoritesRect() const;
    // The scope menu while it is open.
    QMenu* scopeMenu() const { return menu_; }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showScopeMenu();
    double contentCentre() const;

    AppState& state_;
    QPointer<QMenu> menu_;
};

}  // namespace stackyard
