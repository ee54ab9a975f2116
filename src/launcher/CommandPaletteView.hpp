#pragma once
// The command palette's card: the project's name with an Esc hint, then one row per palette
// action, the row at the state's palette index highlighted and kept in the middle of the
// list. The card only draws: the window's keys move the index and run the highlighted row, a
// click runs its own row without moving the index. Showing the card starts at row 0.
#include <QWidget>

#include <string>
#include <vector>

#include "core/ProjectFolder.hpp"

class QScrollArea;
class QVBoxLayout;

namespace stackyard {

class AppState;
class PaletteRow;

class CommandPaletteView : public QWidget {
    Q_OBJECT
public:
    CommandPaletteView(AppState& state, ProjectFolder project, QWidget* parent = nullptr);

    const ProjectFolder& project() const { return project_; }
    // Builds the rows again when the actions changed (the state changed under the card).
    void refresh();
    // The highlight follows the state's palette index; its row is scrolled to the middle.
    void followIndex();

    int rowCount() const { return static_cast<int>(rows_.size()); }
    QWidget* row(int index) const;
    QScrollArea* list() const { return scroll_; }
    int highlightedRow() const;

    QSize sizeHint() const override;

    static constexpr int cardWidth = 360;
    static constexpr int maximumListHeight = 320;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    AppState& state_;
    ProjectFolder project_;
    QWidget* header_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    std::vector<PaletteRow*> rows_;
    std::vector<std::string> ids_;
};

}  // namespace stackyard
