/*
 * Claims one key from the backend and turns a matching press into a posted call of `onSummon`.
 * Registering installs a press handler and then asks for the key; `unregister` undoes both, and
 * runs before a new key is taken and on destruction. Callbacks hold only a weak pointer to a
 * shared cell with the manager's address, which the destructor empties, so a late callback finds
 * nothing to act on.
 */
#include "shell/HotkeyManager.hpp"

#include "core/LinuxWords.hpp"

namespace stackyard {

HotkeyManager::HotkeyManager(HotkeyBackend& backend, Scheduler& scheduler, HotkeyID id)
    : backend_(backend), scheduler_(scheduler), id_(id), self_(std::make_shared<HotkeyManager*>(this)) {}

HotkeyManager::~HotkeyManager() {
    unregister();
    // A press already queued finds the manager gone and does nothing.
    *self_ = nullptr;
}

void HotkeyManager::registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers) {
    // The key held already stays held: letting it go and taking it again would leave a moment
    // in which another program may take it.
    if (registered_ && keyCode == keyCode_ && modifiers == modifiers_) return;
    unregister();
    keyCode_ = keyCode;
    modifiers_ = modifiers;
    handlerToken_ = backend_.addPressHandler(
        [weak = std::weak_ptr<HotkeyManager*>(self_)](const HotkeyID& pressed, std::uint32_t timestamp) {
            const auto self = weak.lock();
            if (!self || !*self || !(pressed == (*self)->id_)) return;
            // Asked here and not in the posted task: keys typed before that task runs would
            // otherwise still reach the other program.
            if ((*self)->holdsKeysAfterPress && (*self)->holdsKeysAfterPress())
                (*self)->backend_.holdKeysUntilFocused();
            (*self)->scheduler_.post([weak, timestamp] {
                const auto manager = weak.lock();
                if (!manager || !*manager) return;
                (*manager)->lastPressTime_ = timestamp;
                // Copied first: the action may register the key anew.
                if (const auto action = (*manager)->onSummon) action();
            });
        });
    // The handler is in place before the key is asked for. After a refusal it stays until the next
    // `unregister`, while `registered_` is false, so asking for the same key again is a real
    // attempt.
    lastStatus_ = backend_.registerHotKey(id_, keyCode, modifiers);
    registered_ = lastStatus_ == HotkeyStatus::ok;
}

void HotkeyManager::unregister() {
    if (registered_) backend_.unregisterHotKey(id_);
    registered_ = false;
    // Tested apart from `registered_`, since a refused key leaves its handler behind; token 0
    // means there is none.
    if (handlerToken_) backend_.removePressHandler(handlerToken_);
    handlerToken_ = 0;
}

std::string refusedSummonKeyMessage(const std::string& keyText, std::int32_t status) {
    std::string reason;
    switch (status) {
        case HotkeyStatus::badAccess:
            reason = "another program already uses " + keyText;
            // The usual culprit of the default key.
            if (keyText == LinuxWords::keyCombination({.option = true}, LinuxWords::space))
                reason += " (many desktops open the window menu with it)";
            break;
        case HotkeyStatus::noConnection: reason = "this desktop offers no global shortcuts to X11 programs"; break;
        case HotkeyStatus::unknownKey: reason = "this keyboard has no key for " + keyText; break;
        case HotkeyStatus::notOffered: reason = "the desktop did not allow " + keyText; break;
        // A status without a case above is told by its number.
        default: reason = "the desktop refused " + keyText + " (error " + std::to_string(status) + ")"; break;
    }
    return "Stackyard: the summon key " + keyText + " could not be registered: " + reason +
           ". Choose another in Settings, General, or bind a desktop shortcut to the command `stackyard`.\n";
}

}  // namespace stackyard
