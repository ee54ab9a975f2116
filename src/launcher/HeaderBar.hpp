#pragma once
// The top of the launcher panel: the brand (the handle that drags the panel in summon mode),
// the settings and pin buttons and "New project", then the search row whose field holds the
// query, with its clear button while there is one. It is sized for the UI scale, and again
// whenever the scale changes.
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace stackyard {

class AppState;
class SearchField;
class WindowDragHandle;

class HeaderBar : public QWidget {
    Q_OBJECT
public:
    HeaderBar(AppState& state, QWidget* parent);

    SearchField* searchField() const { return search_; }
    QWidget* brand() const { return brand_; }
    WindowDragHandle* dragHandle() const { return dragHandle_; }
    QWidget* settingsButton() const { return settings_; }
    QWidget* pinButton() const { return pin_; }
    QWidget* newProjectButton() const { return newProject_; }
    QWidget* clearButton() const { return clear_; }

    // What the settings button runs; until set it does nothing.
    void setOpenSettings(std::function<void()> open) { openSettings_ = std::move(open); }
    // Follows the query (the clear button), the pinned flag and the panel's summon mode.
    void sync();
    // Sizes the brand, the buttons and the search field for the current UI scale.
    void rescale();

protected:
    bool event(QEvent* event) override;

private:
    AppState& state_;
    SearchField* search_ = nullptr;
    QWidget* brand_ = nullptr;
    WindowDragHandle* dragHandle_ = nullptr;
    QWidget* settings_ = nullptr;
    QWidget* pin_ = nullptr;
    QWidget* newProject_ = nullptr;
    QWidget* clear_ = nullptr;
    QHBoxLayout* searchLayout_ = nullptr;
    std::function<void()> openSettings_;
};

}  // namespace stackyard
