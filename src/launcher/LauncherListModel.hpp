#pragma once
// The launcher list as a Qt model that owns its rows: at every rebuild of the state's list it
// takes the new rows, in the same turn, with what each row shows (LauncherRows), so the view
// never lays out one list while painting another and painting never asks the state or the
// disk. A rebuild that shows the same rows changes nothing; one that changes a few rows in place
// (a date, a name, an order) tells the view those rows alone. It also keeps how the rows stand
// now: which is selected with which treatment, and the selected project's opening controls with
// the icon of what they open, so a change of selection or held keys repaints the rows it
// touches. Screen readers get each row's spoken name and description from it.
#include <QAbstractListModel>
#include <QImage>

#include <optional>
#include <string>
#include <vector>

#include "launcher/KeptRowFacts.hpp"
#include "launcher/LauncherRows.hpp"
#include "launcher/OpeningModel.hpp"
#include "launcher/RelativeTimeFormatter.hpp"
#include "state/StateObservers.hpp"
#include "theme/RowChromeStyle.hpp"

namespace stackyard {

// The side the open button's application icon is drawn at (× UI scale): the model loads it at
// the size the row paints it.
inline constexpr double openingIconSide = 21;

class AppState;
class StateBridge;
class StateFieldSet;

class LauncherListModel : public QAbstractListModel {
    Q_OBJECT
public:
    LauncherListModel(AppState& state, StateBridge& bridge, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const LauncherRows& rows() const { return rows_; }
    const ListItem* item(const QModelIndex& index) const;
    // The row of the item with this id; -1 when none is listed.
    int rowOfID(const std::string& id) const;

    // The selected row (-1 for none) and how a row is drawn now, hover aside.
    int selectedRow() const { return selected_; }
    bool isSelected(int row) const { return row >= 0 && row == selected_; }
    RowTreatment treatment(int row, bool hovered) const;
    // The selected project row's opening controls, and the icon of the application its button
    // opens; none while no project row is selected.
    const std::optional<OpeningControlsModel>& openingControls() const { return controls_; }
    const QImage& openingIcon() const { return openingIcon_; }
    // The device pixel ratio the opening icon is loaded for: the list's.
    void setDevicePixelRatio(double ratio);

protected:
    void customEvent(QEvent* event) override;

private:
    void take();
    void retire(LauncherRows rows);
    void stateChanged(const StateFieldSet& fields);
    // Brings the selection, the treatment and the opening controls up to the state; adds the
    // rows whose look changed to `changed`.
    void followSelection(bool controlsMayDiffer, std::vector<int>& changed);
    void followSelection(bool controlsMayDiffer);
    // Brings the selected row's opening controls and their icon up to the state; whether they changed.
    bool followControls(bool controlsMayDiffer);
    // Tells the view about the rows, in runs of neighbours, each once.
    void rowsChanged(std::vector<int> rows);

    AppState& state_;
    Subscription rebuilds_;
    KeptRowFacts keptFacts_;
    LauncherRows rows_;
    std::vector<LauncherRows> retired_;  // replaced rows, freed once the new ones are painted
    double scale_ = 0;                   // the UI scale the rows were laid out at
    int selected_ = -1;
    RowTreatment selectedTreatment_ = RowTreatment::cursor;
    std::optional<OpeningControlsModel> controls_;
    QImage openingIcon_;
    double ratio_ = 1;
    RelativeTimeFormatter times_;
};

}  // namespace stackyard
