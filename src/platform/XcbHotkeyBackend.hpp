#pragma once
// Hot keys on X11: each combination is grabbed on the root window, with `owner_events` false
// so that a press goes to the grab even while one of our own windows has the focus, once for
// every state of Lock and NumLock. Alt and Super are read from the server's modifier map and
// grabbed anew when the map changes. Each grab is checked at once, so a combination another
// client holds is refused there and then. The events arrive on the caller's connection: it
// hands each one to `handleEvent` (the app does so from its one native event filter).
//
// A grab stops the keyboard at its press (synchronous mode) until the press is handled, so no
// key typed right after it slips past to the window that had the focus. A press handler may
// then hold the keyboard on: the keys typed meanwhile are kept, in order, until a window of
// this connection takes the focus, and are then sent to that window, ahead of anything typed
// later.
#include <xcb/xcb.h>

#include <cstdint>
#include <map>
#include <vector>

#include "platform/HotkeyBackend.hpp"
#include "platform/HotkeyRegistry.hpp"

namespace stackyard {

class XcbHotkeyBackend : public HotkeyBackend {
public:
    // `connection` may be null (no X11 display): every registration then reports
    // `HotkeyStatus::noConnection`. The connection must outlive the backend.
    explicit XcbHotkeyBackend(xcb_connection_t* connection);
    ~XcbHotkeyBackend() override;
    XcbHotkeyBackend(const XcbHotkeyBackend&) = delete;
    XcbHotkeyBackend& operator=(const XcbHotkeyBackend&) = delete;

    std::int32_t registerHotKey(const HotkeyID& id, std::uint32_t macKeyCode, std::uint32_t carbonModifiers) override;
    void unregisterHotKey(const HotkeyID& id) override;

    // True when the event was a press or release of a grabbed combination (it is then used up).
    // A change of the keyboard mapping is noticed here too, and the grabs renewed. A key that
    // reached the root window through a grab let go while it was on its way (the key no hot key
    // holds any more) was typed into the window that has the focus now: the event is readdressed
    // to that window, for the toolkit to deliver, and false returned.
    bool handleEvent(xcb_generic_event_t* event);

    void holdKeysUntilFocused() override;
    // How long held keys wait for a window of ours to take the focus; then they go to whichever
    // window has it.
    static constexpr int holdLimitMs = 1000;
    // Ends the hold begun as number `hold` (holdBegan), if it still waits: its keys go to the
    // window that has the focus now.
    void endHold(std::uint64_t hold);
    bool holdsKeys() const { return hold_ == Hold::holding; }

    const XModifierBits& modifierBits() const { return bits_; }

protected:
    // A hold began: the owner calls endHold(hold) once holdLimitMs have passed.
    virtual void holdBegan(std::uint64_t hold) { (void)hold; }

private:
    struct Wanted {
        std::uint32_t macKeyCode = 0;
        std::uint32_t carbonModifiers = 0;
    };
    std::int32_t grab(const HotkeyRegistry::Grab& grab);
    void ungrab(const HotkeyRegistry::Grab& grab);
    void readModifierMap();
    void regrabAll();
    bool readdressToFocus(xcb_key_press_event_t* key);
    bool keyPressed(xcb_key_press_event_t* press, bool synthetic);
    bool keyReleased(xcb_key_release_event_t* release, bool synthetic);
    void focusIn(const xcb_focus_in_event_t& focus);
    // A key event while keys are held or handed over; whether it was taken.
    bool takeKey(xcb_key_press_event_t* key, bool synthetic);
    void pressed(const xcb_key_press_event_t& press);
    // Lets the keyboard go on after a grab stopped it.
    void thaw();
    // Sends the held keys to `window` and lets the keyboard go; `ours`: the window is of this
    // connection, and the keys sent come back through handleEvent, in order.
    void handOver(xcb_window_t window, bool ours);
    void send(xcb_key_press_event_t key, xcb_window_t window);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    XModifierBits bits_;
    HotkeyRegistry registry_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, Wanted> wanted_;  // by (signature, id)

    // Holding: the keyboard is grabbed and keys are kept. Handing: the kept keys were sent to
    // `handedTo_`, and every key that comes before the last of them is back is sent after them.
    enum class Hold { none, holding, handing };
    Hold hold_ = Hold::none;
    bool holdAsked_ = false;  // by a handler of the press being handled
    std::uint64_t holds_ = 0;
    std::vector<xcb_key_press_event_t> held_;
    xcb_window_t handedTo_ = XCB_NONE;
    std::size_t inFlight_ = 0;
};

}  // namespace stackyard
