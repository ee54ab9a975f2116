#pragma once
// An application's open-key capture: "press ↵ with modifiers…" and a "clear" button on a soft
// capsule. While it is on screen it is the topmost handler on the app's key router: the next
// Return or keypad Enter reports the modifiers held, Escape gives up, and every other key of the
// app is swallowed. It leaves the router with the screen.
#include <QWidget>

#include <functional>
#include <optional>

#include "core/KeyCombo.hpp"
#include "settings/KeyCapture.hpp"

namespace stackyard {

class SettingsButton;

class KeyCaptureView : public QWidget {
    Q_OBJECT
public:
    KeyCaptureView(std::function<void(std::optional<KeyCombo>)> onCapture, std::function<void()> onClear,
                   QWidget* parent = nullptr);
    ~KeyCaptureView() override;

    // Whether the capture takes the keys now.
    bool capturing() const;
    SettingsButton* clearButton() const { return clear_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    KeyCaptureHandler keys_;
    SettingsButton* clear_ = nullptr;
};

}  // namespace stackyard
