#include "launcher/LauncherListView.hpp"

#include <QAccessible>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <utility>

#include "core/UIScale.hpp"
#include "launcher/LauncherListModel.hpp"
#include "launcher/LauncherRowDelegate.hpp"
#include "launcher/OpeningModel.hpp"
#include "launcher/PanelMenuPlacement.hpp"
#include "launcher/RowActivation.hpp"
#include "launcher/RowClicks.hpp"
#include "state/AppState.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/KitStyle.hpp"
#include "theme/MenuText.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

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

void LauncherListView::doItemsLayout() {
    const int count = model_.rowCount();
    const int width = viewport()->width();
    tops_.assign(static_cast<std::size_t>(count) + 1, 0);
    for (int row = 0; row < count; ++row)
        tops_[static_cast<std::size_t>(row) + 1] =
            tops_[static_cast<std::size_t>(row)] + delegate_.rowHeight(model_, row, width);
    laidOutWidth_ = width;
    laidOutScale_ = currentUIScale();
    hoveredRow_ = -1;
    // Not the list's own layout, which would measure every row by its size hint again: the item
    // view's ends a layout that was waiting, sets the scroll range and repaints.
    QAbstractItemView::doItemsLayout();  // NOLINT(bugprone-parent-virtual-call)
}

bool LauncherListView::remeasure(int first, int last) {
    if (first < 0 || last + 1 >= static_cast<int>(tops_.size())) return false;
    const int width = viewport()->width();
    const auto from = static_cast<std::size_t>(first), to = static_cast<std::size_t>(last) + 1;
    const int end = tops_[to];
    bool moved = false;
    for (std::size_t at = from; at < to; ++at) {
        const int bottom = tops_[at] + delegate_.rowHeight(model_, static_cast<int>(at), width);
        moved = moved || bottom != tops_[at + 1];
        tops_[at + 1] = bottom;
    }
    if (const int shift = tops_[to] - end; shift != 0)
        for (std::size_t at = to + 1; at < tops_.size(); ++at) tops_[at] += shift;
    return moved;
}

void LauncherListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                   const QList<int>& roles) {
    if (!topLeft.isValid() || !bottomRight.isValid() || laidOutWidth_ < 0) return;
    // A row whose height changed (its name beside the opening controls takes a second line, or
    // no longer does) moves the rows under it: from it down, the view is painted again.
    if (remeasure(topLeft.row(), bottomRight.row())) {
        updateGeometries();
        const int top = std::max(visualRect(topLeft).top(), 0);
        viewport()->update(QRect(0, top, viewport()->width(), viewport()->height() - top));
    }
    // Row by row: the item view repaints one row's rectangle, and the whole view for a range.
    // Not the list's own, which lays every row out again when one changes.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        QAbstractItemView::dataChanged(  // NOLINT(bugprone-parent-virtual-call)
            model_.index(row), model_.index(row), roles);
}

void LauncherListView::updateGeometries() {
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(20);
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, tops_.back() - viewport()->height()));
    // Not the list's own, which would set the range from its own layout of the rows.
    QAbstractItemView::updateGeometries();  // NOLINT(bugprone-parent-virtual-call)
}

int LauncherListView::verticalOffset() const { return verticalScrollBar()->value(); }

QSize LauncherListView::viewportSizeHint() const { return {viewport()->width(), tops_.back()}; }

int LauncherListView::rowAtHeight(int y) const {
    if (y < 0 || y >= tops_.back()) return -1;
    const auto above = std::upper_bound(tops_.begin(), tops_.end(), y);
    return static_cast<int>(above - tops_.begin()) - 1;
}

QRect LauncherListView::cellRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != &model_ || index.row() + 1 >= static_cast<int>(tops_.size())) return {};
    const auto at = static_cast<std::size_t>(index.row());
    return {0, tops_[at], viewport()->width(), tops_[at + 1] - tops_[at]};
}

QRect LauncherListView::visualRect(const QModelIndex& index) const {
    return cellRect(index).translated(0, -verticalOffset());
}

QModelIndex LauncherListView::indexAt(const QPoint& point) const {
    if (point.x() < 0 || point.x() >= viewport()->width()) return {};
    const int row = rowAtHeight(point.y() + verticalOffset());
    return row < 0 ? QModelIndex() : model_.index(row);
}

void LauncherListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const QRect rect = cellRect(index);
    if (rect.isEmpty()) return;
    const int height = viewport()->height(), offset = verticalOffset();
    int target = offset;
    switch (hint) {
        case PositionAtTop: target = rect.top(); break;
        case PositionAtBottom: target = rect.bottom() + 1 - height; break;
        case PositionAtCenter: target = rect.center().y() - height / 2; break;
        case EnsureVisible:
            if (rect.top() < offset)
                target = rect.top();
            else if (rect.bottom() + 1 > offset + height)
                target = std::min(rect.top(), rect.bottom() + 1 - height);
            break;
    }
    verticalScrollBar()->setValue(target);
}

void LauncherListView::scrollContentsBy(int dx, int dy) {
    // Not the list's own, which scrolls by its own layout of the rows and, without one, not at
    // all: the rows would stay where they were drawn until something else paints them.
    scrollDirtyRegion(dx, dy);
    viewport()->scroll(dx, dy);
}

void LauncherListView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int offset = verticalOffset();
    const QRect area = event->rect();
    const int first = rowAtHeight(std::max(area.top() + offset, 0));
    if (first < 0) return;
    for (int row = first; row + 1 < static_cast<int>(tops_.size()); ++row) {
        const auto at = static_cast<std::size_t>(row);
        if (tops_[at] - offset > area.bottom()) break;
        option.rect = QRect(0, tops_[at] - offset, viewport()->width(), tops_[at + 1] - tops_[at]);
        option.state &= ~QStyle::State_MouseOver;
        if (row == hoveredRow_) option.state |= QStyle::State_MouseOver;
        delegate_.paint(&painter, option, model_.index(row));
    }
}

void LauncherListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // A project's name and a path header take a second line in a narrower list.
    if (viewport()->width() != laidOutWidth_)
        doItemsLayout();
    else
        updateGeometries();
}

bool LauncherListView::viewportEvent(QEvent* event) {
    // The base repaints the rows the pointer leaves and enters; the row under it is painted hovered.
    switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            hoveredRow_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint()).row();
            break;
        case QEvent::HoverLeave: hoveredRow_ = -1; break;
        default: break;
    }
    return QListView::viewportEvent(event);
}

bool LauncherListView::event(QEvent* event) {
    // Rows are as high as their text at the UI scale.
    if (event->type() == ThemeEnvironment::changeEventType() && currentUIScale() != laidOutScale_) doItemsLayout();
    return QListView::event(event);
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
        connect(action, &QAction::triggered, this,
                [this, project, app = entry.app] { state_.openProjectWithEntry(project, app); });
    }
    openingMenu_ = menu;
    keepMenuInsidePanel(*menu, *window());
    menu->popup(viewport()->mapToGlobal(chevron.bottomLeft().toPoint()));
}

}  // namespace stackyard
