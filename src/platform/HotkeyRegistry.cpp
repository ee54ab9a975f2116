/*
 * Translates stored Carbon modifiers into X masks and decides which key events fire a hot key.
 * Grabs are kept as a key code and a bare modifier mask, so comboState first reduces an event's
 * state to that form and the two are compared exactly. press marks the matching entry held and
 * release clears it; both must see the key's events, or a held entry stays silent.
 */
#include "platform/HotkeyRegistry.hpp"

#include <algorithm>

namespace stackyard {

namespace {
// The stored Carbon masks (theme/HotkeyText.hpp names them for display).
constexpr std::uint32_t carbonCommand = 0x100, carbonShift = 0x200, carbonOption = 0x800, carbonControl = 0x1000;
}  // namespace

// Command with Option, 0x900, gives 0x4 | 0x8 = 0xC with the default bits; Carbon bits outside the
// four masks are dropped.
std::uint16_t xModifierMask(std::uint32_t carbonModifiers, const XModifierBits& bits) {
    std::uint16_t mask = 0;
    if (carbonModifiers & carbonCommand) mask |= xControlMask;
    if (carbonModifiers & carbonShift) mask |= xShiftMask;
    if (carbonModifiers & carbonOption) mask |= bits.alt;
    if (carbonModifiers & carbonControl) mask |= bits.super;
    return mask;
}

void HotkeyRegistry::set(const HotkeyID& id, Grab grab) {
    // Removing first keeps one entry per id and drops its held state, so the new grab starts
    // unpressed.
    remove(id);
    entries_.push_back({.id = id, .grab = grab});
}

void HotkeyRegistry::remove(const HotkeyID& id) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.id == id; });
}

std::optional<HotkeyRegistry::Grab> HotkeyRegistry::grabOf(const HotkeyID& id) const {
    for (const Entry& entry : entries_)
        if (entry.id == id) return entry.grab;
    return std::nullopt;
}

std::vector<HotkeyID> HotkeyRegistry::ids() const {
    std::vector<HotkeyID> ids;
    for (const Entry& entry : entries_) ids.push_back(entry.id);
    return ids;
}

namespace {

// Only the keyboard modifiers count; pointer buttons and the layout group do not, nor do Lock
// and NumLock.
std::uint16_t comboState(std::uint16_t xState, const XModifierBits& bits) {
    // With NumLock at 0x10, a state of 0x1E (Control, Alt, Lock, NumLock) becomes 0x0C.
    constexpr std::uint16_t keyboardModifiers = 0xFF;
    return xState & keyboardModifiers & ~(xLockMask | bits.numLock);
}

}  // namespace

bool HotkeyRegistry::holds(std::uint32_t xKeyCode, std::uint16_t xState, const XModifierBits& bits) const {
    const Grab grab{.xKeyCode = xKeyCode, .xModifiers = comboState(xState, bits)};
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.grab == grab; });
}

bool HotkeyRegistry::holdsKey(std::uint32_t xKeyCode) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.grab.xKeyCode == xKeyCode; });
}

std::optional<HotkeyID> HotkeyRegistry::press(std::uint32_t xKeyCode, std::uint16_t xState, std::uint32_t time,
                                              const XModifierBits& bits) {
    const std::uint16_t state = comboState(xState, bits);
    for (Entry& entry : entries_) {
        if (entry.grab.xKeyCode != xKeyCode || entry.grab.xModifiers != state) continue;
        // After a release at 5000, a press at 5000 is a repeat and one at 5001 fires. A time of 0
        // proves no such pair, so it is not compared.
        const bool repeat = entry.held || (entry.releasedAt && *entry.releasedAt == time && time != 0);
        entry.held = true;
        entry.releasedAt.reset();
        if (repeat) return std::nullopt;
        return entry.id;
    }
    return std::nullopt;
}

void HotkeyRegistry::release(std::uint32_t xKeyCode, std::uint32_t time) {
    // Modifiers may be let go first: the key alone ends the press.
    for (Entry& entry : entries_) {
        // Entries that were not held keep their old release time, since this key going up ended no
        // press of theirs.
        if (entry.grab.xKeyCode != xKeyCode || !entry.held) continue;
        entry.held = false;
        entry.releasedAt = time;
    }
}

}  // namespace stackyard
