#pragma once
// The card of the selected project's opening targets, shown while the open panel has the
// keyboard: "Opening targets", then one row per open key and "Other application…", the row
// under the open cursor marked. The rows scroll inside the card past 280 points; a move of
// the cursor brings its row into view with the least scrolling.
#include <QWidget>

#include <optional>
#include <vector>

#include "core/ProjectFolder.hpp"
#include "state/OpenPanelRow.hpp"

class QScrollArea;
class QVBoxLayout;

namespace stackyard {

class AppState;
class OpenRowView;

class FocusedOpenLadderView : public QWidget {
    Q_OBJECT
public:
    FocusedOpenLadderView(AppState& state, QWidget* parent);

    // Reads the state again: whether the card shows, the project, its rows and the cursor. A
    // cursor that moved scrolls its row into view.
    void sync();
    // Sizes the card and makes its rows again for the current UI scale.
    void rescale();
    // The space around the card that its shadow takes.
    static double shadowMargin();

    const std::vector<OpenRowView*>& rows() const { return rows_; }
    QScrollArea* scrollArea() const { return scroll_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppState& state_;
    QScrollArea* scroll_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* listLayout_ = nullptr;
    std::vector<OpenRowView*> rows_;
    std::optional<ProjectFolder> project_;
    std::vector<OpenPanelRow> panelRows_;
    int cursor_ = -1;
};

}  // namespace stackyard
