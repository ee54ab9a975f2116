#pragma once
#include "platform/MotionPreference.hpp"

namespace stackyard {

// A preference a test switches by hand; a change tells the observer.
class FakeMotionPreference : public MotionPreference {
public:
    explicit FakeMotionPreference(bool reduced = false) : reduced_(reduced) {}

    bool reducesMotion() const override { return reduced_; }
    void setObserver(Observer observer) override { observer_ = std::move(observer); }

    void setReduced(bool reduced) {
        if (reduced == reduced_) return;
        reduced_ = reduced;
        if (observer_) observer_(reduced_);
    }

private:
    bool reduced_;
    Observer observer_;
};

}  // namespace stackyard
