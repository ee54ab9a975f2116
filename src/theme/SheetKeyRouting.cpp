/*
 * Filters a key event by window, modifier and key before the callback sees it. Whatever is
 * filtered out returns false and so stays unconsumed; otherwise the callback's answer is returned.
 */
#include "theme/SheetKeyRouting.hpp"

#include "core/KeyCombo.hpp"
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

bool routeSheetKey(const MonitoredKeyEvent& event, const void* hostWindow, const SheetKeyCallback& onKey) {
    // Two null pointers compare equal, so an event without a window reaches a sheet without one.
    if (event.window != hostWindow) return false;
    // Command combinations belong to menus and shortcuts.
    if (event.qtModifiers & QtModifier::control) return false;
    const auto key = sheetKeyForKeyCode(event.macKeyCode);
    if (!key || !onKey) return false;
    // Releases are passed on too, but never marked as repeats, even when flagged as auto-repeat.
    const bool isRepeat = !event.isKeyUp && event.isAutoRepeat;
    return onKey(*key, isRepeat, event.isKeyUp);
}

}  // namespace stackyard
