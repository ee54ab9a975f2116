#pragma once
// The bookkeeping every hot-key backend shares: which X key and modifiers each hot key holds,
// which hot key a key event is, and one action per press (a held key repeats its presses; only
// the first one counts until the key is released).
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/HotkeyBackend.hpp"

namespace stackyard {

// Where the server's modifier map puts Alt, Super and NumLock (Mod1, Mod4, Mod2 on most).
struct XModifierBits {
    std::uint16_t alt = 1u << 3;
    std::uint16_t super = 1u << 6;
    std::uint16_t numLock = 1u << 4;
    bool operator==(const XModifierBits&) const = default;
};

inline constexpr std::uint16_t xShiftMask = 1u << 0, xLockMask = 1u << 1, xControlMask = 1u << 2;

// The X modifier mask of a stored Carbon mask (Command 0x100, Shift 0x200, Option 0x800,
// Control 0x1000): Command → Control, Option → Alt, Control → Super.
std::uint16_t xModifierMask(std::uint32_t carbonModifiers, const XModifierBits& bits);

class HotkeyRegistry {
public:
    struct Grab {
        std::uint32_t xKeyCode = 0;
        std::uint16_t xModifiers = 0;
        bool operator==(const Grab&) const = default;
    };

    // Records what `id` holds now, replacing what it held before.
    void set(const HotkeyID& id, Grab grab);
    void remove(const HotkeyID& id);
    std::optional<Grab> grabOf(const HotkeyID& id) const;
    std::vector<HotkeyID> ids() const;

    // A key press as X reports it, at server time `time`; the hot key it fires, or none when
    // it is no hot key's or repeats a press: a press not yet released, or one at the very time
    // of the last release (without detectable repeat, X sends a held key as release and press
    // pairs with one time). Lock and NumLock do not change which key it is.
    std::optional<HotkeyID> press(std::uint32_t xKeyCode, std::uint16_t xState, std::uint32_t time,
                                  const XModifierBits& bits);
    void release(std::uint32_t xKeyCode, std::uint32_t time);
    // Whether a hot key holds this combination, or this key with any modifiers.
    bool holds(std::uint32_t xKeyCode, std::uint16_t xState, const XModifierBits& bits) const;
    bool holdsKey(std::uint32_t xKeyCode) const;

private:
    struct Entry {
        HotkeyID id;
        Grab grab;
        bool held = false;
        std::optional<std::uint32_t> releasedAt;
    };
    std::vector<Entry> entries_;
};

}  // namespace stackyard
