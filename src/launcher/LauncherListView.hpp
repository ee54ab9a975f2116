#pragma once
// The launcher's list: one QListView over the list model, with the one row delegate.
#include <QListView>
#include <QMenu>
#include <QPointer>

#include <optional>
#include <string>

namespace stackyard {

class AppState;
class LauncherListModel;
class LauncherRowDelegate;
struct ProjectFolder;

// The list: it finds the row and the row's control under a press and hands them to the row's
// activation (RowActivation.hpp), which decides what the press does; it shows the menu of
// opening applications when the activation asks for it.
class LauncherListView : public QListView {
    Q_OBJECT
public:
    LauncherListView(AppState& state, LauncherListModel& model, LauncherRowDelegate& delegate, QWidget* parent);
    // Scrolls the row of the id just into view.
    void revealID(const std::string& id);
    // Tells screen readers that the selection moved: the selected row is chosen and its
    // description (which holds the opening controls) changed, as did the one it left.
    void announceSelection();
    // The menu of opening applications while it is open.
    QMenu* openingMenu() const { return openingMenu_; }

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void followPointer(std::optional<QPointF> point);
    void press(QMouseEvent* event, int clickCount);
    void showOpeningMenu(const ProjectFolder& project, const QRectF& chevronInViewport);

    AppState& state_;
    LauncherListModel& model_;
    LauncherRowDelegate& delegate_;
    QPointer<QMenu> openingMenu_;
    std::string announcedID_;
    std::string pressedID_;  // the row the last single press landed on
    bool pointerOnControls_ = false;
};

}  // namespace stackyard
