#pragma once
// The New Project sheet's modifier key monitor, decided without a toolkit: which combination
// the person holds (from each key event of the sheet's window, from the window system when the
// sheet gains the focus, and from a regular poll), reported once per change; Return with the
// keys of its press; and the menu keys. Events of other windows are never touched.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/KeyCombo.hpp"
#include "theme/SheetKey.hpp"
#include "theme/SheetKeyRouting.hpp"

namespace stackyard {

struct ModifierKeyCallbacks {
    std::function<void(KeyCombo)> onModifiersChanged;
    std::function<void(KeyCombo)> onReturn;
    std::function<bool(SheetKey, bool isRepeat)> onMenuKey;  // true: handled, swallowed
};

// Reports each change of the held combination once, whichever source noticed it first.
class HeldComboPublisher {
public:
    void publish(KeyCombo combo, const ModifierKeyCallbacks& callbacks);
    std::optional<KeyCombo> lastPublished() const { return last_; }

private:
    std::optional<KeyCombo> last_;
};

// The modifiers held after a press or release of `qtKey` (a Qt key code): the event's own
// modifiers, corrected for the modifier key itself, since some platforms report the state from
// before the key changed it.
std::uint32_t modifiersAfterKey(int qtKey, bool isPress, std::uint32_t qtModifiers);

// One key press of the application. Returns true when it is swallowed. `composing` is true
// while an input method composes text in the sheet: Return then belongs to the input method,
// which commits the text, and nothing is created.
bool routeModifierMonitorKey(const MonitoredKeyEvent& event, const void* hostWindow, bool composing,
                             const ModifierKeyCallbacks& callbacks);

}  // namespace stackyard
