#pragma once
// The launcher's list: one QListView over the list model, with the one row delegate.
#include <QListView>

#include <string>

namespace stackyard {

class AppState;
class LauncherListModel;
class LauncherRowDelegate;

// The list: a press selects without scrolling, the second press of a double click opens with
// the application of plain Return, a right press opens the context menu at the press point;
// presses on a row's controls are the controls'.
class LauncherListView : public QListView {
    Q_OBJECT
public:
    LauncherListView(AppState& state, LauncherListModel& model, LauncherRowDelegate& delegate, QWidget* parent);
    // Scrolls the row of the id just into view.
    void revealID(const std::string& id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void press(QMouseEvent* event, int clickCount);

    AppState& state_;
    LauncherListModel& model_;
    LauncherRowDelegate& delegate_;
};

}  // namespace stackyard
