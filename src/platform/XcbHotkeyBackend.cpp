#include "platform/XcbHotkeyBackend.hpp"

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/MacKeyCodes.hpp"

namespace stackyard {

namespace {

// Key symbols of the modifier keys (X11/keysymdef.h).
constexpr xcb_keysym_t altL = 0xffe9, altR = 0xffea, metaL = 0xffe7, metaR = 0xffe8, superL = 0xffeb, superR = 0xffec,
                       numLock = 0xff7f;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

std::pair<std::uint32_t, std::uint32_t> key(const HotkeyID& id) { return {id.signature, id.id}; }

using ModifierField = std::uint16_t XModifierBits::*;

// The modifier whose bit a key with this symbol gives, among those the grabs need.
ModifierField modifierOf(xcb_keysym_t symbol) {
    if (symbol == altL || symbol == altR || symbol == metaL || symbol == metaR) return &XModifierBits::alt;
    if (symbol == superL || symbol == superR) return &XModifierBits::super;
    if (symbol == numLock) return &XModifierBits::numLock;
    return nullptr;
}

// The symbols of a key code in a keyboard mapping of `count` codes from `first` on.
std::vector<xcb_keysym_t> symbolsOf(const xcb_get_keyboard_mapping_reply_t& keyboard, xcb_keycode_t first, int count,
                                    xcb_keycode_t code) {
    std::vector<xcb_keysym_t> found;
    if (code < first || code - first >= count) return found;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(&keyboard);
    const int perCode = keyboard.keysyms_per_keycode;
    for (int i = 0; i < perCode; ++i) found.push_back(symbols[(code - first) * perCode + i]);
    return found;
}

}  // namespace

XcbHotkeyBackend::XcbHotkeyBackend(xcb_connection_t* connection) {
    if (!connection || xcb_connection_has_error(connection)) return;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (!screens.rem) return;
    connection_ = connection;
    root_ = screens.data->root;
    readModifierMap();
}

XcbHotkeyBackend::~XcbHotkeyBackend() {
    for (const HotkeyID& id : registry_.ids()) unregisterHotKey(id);
}

void XcbHotkeyBackend::readModifierMap() {
    bits_ = XModifierBits{};
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const xcb_keycode_t first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    Reply<xcb_get_keyboard_mapping_reply_t> keyboard(
        xcb_get_keyboard_mapping_reply(connection_, xcb_get_keyboard_mapping(connection_, first, count), nullptr),
        &std::free);
    Reply<xcb_get_modifier_mapping_reply_t> modifiers(
        xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr), &std::free);
    if (!keyboard || !modifiers) return;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers.get());
    const int perModifier = modifiers->keycodes_per_modifier;
    // Mod1 to Mod5 are rows 3 to 7 of the map; the first row holding a key's symbol wins.
    XModifierBits found{.alt = 0, .super = 0, .numLock = 0};
    for (int row = 3; row < 8; ++row) {
        const auto bit = static_cast<std::uint16_t>(1u << row);
        for (int i = 0; i < perModifier; ++i) {
            for (const xcb_keysym_t symbol : symbolsOf(*keyboard, first, count, codes[row * perModifier + i])) {
                const ModifierField field = modifierOf(symbol);
                if (field != nullptr && found.*field == 0) found.*field = bit;
            }
        }
    }
    // A modifier no row holds keeps its usual bit.
    for (const ModifierField field : {&XModifierBits::alt, &XModifierBits::super, &XModifierBits::numLock})
        if (found.*field != 0) bits_.*field = found.*field;
}

std::int32_t XcbHotkeyBackend::grab(const HotkeyRegistry::Grab& grab) {
    const std::uint16_t variants[] = {0, xLockMask, bits_.numLock,
                                      static_cast<std::uint16_t>(xLockMask | bits_.numLock)};
    std::vector<xcb_void_cookie_t> cookies;
    for (const std::uint16_t variant : variants)
        // The keyboard stops at the press until it is handled (thaw or holdKeysUntilFocused).
        cookies.push_back(xcb_grab_key_checked(connection_, 0, root_, grab.xModifiers | variant,
                                               static_cast<xcb_keycode_t>(grab.xKeyCode), XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_SYNC));
    std::int32_t status = HotkeyStatus::ok;
    for (const xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            if (status == HotkeyStatus::ok) status = error->error_code;
            std::free(error);
        }
    }
    // Half a grab is no grab: whatever was taken is given back.
    if (status != HotkeyStatus::ok) ungrab(grab);
    return status;
}

void XcbHotkeyBackend::ungrab(const HotkeyRegistry::Grab& grab) {
    const std::uint16_t variants[] = {0, xLockMask, bits_.numLock,
                                      static_cast<std::uint16_t>(xLockMask | bits_.numLock)};
    for (const std::uint16_t variant : variants)
        xcb_ungrab_key(connection_, static_cast<xcb_keycode_t>(grab.xKeyCode), root_, grab.xModifiers | variant);
    xcb_flush(connection_);
}

std::int32_t XcbHotkeyBackend::registerHotKey(const HotkeyID& id, std::uint32_t macKeyCode,
                                              std::uint32_t carbonModifiers) {
    unregisterHotKey(id);
    if (!connection_) return HotkeyStatus::noConnection;
    const auto xKey = MacKeyCodes::xKeyCode(macKeyCode);
    if (!xKey) return HotkeyStatus::unknownKey;
    const HotkeyRegistry::Grab wanted{.xKeyCode = *xKey, .xModifiers = xModifierMask(carbonModifiers, bits_)};
    wanted_[key(id)] = {.macKeyCode = macKeyCode, .carbonModifiers = carbonModifiers};
    const std::int32_t status = grab(wanted);
    if (status == HotkeyStatus::ok) registry_.set(id, wanted);
    return status;
}

void XcbHotkeyBackend::unregisterHotKey(const HotkeyID& id) {
    wanted_.erase(key(id));
    const auto held = registry_.grabOf(id);
    if (!held) return;
    registry_.remove(id);
    // Another hot key may hold the same combination (it never does today); it keeps the grab.
    for (const HotkeyID& other : registry_.ids())
        if (registry_.grabOf(other) == held) return;
    ungrab(*held);
}

void XcbHotkeyBackend::regrabAll() {
    for (const HotkeyID& id : registry_.ids()) {
        if (const auto held = registry_.grabOf(id)) ungrab(*held);
        registry_.remove(id);
    }
    readModifierMap();
    for (const auto& [ids, wanted] : wanted_) {
        const auto xKey = MacKeyCodes::xKeyCode(wanted.macKeyCode);
        if (!xKey) continue;
        const HotkeyRegistry::Grab renewed{.xKeyCode = *xKey,
                                           .xModifiers = xModifierMask(wanted.carbonModifiers, bits_)};
        if (grab(renewed) == HotkeyStatus::ok) registry_.set({.signature = ids.first, .id = ids.second}, renewed);
    }
}

bool XcbHotkeyBackend::readdressToFocus(xcb_key_press_event_t* key) {
    auto* reply = xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
    const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
    std::free(reply);
    constexpr xcb_window_t pointerRoot = 1;
    if (focus == XCB_NONE || focus == pointerRoot || focus == root_) return true;
    key->event = focus;
    key->child = XCB_NONE;
    return false;
}

void XcbHotkeyBackend::thaw() {
    xcb_allow_events(connection_, XCB_ALLOW_ASYNC_KEYBOARD, XCB_CURRENT_TIME);
    xcb_flush(connection_);
}

void XcbHotkeyBackend::holdKeysUntilFocused() {
    if (connection_) holdAsked_ = true;
}

void XcbHotkeyBackend::pressed(const xcb_key_press_event_t& press) {
    holdAsked_ = false;
    if (const auto id = registry_.press(press.detail, press.state, press.time, bits_)) notifyPress(*id, press.time);
    if (holdAsked_ && hold_ != Hold::holding) {
        // The press's own grab ends with its key; this one lasts until a window takes the focus.
        // Were it refused, the thaw below still lets the keyboard go on.
        xcb_discard_reply(connection_, xcb_grab_keyboard(connection_, 0, root_, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                                         XCB_GRAB_MODE_ASYNC)
                                           .sequence);
        hold_ = Hold::holding;
        held_.clear();
        holdBegan(++holds_);
    }
    holdAsked_ = false;
    thaw();
}

void XcbHotkeyBackend::send(xcb_key_press_event_t key, xcb_window_t window) {
    key.event = window;
    key.child = XCB_NONE;
    key.same_screen = 1;
    // An empty mask sends it to the client that made the window.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&key));
}

void XcbHotkeyBackend::handOver(xcb_window_t window, bool ours) {
    for (const auto& key : held_) send(key, window);
    if (ours) {
        inFlight_ += held_.size();
        handedTo_ = window;
    }
    held_.clear();
    xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    hold_ = inFlight_ > 0 ? Hold::handing : Hold::none;
}

void XcbHotkeyBackend::endHold(std::uint64_t hold) {
    if (hold_ != Hold::holding || hold != holds_) return;
    auto* reply = xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
    const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
    std::free(reply);
    constexpr xcb_window_t pointerRoot = 1;
    if (focus == XCB_NONE || focus == pointerRoot || focus == root_) held_.clear();
    handOver(focus, false);
}

bool XcbHotkeyBackend::takeKey(xcb_key_press_event_t* key, bool synthetic) {
    if (synthetic && inFlight_ > 0 && key->event == handedTo_) {
        // One of the held keys back: on to the toolkit.
        if (--inFlight_ == 0 && hold_ == Hold::handing) hold_ = Hold::none;
        return false;
    }
    if (hold_ == Hold::holding) {
        held_.push_back(*key);
        return true;
    }
    if (hold_ == Hold::handing) {
        // Typed after the held keys: it goes the same way, behind them.
        send(*key, handedTo_);
        ++inFlight_;
        xcb_flush(connection_);
        return true;
    }
    return false;
}

bool XcbHotkeyBackend::keyPressed(xcb_key_press_event_t* press, bool synthetic) {
    if (press->event == root_ && !synthetic && registry_.holds(press->detail, press->state, bits_)) {
        pressed(*press);
        return true;  // presses reach the root window only through our grabs
    }
    if (takeKey(press, synthetic)) return true;
    if (press->event != root_) return false;
    thaw();
    return readdressToFocus(press);
}

bool XcbHotkeyBackend::keyReleased(xcb_key_release_event_t* release, bool synthetic) {
    if (!synthetic && registry_.holdsKey(release->detail)) {
        // A hot key's press ends with its release, wherever that goes: a hold ends the press's
        // own grab, and the release then reaches the window given the focus.
        registry_.release(release->detail, release->time);
        if (release->event == root_) return true;
    }
    if (takeKey(release, synthetic)) return true;
    if (release->event != root_) return false;
    // The release ends the press of a let-go grab too: it goes where that press went.
    return readdressToFocus(release);
}

void XcbHotkeyBackend::focusIn(const xcb_focus_in_event_t& focus) {
    // A window of this connection took the focus: the held keys are its.
    if (hold_ == Hold::holding && focus.event != root_ && focus.detail != XCB_NOTIFY_DETAIL_POINTER &&
        focus.detail != XCB_NOTIFY_DETAIL_POINTER_ROOT && focus.detail != XCB_NOTIFY_DETAIL_NONE)
        handOver(focus.event, true);
}

bool XcbHotkeyBackend::handleEvent(xcb_generic_event_t* event) {
    if (!connection_ || !event) return false;
    const bool synthetic = (event->response_type & 0x80) != 0;
    switch (event->response_type & ~0x80) {
        case XCB_KEY_PRESS: return keyPressed(reinterpret_cast<xcb_key_press_event_t*>(event), synthetic);
        case XCB_KEY_RELEASE: return keyReleased(reinterpret_cast<xcb_key_release_event_t*>(event), synthetic);
        case XCB_FOCUS_IN: focusIn(*reinterpret_cast<const xcb_focus_in_event_t*>(event)); return false;
        case XCB_MAPPING_NOTIFY: {
            const auto* mapping = reinterpret_cast<const xcb_mapping_notify_event_t*>(event);
            if (mapping->request == XCB_MAPPING_MODIFIER || mapping->request == XCB_MAPPING_KEYBOARD) regrabAll();
            return false;  // the toolkit reads the new map too
        }
        default: return false;
    }
}

}  // namespace stackyard
