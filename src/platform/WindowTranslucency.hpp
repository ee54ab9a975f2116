#pragma once
// Whether the desktop can show through our windows: a compositor must blend them (on X11 it
// owns the `_NET_WM_CM_Sn` selection; a Wayland session always has one). It can start and stop
// while the app runs. (Whether the person asked for less transparency is the desktop's
// contrast setting, which the theme resolver follows.)
#include <functional>
#include <map>

namespace stackyard {

class WindowTranslucency {
public:
    using Observer = std::function<void()>;

    virtual ~WindowTranslucency() = default;
    virtual bool compositorRunning() const = 0;

    // Tells `observer` after every change until it is removed by the number returned.
    int addObserver(Observer observer) {
        observers_.emplace(++lastObserver_, std::move(observer));
        return lastObserver_;
    }
    void removeObserver(int id) { observers_.erase(id); }

protected:
    void notifyObservers() {
        const auto observers = observers_;  // an observer may remove itself
        for (const auto& [id, observer] : observers)
            if (observer) observer();
    }

private:
    std::map<int, Observer> observers_;
    int lastObserver_ = 0;
};

}  // namespace stackyard
