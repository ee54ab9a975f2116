#pragma once
#include "platform/WindowTranslucency.hpp"

namespace stackyard {

// A compositor a test starts and stops by hand; each change tells the observers.
class FakeWindowTranslucency : public WindowTranslucency {
public:
    explicit FakeWindowTranslucency(bool compositor = false) : compositor_(compositor) {}

    bool compositorRunning() const override { return compositor_; }
    void setCompositorRunning(bool running) {
        compositor_ = running;
        notifyObservers();
    }

private:
    bool compositor_;
};

}  // namespace stackyard
