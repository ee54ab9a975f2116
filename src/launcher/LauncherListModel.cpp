#include "launcher/LauncherListModel.hpp"

#include <chrono>

#include "launcher/RowAccessibility.hpp"
#include "state/AppState.hpp"
#include "theme/QtTheme.hpp"
#include "viewsupport/StateBridge.hpp"

namespace stackyard {

LauncherListModel::LauncherListModel(AppState& state, StateBridge& bridge, QObject* parent)
    : QAbstractListModel(parent), state_(state) {
    connect(&bridge, &StateBridge::changed, this, [this](const StateFieldSet& fields) {
        if (fields.contains(StateField::cachedItems)) reload();
    });
}

int LauncherListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(state_.cachedItems().size());
}

QVariant LauncherListModel::data(const QModelIndex& index, int role) const {
    const ListItem* row = item(index);
    if (!row) return {};
    if (role == Qt::DisplayRole || role == Qt::UserRole) return toQString(row->id());
    if (role == Qt::AccessibleTextRole || role == Qt::AccessibleDescriptionRole) {
        const auto spoken = RowAccessibility::make(state_, *row, std::chrono::system_clock::now(), times_);
        return toQString(role == Qt::AccessibleTextRole ? spoken.name : spoken.description);
    }
    return {};
}

const ListItem* LauncherListModel::item(const QModelIndex& index) const {
    const auto& items = state_.cachedItems();
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= items.size()) return nullptr;
    return &items[static_cast<std::size_t>(index.row())];
}

int LauncherListModel::rowOfID(const std::string& id) const {
    const auto& items = state_.cachedItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].id() == id) return static_cast<int>(i);
    return -1;
}

void LauncherListModel::reload() {
    beginResetModel();
    endResetModel();
}

}  // namespace stackyard
