#pragma once
// System-wide hot keys. A backend grabs key combinations for the whole desktop and reports
// their presses; each registration is known by a `HotkeyID`, so several owners share one
// backend and each takes only its own presses. Keys are given as stored: a macOS virtual key
// code (MacKeyCodes.hpp) and a Carbon modifier mask.
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

namespace stackyard {

// An owner's name for its hot key: a four-character signature and a number.
struct HotkeyID {
    std::uint32_t signature = 0;
    std::uint32_t id = 0;
    bool operator==(const HotkeyID&) const = default;
};

constexpr std::uint32_t fourCharCode(std::string_view code) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && i < code.size(); ++i) value = (value << 8) | static_cast<unsigned char>(code[i]);
    return value;
}

// The outcome of a registration: 0, the windowing system's own error code (positive), or one
// of these.
namespace HotkeyStatus {
inline constexpr std::int32_t ok = 0;
inline constexpr std::int32_t noConnection = -1;  // no X11 display, and no portal either
inline constexpr std::int32_t unknownKey = -2;    // the key code has no key on this system
inline constexpr std::int32_t notOffered = -3;    // the desktop refused or offers no shortcuts
inline constexpr std::int32_t badAccess = 10;     // X11: another client holds the combination
}  // namespace HotkeyStatus

class HotkeyBackend {
public:
    // `timestamp`: the windowing system's time of the press (0 when it has none), which the
    // window that answers it needs to be allowed to take the focus.
    using PressHandler = std::function<void(const HotkeyID&, std::uint32_t timestamp)>;

    virtual ~HotkeyBackend() = default;

    // Grabs the combination for `id`, replacing what `id` held before; the status of the
    // attempt. A refused combination leaves `id` holding nothing.
    virtual std::int32_t registerHotKey(const HotkeyID& id, std::uint32_t macKeyCode,
                                        std::uint32_t carbonModifiers) = 0;
    virtual void unregisterHotKey(const HotkeyID& id) = 0;

    // Every press of a registered combination goes to every handler, once per press however
    // long it is held; each owner takes only its own ids. The token removes the handler.
    int addPressHandler(PressHandler handler) {
        handlers_[++lastToken_] = std::move(handler);
        return lastToken_;
    }
    void removePressHandler(int token) { handlers_.erase(token); }

    // Asked by a press handler while it runs: the keys typed from this press on wait, in order,
    // until a window of the app takes the focus, and then go to that window, so that nothing
    // typed right after the hot key reaches the program that had the focus. A backend that
    // cannot hold them lets them go their usual way.
    virtual void holdKeysUntilFocused() {}

protected:
    void notifyPress(const HotkeyID& id, std::uint32_t timestamp) {
        // A handler may remove itself or another while it runs.
        const auto handlers = handlers_;
        for (const auto& [token, handler] : handlers)
            if (handlers_.count(token)) handler(id, timestamp);
    }

private:
    std::map<int, PressHandler> handlers_;
    int lastToken_ = 0;
};

}  // namespace stackyard
