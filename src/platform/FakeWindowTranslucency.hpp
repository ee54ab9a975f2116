#pragma once
#include "platform/WindowTranslucency.hpp"

namespace stackyard {

// Conditions a test switches by hand; each change tells the observer.
class FakeWindowTranslucency : public WindowTranslucency {
public:
    explicit FakeWindowTranslucency(bool compositor = false, bool reduce = false)
        : compositor_(compositor), reduce_(reduce) {}

    bool compositorRunning() const override { return compositor_; }
    bool reducesTransparency() const override { return reduce_; }
    void setObserver(Observer observer) override { observer_ = std::move(observer); }

    void setCompositorRunning(bool running) {
        compositor_ = running;
        if (observer_) observer_();
    }
    void setReducesTransparency(bool reduce) {
        reduce_ = reduce;
        if (observer_) observer_();
    }

private:
    bool compositor_;
    bool reduce_;
    Observer observer_;
};

}  // namespace stackyard
