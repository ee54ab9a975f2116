#pragma once
// What a sheet's key monitor does with one key event of the application, decided without a
// toolkit: only presses in the sheet's own window, without Command, of the five sheet keys
// are offered to the sheet; its callback decides whether the event is consumed.
#include <cstdint>
#include <functional>

#include "theme/SheetKey.hpp"

namespace stackyard {

struct MonitoredKeyEvent {
    std::uint32_t macKeyCode = 0;
    std::uint32_t qtModifiers = 0;  // QtModifier bits; Ctrl stands for Command
    bool isKeyUp = false;
    bool isAutoRepeat = false;
    const void* window = nullptr;  // the window the event is for
};

// (key, isRepeat, isKeyUp) → true when the sheet handled it.
using SheetKeyCallback = std::function<bool(SheetKey, bool, bool)>;

// True when the event is consumed. `hostWindow` is the sheet's window, or null when the sheet
// is in none; an event is for the sheet only when its window is the same (or both are null).
bool routeSheetKey(const MonitoredKeyEvent& event, const void* hostWindow, const SheetKeyCallback& onKey);

}  // namespace stackyard
