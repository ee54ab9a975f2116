#pragma once
// The project details sheet on screen, 500 × 440 (less high in a smaller panel): the name and
// Done (Escape), then in a scrolling column the location, the activity, the folder path
// (selectable), "Copy path" and "Set icon & color…", and the project's opening targets, each
// row opening the project with its application. Every text is read from the launcher state
// when the sheet is built or the state changes.
#include <QWidget>

#include "core/ProjectFolder.hpp"
#include "keys/KeyHandler.hpp"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace stackyard {

class AppState;
class RelativeTimeFormatter;

class ProjectDetailsSheetView : public QWidget, public KeyHandler {
    Q_OBJECT
public:
    ProjectDetailsSheetView(AppState& state, ProjectFolder project, const RelativeTimeFormatter& times,
                            QWidget* parent = nullptr);

    const ProjectFolder& project() const { return project_; }
    // Reads the texts again (recents or locations changed).
    void refresh();
    QScrollArea* details() const { return scroll_; }
    QSize sizeHint() const override;
    KeyAnswer handleKey(const RoutedKey& key) override;

    static constexpr int sheetWidth = 500;
    static constexpr int sheetHeight = 440;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();

    AppState& state_;
    ProjectFolder project_;
    const RelativeTimeFormatter& times_;
    QLabel* title_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
};

}  // namespace stackyard
