#pragma once
// Hot keys for tests: records what is registered, refuses the combinations a test names (as
// when another program holds them) and presses a combination on request.
#include <set>
#include <utility>
#include <vector>

#include "platform/HotkeyBackend.hpp"

namespace stackyard {

class FakeHotkeyBackend : public HotkeyBackend {
public:
    struct Registration {
        HotkeyID id;
        std::uint32_t macKeyCode = 0;
        std::uint32_t carbonModifiers = 0;
        bool operator==(const Registration&) const = default;
    };

    std::vector<Registration> registrations;                    // what is held now, in order of registration
    std::set<std::pair<std::uint32_t, std::uint32_t>> refused;  // (key code, modifiers)
    int registerCalls = 0;

    std::int32_t registerHotKey(const HotkeyID& id, std::uint32_t macKeyCode, std::uint32_t carbonModifiers) override {
        ++registerCalls;
        unregisterHotKey(id);
        if (refused.count({macKeyCode, carbonModifiers})) return HotkeyStatus::badAccess;
        registrations.push_back({.id = id, .macKeyCode = macKeyCode, .carbonModifiers = carbonModifiers});
        return HotkeyStatus::ok;
    }

    void unregisterHotKey(const HotkeyID& id) override {
        std::erase_if(registrations, [&](const Registration& held) { return held.id == id; });
    }

    // A press of the combination; true when a registration held it.
    bool press(std::uint32_t macKeyCode, std::uint32_t carbonModifiers, std::uint32_t timestamp = 1) {
        for (const Registration& held : registrations) {
            if (held.macKeyCode != macKeyCode || held.carbonModifiers != carbonModifiers) continue;
            notifyPress(held.id, timestamp);
            return true;
        }
        return false;
    }
};

}  // namespace stackyard
