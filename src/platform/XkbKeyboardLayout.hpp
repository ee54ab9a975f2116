#pragma once
// The keyboard layout through xkbcommon: the X server's keymap and active group when there is
// a display, else the keymap xkbcommon builds from its defaults (XKB_DEFAULT_LAYOUT and the
// other XKB_DEFAULT_* variables, else "us").
#include <memory>
#include <string>

#include "platform/KeyboardLayout.hpp"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace stackyard {

class XkbKeyboardLayout : public KeyboardLayout {
public:
    ~XkbKeyboardLayout() override;

    // The layout in use now; nullptr when xkbcommon can build no keymap at all.
    static std::unique_ptr<XkbKeyboardLayout> current();
    // A layout by its XKB names ("de", "fr" with variant "", ...); nullptr when unknown.
    static std::unique_ptr<XkbKeyboardLayout> fromNames(const std::string& layout, const std::string& variant = {});

    std::string characters(std::uint32_t macKeyCode) const override;

private:
    XkbKeyboardLayout(xkb_context* context, xkb_keymap* keymap, unsigned layoutIndex);
    static std::unique_ptr<XkbKeyboardLayout> fromX11Display();

    xkb_context* context_;
    xkb_keymap* keymap_;
    xkb_state* state_;  // no modifiers, the chosen group only
};

}  // namespace stackyard
