/*
 * Turns a Mac key code into the text that key types with no modifier held. current() tries the X
 * server first and falls back to a keymap built from names. Both paths end in the private
 * constructor, which takes over the context and the keymap and builds the one state that
 * characters() later queries. The layout is a snapshot: a group switched afterwards shows only in
 * a newly made object.
 */
#include "platform/XkbKeyboardLayout.hpp"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <vector>

#include "platform/MacKeyCodes.hpp"

namespace stackyard {

// Takes over the caller's references to both pointers. The group goes in as the locked layout, the
// last argument, with every modifier mask at 0.
XkbKeyboardLayout::XkbKeyboardLayout(xkb_context* context, xkb_keymap* keymap, unsigned layoutIndex)
    : context_(context), keymap_(keymap), state_(xkb_state_new(keymap)) {
    if (state_) xkb_state_update_mask(state_, 0, 0, 0, 0, 0, layoutIndex);
}

XkbKeyboardLayout::~XkbKeyboardLayout() {
    // The state can be null when xkb_state_new failed; characters() then answers with an empty
    // string.
    if (state_) xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

std::unique_ptr<XkbKeyboardLayout> XkbKeyboardLayout::current() {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset.
    if (display && *display) {
        if (auto layout = fromX11Display()) return layout;
    }
    return fromNames({}, {});
}

std::unique_ptr<XkbKeyboardLayout> XkbKeyboardLayout::fromNames(const std::string& layout, const std::string& variant) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context) return nullptr;
    xkb_context_set_log_level(context, XKB_LOG_LEVEL_CRITICAL);
    // Empty names fall back to the XKB_DEFAULT_* variables and then to xkbcommon's defaults.
    const xkb_rule_names names{.rules = nullptr,
                               .model = nullptr,
                               .layout = layout.empty() ? nullptr : layout.c_str(),
                               .variant = variant.empty() ? nullptr : variant.c_str(),
                               .options = nullptr};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) {
        xkb_context_unref(context);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it. Index 0 picks the first
    // layout of the keymap.
    return std::unique_ptr<XkbKeyboardLayout>(new XkbKeyboardLayout(context, keymap, 0));
}

std::unique_ptr<XkbKeyboardLayout> XkbKeyboardLayout::fromX11Display() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect reports failure through a connection in error state, which still has to be
    // disconnected to free it.
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection) xcb_disconnect(connection);
        return nullptr;
    }
    std::unique_ptr<XkbKeyboardLayout> result;
    // libxkbcommon-x11 needs the extension set up on this connection before its other calls.
    if (xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
        // The id is -1 on failure; context and keymap then stay null and the result is empty.
        const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
        xkb_context* context = device >= 0 ? xkb_context_new(XKB_CONTEXT_NO_FLAGS) : nullptr;
        xkb_keymap* keymap =
            context ? xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS)
                    : nullptr;
        if (keymap) {
            // Only the active group is taken from the server; the modifiers held right now
            // (say, while a hot key is being recorded) must not change the key's name.
            xkb_state* serverState = xkb_x11_state_new_from_device(keymap, connection, device);
            // With the layouts "us,de" and the second one active this gives 1.
            const unsigned group =
                serverState ? xkb_state_serialize_layout(serverState, XKB_STATE_LAYOUT_EFFECTIVE) : 0;
            if (serverState) xkb_state_unref(serverState);
            result.reset(new XkbKeyboardLayout(context, keymap, group));
        } else if (context) {
            xkb_context_unref(context);
        }
    }
    // The keymap is a client-side copy, so it outlives the connection.
    xcb_disconnect(connection);
    return result;
}

std::string XkbKeyboardLayout::characters(std::uint32_t macKeyCode) const {
    const auto keyCode = MacKeyCodes::xKeyCode(macKeyCode);
    if (!keyCode || !state_) return {};
    const int length = xkb_state_key_get_utf8(state_, *keyCode, nullptr, 0);
    if (length <= 0) return {};
    // The length leaves out the terminating zero that the second call writes: "ä" has length 2 and
    // needs 3 bytes.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    xkb_state_key_get_utf8(state_, *keyCode, buffer.data(), buffer.size());
    std::string text(buffer.data(), static_cast<std::size_t>(length));
    // Return, Tab, Escape and Backspace type control characters; they have no printable name.
    for (unsigned char c : text) {
        // Read as signed, UTF-8 bytes such as 0xC3 would be negative and "ä" would be dropped
        // here.
        if (c < 0x20 || c == 0x7F) return {};
    }
    return text;
}

}  // namespace stackyard
