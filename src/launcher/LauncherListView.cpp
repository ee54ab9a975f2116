#include "launcher/LauncherListView.hpp"

#include <QAccessible>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>

#include <utility>

#include "core/UIScale.hpp"
#include "launcher/LauncherListModel.hpp"
#include "launcher/LauncherRowDelegate.hpp"
#include "launcher/OpeningModel.hpp"
#include "launcher/RowActivation.hpp"
#include "launcher/RowClicks.hpp"
#include "state/AppState.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/KitStyle.hpp"
#include "theme/MenuText.hpp"
#include "theme/QtTheme.hpp"

namespace stackyard {

LauncherListView::LauncherListView(AppState& state, LauncherListModel& model, LauncherRowDelegate& delegate,
                                   QWidget* parent)
    : QListView(parent), state_(state), model_(model), delegate_(delegate) {
    setModel(&model);
    setItemDelegate(&delegate);
    setUniformItemSizes(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A project's name and a path header take a second line in a narrower list.
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // Hover events move the view's hover row, repainting only the rows the pointer leaves and enters.
    viewport()->setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_TranslucentBackground);
    setViewportMargins(10, 0, 10, 0);
    // The kit's thin bar, kept clear of the pane's rounded bottom corner.
    KitStyle::setScrollBarEndInset(verticalScrollBar(), 8);
    // A reset leaves the layout to a timer, which runs after the window's next paint: the rows
    // would then come one frame after the search field shows the key. Laid out now, the
    // keystroke paints once.
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
        executeDelayedItemsLayout();
        viewport()->update();
    });
}

void LauncherListView::revealID(const std::string& id) {
    const int row = model_.rowOfID(id);
    if (row < 0) return;
    // The rows may have been replaced in this same turn: lay them out before measuring.
    executeDelayedItemsLayout();
    // Under nothing but section headers the row is revealed with them, so its section's title
    // stays in view (a summon's first row while the panel still takes its size, say).
    bool firstOfTheList = true;
    for (int above = 0; above < row && firstOfTheList; ++above)
        if (const ListItem* item = model_.item(model_.index(above)); !item || !item->isHeader()) firstOfTheList = false;
    if (firstOfTheList) return scrollToTop();
    scrollTo(model_.index(row), QAbstractItemView::EnsureVisible);
}

void LauncherListView::announceSelection() {
    const std::string id = state_.selectionID().value_or("");
    const std::string left = std::exchange(announcedID_, id);
    if (!QAccessible::isActive()) return;
    const auto tell = [this](const std::string& rowID, QAccessible::Event kind) {
        const int row = rowID.empty() ? -1 : model_.rowOfID(rowID);
        if (row < 0) return;
        QAccessibleEvent event(this, kind);
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    };
    if (left != id) tell(left, QAccessible::DescriptionChanged);
    tell(id, QAccessible::DescriptionChanged);
    tell(id, QAccessible::Selection);
}

void LauncherListView::press(QMouseEvent* event, int clickCount) {
    const QModelIndex index = indexAt(event->position().toPoint());
    const ListItem* found = model_.item(index);
    if (!found) return;
    // The row acts on a copy: acting may rebuild the rows under it.
    const ListItem item = *found;
    if (event->button() == Qt::RightButton) {
        const QPointF inWindow = window()->mapFromGlobal(event->globalPosition());
        activateRow(state_, item, RowTrigger::rightClick({inWindow.x(), inWindow.y()}));
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    const QRectF placed = delegate_.rowRect(visualRect(index), index);
    const QPointF local = event->position() - placed.topLeft();
    const QRectF row(0, 0, placed.width(), placed.height());
    const OpeningControlsModel* opening =
        model_.isSelected(index.row()) && model_.openingControls() ? &*model_.openingControls() : nullptr;
    const double openingWidth = opening ? delegate_.openingWidth(model_, index.row(), row) : 0;
    const auto controls = delegate_.controls(item, opening, row, openingWidth);
    const auto part = RowClicks::hit({row.x(), row.y(), row.width(), row.height()}, controls, {local.x(), local.y()});
    if (!part) return;
    if (clickCount == 2) {
        // The second press of a double click counts only on the row its first press found: the
        // first may have replaced the rows (a folder browsed into), and what now lies under the
        // pointer was never clicked.
        if (item.id() == pressedID_) activateRow(state_, item, RowTrigger::secondClick(*part));
        return;
    }
    pressedID_ = item.id();
    RectF inWindow;
    for (const auto& control : controls)
        if (control.control == *part) {
            const QRectF frame(control.frame.x + placed.left(), control.frame.y + placed.top(), control.frame.width,
                               control.frame.height);
            const QPoint topLeft = viewport()->mapTo(window(), frame.topLeft().toPoint());
            inWindow = {double(topLeft.x()), double(topLeft.y()), frame.width(), frame.height()};
            break;
        }
    if (activateRow(state_, item, RowTrigger::click(*part, inWindow)) == RowFollowUp::showOpeningMenu)
        if (const ProjectFolder* project = item.project(); project && opening)
            showOpeningMenu(*project, delegate_.openingLayout(row, toQString(opening->keyField), openingWidth)
                                          .menu.translated(placed.topLeft()));
}

void LauncherListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                   const QList<int>& roles) {
    QListView::dataChanged(topLeft, bottomRight, roles);
    // A row whose height changed (its name now beside the opening controls takes a second
    // line, or no longer does) moves the rows under it.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex index = model_.index(row);
        option.rect = visualRect(index);
        if (option.rect.isValid() && delegate_.sizeHint(option, index).height() != option.rect.height()) {
            scheduleDelayedItemsLayout();
            return;
        }
    }
}

void LauncherListView::mousePressEvent(QMouseEvent* event) {
    press(event, 1);
    event->accept();
}

void LauncherListView::mouseDoubleClickEvent(QMouseEvent* event) {
    press(event, 2);
    event->accept();
}

void LauncherListView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void LauncherListView::mouseMoveEvent(QMouseEvent* event) {
    followPointer(event->position());
    event->accept();
}

void LauncherListView::leaveEvent(QEvent* event) {
    followPointer(std::nullopt);
    QListView::leaveEvent(event);
}

void LauncherListView::showEvent(QShowEvent* event) {
    model_.setDevicePixelRatio(devicePixelRatioF());
    QListView::showEvent(event);
}

// The rows follow the pointer through the view's own hover, which repaints the row the pointer
// leaves and the one it enters; the selected row's opening controls light up under it, and
// only that row is repainted when they do.
void LauncherListView::followPointer(std::optional<QPointF> point) {
    delegate_.setPointer(point);
    const QModelIndex selected = model_.index(model_.selectedRow());
    QRect rect;
    bool over = false;
    if (point && selected.isValid()) {
        rect = visualRect(selected);
        const QRectF row = delegate_.rowRect(rect, selected);
        over = delegate_.openingControlsRect(row, delegate_.openingWidth(model_, selected.row(), row)).contains(*point);
    }
    if (over == pointerOnControls_) return;
    pointerOnControls_ = over;
    viewport()->update(selected.isValid() ? visualRect(selected) : QRect());
}

void LauncherListView::showOpeningMenu(const ProjectFolder& project, const QRectF& chevron) {
    if (openingMenu_) openingMenu_->close();
    const OpeningControlsModel model = OpeningControlsModel::make(state_, project);
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(toQString(model.menuAccessibilityLabel));
    const double ratio = devicePixelRatioF();
    for (const auto& entry : model.menu) {
        using Kind = OpeningControlsModel::MenuItem::Kind;
        if (entry.kind == Kind::divider) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(menuText(entry.title));
        if (entry.kind == Kind::ladder && entry.app)
            if (ApplicationIconSource* source = ApplicationIcon::source()) {
                const QImage image = source->icon(*entry.app, project.absolutePath, 18 * currentUIScale(), ratio);
                if (!image.isNull()) action->setIcon(QIcon(QPixmap::fromImage(image)));
            }
        // The state may have rebuilt its rows by the time a choice is made: act on a copy.
        connect(action, &QAction::triggered, this, [this, project, entry] {
            if (entry.app)
                state_.openProject(project, *entry.app);
            else
                state_.openProjectWith(project);
        });
    }
    openingMenu_ = menu;
    menu->popup(viewport()->mapToGlobal(chevron.bottomLeft().toPoint()));
}

}  // namespace stackyard
