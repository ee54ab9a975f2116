#pragma once
// The launcher's list: one QListView over the list model, with the one row delegate.
#include <QListView>
#include <QMenu>
#include <QPointer>

#include <optional>
#include <string>
#include <vector>

namespace stackyard {

class AppState;
class LauncherListModel;
class LauncherRowDelegate;
struct ProjectFolder;

// The list: it finds the row and the row's control under a press and hands them to the row's
// activation (RowActivation.hpp), which decides what the press does; it shows the menu of
// opening applications when the activation asks for it.
//
// It lays its rows out itself, one under the other, from the few heights a row can have (the
// delegate's rowHeight), and keeps their tops: a new list measures each row once, a changed row
// (the one the selection leaves or reaches) only itself, and painting and hit testing find the
// rows in view by their tops, so a keystroke or an arrow key costs what is on screen.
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

    void doItemsLayout() override;
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;

    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection&) const override { return {}; }
    QSize viewportSizeHint() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The row whose cell holds the height `y` of the laid-out list; -1 past its end.
    int rowAtHeight(int y) const;
    // A row's cell in the laid-out list (not scrolled).
    QRect cellRect(const QModelIndex& index) const;
    // Measures the rows from `first` on again only when their heights changed; whether any did.
    bool remeasure(int first, int last);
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
    // The top of each row in the laid-out list and, last, the list's height; laid out at this width.
    std::vector<int> tops_{0};
    int laidOutWidth_ = -1;
    double laidOutScale_ = 0;
    int hoveredRow_ = -1;
};

}  // namespace stackyard
