#pragma once
// An application's open-key capture: "press ↵ with modifiers…" and a "clear" button on a soft
// capsule. While it is on screen the next Return or keypad Enter reports the modifiers held,
// Escape gives up, and every other key of the app is swallowed. Its monitor goes with the view.
#include <QWidget>

#include <functional>
#include <optional>

#include "core/KeyCombo.hpp"

namespace stackyard {

class KeyCaptureMonitor;
class SettingsButton;

class KeyCaptureView : public QWidget {
    Q_OBJECT
public:
    KeyCaptureView(std::function<void(std::optional<KeyCombo>)> onCapture, std::function<void()> onClear,
                   QWidget* parent = nullptr);

    bool monitoring() const;
    SettingsButton* clearButton() const { return clear_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    KeyCaptureMonitor* monitor_ = nullptr;
    SettingsButton* clear_ = nullptr;
};

}  // namespace stackyard
