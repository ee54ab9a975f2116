#pragma once
// Which keys a sheet drawn with the design kit steers itself, decided without a toolkit: the
// five sheet keys, pressed or released, without Command (Ctrl); their callback decides whether
// the key is consumed. The sheet's handler has already told the key is for its window.
#include <functional>

#include "keys/KeyHandler.hpp"
#include "keys/RoutedKey.hpp"
#include "keys/SheetKey.hpp"

namespace stackyard {

// (key, isRepeat, isKeyUp) → true when the sheet handled it.
using SheetKeyCallback = std::function<bool(SheetKey, bool, bool)>;

// True when the key is consumed.
bool routeSheetKey(const RoutedKey& key, const SheetKeyCallback& onKey);

// What a sheet with a default action and a way out does with Return and Escape (the
// confirmation, the rename, the classify question, the details).
struct SheetActions {
    std::function<void()> confirm;  // none: Return is left to the focused control
    std::function<void()> cancel;
};

// Return or keypad Enter confirms once (its repeats are only swallowed), Escape cancels; with
// Ctrl held both belong to menus and shortcuts. True when the key is consumed.
bool routeConfirmingSheetKey(const RoutedKey& key, const SheetActions& actions);

}  // namespace stackyard
