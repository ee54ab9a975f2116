#include "launcher/LauncherListModel.hpp"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <chrono>

#include "core/UIScale.hpp"
#include "launcher/RowAccessibility.hpp"
#include "state/AppState.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/QtTheme.hpp"
#include "viewsupport/StateBridge.hpp"

namespace stackyard {

namespace {

QEvent::Type freeRetiredRowsEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace

LauncherListModel::LauncherListModel(AppState& state, StateBridge& bridge, QObject* parent)
    : QAbstractListModel(parent), state_(state), keptFacts_(state), scale_(currentUIScale()) {
    // The rows come straight from each rebuild, in the same turn, inside the rebuild's lookups.
    rebuilds_ = state_.observeRebuilds([this](StateField) { take(); });
    connect(&bridge, &StateBridge::changed, this, &LauncherListModel::stateChanged);
    beginResetModel();
    rows_ = LauncherRows::take(state_, &keptFacts_);
    endResetModel();
    followSelection(true);
}

int LauncherListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LauncherListModel::data(const QModelIndex& index, int role) const {
    const ListItem* row = item(index);
    if (!row) return {};
    if (role == Qt::DisplayRole || role == Qt::UserRole) return toQString(row->id());
    if (role == Qt::AccessibleTextRole || role == Qt::AccessibleDescriptionRole) {
        const auto spoken =
            RowAccessibility::make(rows_, static_cast<std::size_t>(index.row()), std::chrono::system_clock::now(),
                                   times_, isSelected(index.row()) && controls_ ? &*controls_ : nullptr);
        return toQString(role == Qt::AccessibleTextRole ? spoken.name : spoken.description);
    }
    return {};
}

const ListItem* LauncherListModel::item(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= rows_.size())
        return nullptr;
    return &rows_.item(static_cast<std::size_t>(index.row()));
}

int LauncherListModel::rowOfID(const std::string& id) const {
    const auto row = rows_.find(id);
    return row ? static_cast<int>(*row) : -1;
}

RowTreatment LauncherListModel::treatment(int row, bool hovered) const {
    if (isSelected(row)) return selectedTreatment_;
    return hovered ? RowTreatment::hover : RowTreatment::none;
}

void LauncherListModel::setDevicePixelRatio(double ratio) {
    if (ratio == ratio_) return;
    ratio_ = ratio;
    followSelection(true);
}

void LauncherListModel::take() {
    LauncherRows fresh = LauncherRows::take(state_, &keptFacts_);
    const double scale = currentUIScale();
    const bool rescaled = scale != scale_;
    // Rows of the same kinds in the same places keep the layout: only the rows that show
    // something else are repainted, and none when the rebuild listed what is shown.
    bool inPlace = !rescaled && fresh.size() == rows_.size();
    std::vector<int> changed;
    for (std::size_t i = 0; inPlace && i < fresh.size(); ++i) {
        if (fresh.showsAlike(i, rows_, i)) continue;
        inPlace = fresh.item(i).value.index() == rows_.item(i).value.index();
        changed.push_back(static_cast<int>(i));
    }
    if (!inPlace) {
        beginResetModel();
        retire(std::move(rows_));
        rows_ = std::move(fresh);
        scale_ = scale;
        selected_ = -1;
        // Selected before the view lays the new rows out: the selected row's name may take a
        // second line beside its opening controls. The view paints every row after a reset
        // anyway. The opening icon is drawn at the UI scale: loaded again when that changed.
        followSelection(rescaled, changed);
        endResetModel();
        return;
    }
    if (!changed.empty()) {
        retire(std::move(rows_));
        rows_ = std::move(fresh);
    }
    followSelection(!changed.empty(), changed);
    rowsChanged(std::move(changed));
}

void LauncherListModel::retire(LauncherRows rows) {
    // Thousands of rows take a while to free: that waits until the new ones are on screen. The
    // window's paint is posted at low priority, so this goes below it.
    retired_.push_back(std::move(rows));
    if (retired_.size() == 1)
        QCoreApplication::postEvent(this, new QEvent(freeRetiredRowsEvent()), Qt::LowEventPriority - 1);
}

void LauncherListModel::customEvent(QEvent* event) {
    if (event->type() == freeRetiredRowsEvent()) retired_.clear();
}

void LauncherListModel::stateChanged(const StateFieldSet& fields) {
    // The opening controls show the held keys' application from the keymap, the location's
    // and the project's own bindings (in the recents file), and the configured applications.
    const bool controls = fields.contains(StateField::heldModifiers) || fields.contains(StateField::config) ||
                          fields.contains(StateField::recentsFile) || fields.contains(StateField::scope);
    if (controls || fields.contains(StateField::selectionID) || fields.contains(StateField::focusedPanel))
        followSelection(controls);
}

void LauncherListModel::followSelection(bool controlsMayDiffer) {
    std::vector<int> changed;
    followSelection(controlsMayDiffer, changed);
    rowsChanged(std::move(changed));
}

void LauncherListModel::followSelection(bool controlsMayDiffer, std::vector<int>& changed) {
    const auto& id = state_.selectionID();
    const int selected = id ? rowOfID(*id) : -1;
    const RowTreatment treatment =
        state_.focusedPanel() == FocusPanel::projects ? RowTreatment::cursor : RowTreatment::resting;
    const int was = selected_;
    const bool moved = selected != was;
    const bool restyled = treatment != selectedTreatment_;
    selected_ = selected;
    selectedTreatment_ = treatment;

    if ((moved || controlsMayDiffer) && followControls(controlsMayDiffer)) changed.push_back(selected);
    if (moved) changed.push_back(was);
    if (moved || restyled) changed.push_back(selected);
}

bool LauncherListModel::followControls(bool controlsMayDiffer) {
    std::optional<OpeningControlsModel> controls;
    QImage icon;
    const ProjectFolder* project = selected_ >= 0 ? rows_.item(static_cast<std::size_t>(selected_)).project() : nullptr;
    if (project) {
        controls = OpeningControlsModel::make(state_, *project);
        // Loaded here, not while painting: finding an application's icon reads the disk. The
        // selection moving to another project keeps the icon of the same opener: the
        // application it reaches does not depend on which folder it opens.
        const bool sameOpener = !controlsMayDiffer && controls_ && controls_->targetApp == controls->targetApp;
        if (sameOpener)
            icon = openingIcon_;
        else if (controls->targetApp)
            if (ApplicationIconSource* source = ApplicationIcon::source())
                icon = source->icon(*controls->targetApp, project->absolutePath, openingIconSide * currentUIScale(),
                                    ratio_);
    }
    const bool controlsChanged = controls != controls_ || icon.cacheKey() != openingIcon_.cacheKey();
    controls_ = std::move(controls);
    openingIcon_ = std::move(icon);
    return controlsChanged;
}

void LauncherListModel::rowsChanged(std::vector<int> rows) {
    std::erase_if(rows, [&](int row) { return row < 0 || static_cast<std::size_t>(row) >= rows_.size(); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t last = first;
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1) ++last;
        emit dataChanged(index(rows[first]), index(rows[last]));
        first = last + 1;
    }
}

}  // namespace stackyard
