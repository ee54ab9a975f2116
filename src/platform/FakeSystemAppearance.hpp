#pragma once
#include "platform/SystemAppearance.hpp"

namespace stackyard {

// An appearance a test switches by hand; a switch to the other appearance tells the observer.
class FakeSystemAppearance : public SystemAppearance {
public:
    explicit FakeSystemAppearance(bool dark = false) : dark_(dark) {}

    bool isDark() const override { return dark_; }
    void setObserver(Observer observer) override { observer_ = std::move(observer); }

    void setDark(bool dark) {
        if (dark == dark_) return;
        dark_ = dark;
        if (observer_) observer_(dark_);
    }

private:
    bool dark_;
    Observer observer_;
};

}  // namespace stackyard
