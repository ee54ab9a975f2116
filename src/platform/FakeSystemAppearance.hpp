#pragma once
#include "platform/SystemAppearance.hpp"

namespace stackyard {

// A desktop a test switches by hand: it states a light or dark preference through the portal
// (or none), and a change tells the observer.
class FakeSystemAppearance : public SystemAppearance {
public:
    explicit FakeSystemAppearance(bool dark = false) { desktop_.portalColorScheme = scheme(dark); }
    explicit FakeSystemAppearance(DesktopAppearance desktop) : desktop_(desktop) {}

    DesktopAppearance current() const override { return desktop_; }
    void setObserver(Observer observer) override { observer_ = std::move(observer); }

    bool isDark() const { return appearanceIsDark(desktop_); }
    void setDark(bool dark) {
        set([&](DesktopAppearance& d) { d.portalColorScheme = scheme(dark); });
    }
    void setContrast(std::optional<std::uint32_t> contrast) {
        set([&](DesktopAppearance& d) { d.portalContrast = contrast; });
    }
    void set(const std::function<void(DesktopAppearance&)>& change) {
        DesktopAppearance next = desktop_;
        change(next);
        if (next == desktop_) return;
        desktop_ = next;
        if (observer_) observer_();
    }

private:
    static std::uint32_t scheme(bool dark) {
        return dark ? PortalColorScheme::preferDark : PortalColorScheme::preferLight;
    }

    DesktopAppearance desktop_;
    Observer observer_;
};

}  // namespace stackyard
