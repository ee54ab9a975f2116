#include "sheets/ModifierKeyRouting.hpp"

#include "platform/MacKeyCodes.hpp"

namespace stackyard {

namespace {

// Qt's key codes of the modifier keys (Qt::Key_Shift ... Qt::Key_Super_R).
constexpr int qtKeyShift = 0x01000020, qtKeyControl = 0x01000021, qtKeyMeta = 0x01000022, qtKeyAlt = 0x01000023,
              qtKeySuperL = 0x01000053, qtKeySuperR = 0x01000054;

std::uint32_t modifierBitOfKey(int qtKey) {
    switch (qtKey) {
        case qtKeyShift: return QtModifier::shift;
        case qtKeyControl: return QtModifier::control;
        case qtKeyAlt: return QtModifier::alt;
        case qtKeyMeta:
        case qtKeySuperL:
        case qtKeySuperR: return QtModifier::meta;
        default: return 0;
    }
}

}  // namespace

void HeldComboPublisher::publish(KeyCombo combo, const ModifierKeyCallbacks& callbacks) {
    if (last_ == combo) return;
    last_ = combo;
    if (callbacks.onModifiersChanged) callbacks.onModifiersChanged(combo);
}

std::uint32_t modifiersAfterKey(int qtKey, bool isPress, std::uint32_t qtModifiers) {
    const std::uint32_t bit = modifierBitOfKey(qtKey);
    if (!bit) return qtModifiers;
    return isPress ? (qtModifiers | bit) : (qtModifiers & ~bit);
}

bool routeModifierMonitorKey(const MonitoredKeyEvent& event, const void* hostWindow, bool composing,
                             const ModifierKeyCallbacks& callbacks) {
    if (event.isKeyUp || event.window != hostWindow) return false;
    if (event.macKeyCode == MacKeyCodes::returnKey || event.macKeyCode == MacKeyCodes::keypadEnter) {
        if (composing) return false;
        // A held-down Return creates once: its repeats reach neither the sheet nor the field.
        if (!event.isAutoRepeat && callbacks.onReturn) callbacks.onReturn(keyComboFromModifierFlags(event.qtModifiers));
        return true;
    }
    // With Ctrl held the menu keys keep their ordinary meaning (shortcuts, text editing).
    if (event.qtModifiers & QtModifier::control) return false;
    const auto key = sheetKeyForKeyCode(event.macKeyCode);
    if (!key || *key == SheetKey::enter || !callbacks.onMenuKey) return false;
    return callbacks.onMenuKey(*key, event.isAutoRepeat);
}

}  // namespace stackyard
