/*
 * Hands a key event to a sheet's callbacks in one of two ways: as one of the sheet keys, pressed
 * or released, with the callback deciding whether it is consumed, or as a confirm or cancel, run
 * on presses alone.
 */
#include "keys/SheetKeyRouting.hpp"

#include "platform/MacKeyCodes.hpp"

namespace stackyard {

std::optional<SheetKey> sheetKeyForKeyCode(std::uint32_t macKeyCode) {
    switch (macKeyCode) {
        case MacKeyCodes::escape: return SheetKey::escape;
        case MacKeyCodes::upArrow: return SheetKey::up;
        case MacKeyCodes::downArrow: return SheetKey::down;
        case MacKeyCodes::space: return SheetKey::space;
        case MacKeyCodes::returnKey:
        case MacKeyCodes::keypadEnter: return SheetKey::enter;
        default: return std::nullopt;
    }
}

bool routeSheetKey(const RoutedKey& key, const SheetKeyCallback& onKey) {
    // Command combinations belong to menus and shortcuts.
    if (key.holdsCommand() || !key.press.macKeyCode) return false;
    const auto sheetKey = sheetKeyForKeyCode(*key.press.macKeyCode);
    // An empty callback leaves the key unconsumed; calling an empty std::function would throw.
    if (!sheetKey || !onKey) return false;
    // A release is never reported as a repeat, even when the event carries the auto-repeat flag.
    const bool isRepeat = !key.isRelease() && key.isRepeat();
    return onKey(*sheetKey, isRepeat, key.isRelease());
}

bool routeConfirmingSheetKey(const RoutedKey& key, const SheetActions& actions) {
    if (key.isRelease() || key.holdsCommand()) return false;
    if (key.isReturn() && actions.confirm) {
        if (!key.isRepeat()) actions.confirm();
        return true;
    }
    if (key.is(MacKeyCodes::escape) && actions.cancel) {
        if (!key.isRepeat()) actions.cancel();
        return true;
    }
    return false;
}

}  // namespace stackyard
