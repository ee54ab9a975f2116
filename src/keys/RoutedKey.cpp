/*
 * Corrects an event's modifier set for the key that caused the event: the key is mapped to its own
 * bit, which is then set on a press and cleared on a release.
 */
#include "keys/RoutedKey.hpp"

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

std::uint32_t modifiersAfterKey(int qtKey, bool isPress, std::uint32_t qtModifiers) {
    const std::uint32_t bit = modifierBitOfKey(qtKey);
    if (!bit) return qtModifiers;
    // Releasing Shift while Ctrl stays down turns Shift plus Ctrl into Ctrl alone; the other bits
    // pass through.
    return isPress ? (qtModifiers | bit) : (qtModifiers & ~bit);
}

}  // namespace stackyard
