#pragma once
// The summon shortcut's capture: "press keys…" on a soft capsule. While it is on screen it is
// the topmost handler on the app's key router: the next key held with at least one modifier
// becomes the new shortcut and Escape gives up; every other key of the app is swallowed
// meanwhile. It holds the keyboard grabbed while it waits, and gives up when its window loses
// the focus. It ends when the view leaves the screen.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "settings/KeyCapture.hpp"

namespace stackyard {

class HotkeyCaptureView : public QWidget {
    Q_OBJECT
public:
    // `onCapture`: the macOS key code and Carbon mask of the key, or no key code on Escape.
    using OnCapture = std::function<void(std::optional<std::uint32_t> keyCode, std::uint32_t modifiers)>;
    explicit HotkeyCaptureView(OnCapture onCapture, QWidget* parent = nullptr);
    ~HotkeyCaptureView() override;

    // Whether the capture takes the keys now.
    bool capturing() const;
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void stop();

    std::function<void()> cancel_;
    KeyCaptureHandler keys_;
};

}  // namespace stackyard
