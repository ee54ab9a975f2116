#pragma once
// The whole content of the launcher panel: the header with the search field, the list of rows
// (one QListView, one delegate), the footer's key hints, and over them the feedback toast, the
// context menu host and the sheet host that shows the overlay's sheet. It keeps nothing of its
// own but the drag hover: what it shows is read from AppState, what it does is a call on it.
#include <QWidget>

#include <functional>
#include <memory>

#include "launcher/LauncherListView.hpp"
#include "platform/MotionPreference.hpp"

namespace stackyard {

class AppState;
class BrowseTitleLine;
class ContextMenuHost;
class LauncherGlassBackground;
class LauncherNavigationBar;
class LauncherOverlayHost;
class FocusedOpenLadderView;
class HeaderBar;
class LauncherListModel;
class LauncherRowDelegate;
class NewProjectSheet;
class SearchField;
class SheetHost;
class StateBridge;
class StateFieldSet;

class LauncherRootView : public QWidget {
    Q_OBJECT
public:
    LauncherRootView(AppState& state, StateBridge& bridge, QWidget* parent = nullptr);

    SearchField* searchField() const { return search_; }
    HeaderBar* header() const { return header_; }
    // What the header's settings button runs; until set it does nothing.
    void setOpenSettings(std::function<void()> open);
    // The motion preference the toast's animation and the overlays' fades follow; none: the
    // desktop's own, which the view reads itself.
    void setMotionPreference(MotionPreference* preference);
    LauncherListView* listView() const { return list_; }
    LauncherRowDelegate* delegate() const { return delegate_; }
    BrowseTitleLine* browseTitle() const { return browseTitle_; }
    SheetHost* sheetHost() const { return sheets_; }
    LauncherOverlayHost* overlayHost() const { return overlays_; }
    LauncherGlassBackground* glass() const { return glass_; }
    QWidget* toast() const { return toast_; }
    bool folderDropTargeted() const { return dropTargeted_; }

protected:
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void stateChanged(const StateFieldSet& fields);
    void syncToast();
    void syncLadder();
    void syncSheet();
    void presentAddLocation(NewProjectSheet* newProject);
    void syncEmptyState();
    void placeOverlays();
    void setDropTargeted(bool targeted);

    AppState& state_;
    StateBridge& bridge_;
    std::unique_ptr<MotionPreference> ownMotion_;
    MotionPreference* motion_ = nullptr;
    HeaderBar* header_ = nullptr;
    SearchField* search_ = nullptr;
    LauncherListModel* model_ = nullptr;
    LauncherRowDelegate* delegate_ = nullptr;
    LauncherListView* list_ = nullptr;
    QWidget* emptyState_ = nullptr;
    LauncherNavigationBar* navigation_ = nullptr;
    BrowseTitleLine* browseTitle_ = nullptr;
    QWidget* footer_ = nullptr;
    QWidget* toast_ = nullptr;
    ContextMenuHost* menus_ = nullptr;
    LauncherOverlayHost* overlays_ = nullptr;
    LauncherGlassBackground* glass_ = nullptr;
    FocusedOpenLadderView* ladder_ = nullptr;
    QWidget* dropHint_ = nullptr;
    SheetHost* sheets_ = nullptr;
    std::string shownSheetID_;
    std::string nestedSheetID_;  // the Edit Location sheet over the New Project sheet
    bool dropTargeted_ = false;
    bool caretPending_ = false;
};

}  // namespace stackyard
