#pragma once
// The launcher list as a Qt model: one row per entry of AppState.cachedItems, reset whenever
// the state publishes new rows. The delegate reads the rows from the state itself; the model
// gives each row's spoken name and description to screen readers.
#include <QAbstractListModel>

#include <string>

#include "launcher/RelativeTimeFormatter.hpp"

namespace stackyard {

class AppState;
class StateBridge;
struct ListItem;

class LauncherListModel : public QAbstractListModel {
    Q_OBJECT
public:
    LauncherListModel(AppState& state, StateBridge& bridge, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const ListItem* item(const QModelIndex& index) const;
    // The row of the item with this id; -1 when none is listed.
    int rowOfID(const std::string& id) const;
    void reload();

private:
    AppState& state_;
    RelativeTimeFormatter times_;
};

}  // namespace stackyard
