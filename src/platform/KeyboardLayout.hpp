#pragma once
// The keyboard layout in use, asked what a key types. Stands in for the platform's text input
// sources when the app names a stored hot key ("Alt+K" on a US layout, "Alt+Q" on AZERTY).
#include <cstdint>
#include <string>

namespace stackyard {

class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;

    // The text the key with this macOS virtual key code types with no modifier held, as
    // UTF-8; empty when it types nothing printable (a dead key, a function key, an unknown
    // code) or no layout is known.
    virtual std::string characters(std::uint32_t macKeyCode) const = 0;
};

}  // namespace stackyard
