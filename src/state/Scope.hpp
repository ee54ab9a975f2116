#pragma once
// Where the launcher searches, and which of its three columns has the keyboard.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "state/ValueHash.hpp"

namespace stackyard {

// All projects, or the projects of one location.
struct Scope {
    std::optional<std::string> rootID;  // nothing: all

    static Scope all() { return {}; }
    static Scope root(std::string id) { return {std::move(id)}; }
    bool isAll() const { return !rootID; }

    bool operator==(const Scope&) const = default;
};

enum class FocusPanel { roots, projects, open };

inline constexpr std::array<FocusPanel, 3> allFocusPanels{FocusPanel::roots, FocusPanel::projects, FocusPanel::open};

// "roots", "projects", "open".
std::string_view focusPanelText(FocusPanel panel);

}  // namespace stackyard

template <>
struct std::hash<stackyard::Scope> {
    std::size_t operator()(const stackyard::Scope& s) const {
        return stackyard::ValueHasher().add(s.isAll() ? 1 : 0).add(s.rootID).value();
    }
};

template <>
struct std::hash<stackyard::FocusPanel> {
    std::size_t operator()(stackyard::FocusPanel p) const {
        return stackyard::ValueHasher().add(stackyard::focusPanelText(p)).value();
    }
};
