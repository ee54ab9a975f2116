#pragma once
// One global hot key and what its press does. Several managers share a backend; each acts only
// on presses of its own id. The action runs on a later turn of the main loop, never inside the
// backend's event handling.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/HotkeyBackend.hpp"
#include "platform/Scheduler.hpp"

namespace stackyard {

class HotkeyManager {
public:
    HotkeyManager(HotkeyBackend& backend, Scheduler& scheduler, HotkeyID id);
    ~HotkeyManager();
    HotkeyManager(const HotkeyManager&) = delete;
    HotkeyManager& operator=(const HotkeyManager&) = delete;

    // What a press does; set by the owner.
    std::function<void()> onSummon;
    // Asked as a press arrives, before `onSummon` runs: whether the keys typed from then on wait
    // for a window of the app to take the focus (the window the press brings up), rather than
    // reach the program that has it now.
    std::function<bool()> holdsKeysAfterPress;

    // Replaces any earlier registration; the outcome is in `lastStatus`. The key held already is
    // left as it is.
    void registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers);
    void unregister();
    bool isRegistered() const { return registered_; }
    // The status of the last registration: 0 before any, and after one that succeeded.
    std::int32_t lastStatus() const { return lastStatus_; }
    // The windowing system's time of the press being answered (0 before any), with which the
    // answering window asks for the focus.
    std::uint32_t lastPressTime() const { return lastPressTime_; }

private:
    HotkeyBackend& backend_;
    Scheduler& scheduler_;
    HotkeyID id_;
    int handlerToken_ = 0;
    bool registered_ = false;
    std::uint32_t keyCode_ = 0, modifiers_ = 0;  // the key registered last
    std::int32_t lastStatus_ = HotkeyStatus::ok;
    std::uint32_t lastPressTime_ = 0;
    std::shared_ptr<HotkeyManager*> self_;
};

// The line a refused summon key writes to standard error: the key as shown, the reason, and
// how to choose another.
std::string refusedSummonKeyMessage(const std::string& keyText, std::int32_t status);

}  // namespace stackyard
