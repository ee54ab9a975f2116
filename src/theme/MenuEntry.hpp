#pragma once
// One entry of a designed menu: the launcher's context menus and the sheets' menu-like cards
// are lists of these, drawn by MenuRowView on a DesignedMenuCardBackground.
#include <functional>
#include <optional>
#include <string>

#include "core/ConnectiveApp.hpp"

namespace stackyard {

struct MenuEntry {
    enum class Kind { action, openWithFlyout, separator };

    std::string id;
    Kind kind = Kind::action;
    std::optional<ConnectiveApp> badge;  // an application whose icon leads the row
    std::optional<std::string> symbol;   // a symbol that leads the row when there is no badge
    std::string title;
    std::optional<std::string> chip;  // a key hint at the row's end
    std::optional<std::string> trailingDotColorID;
    bool chevron = false;
    bool destructive = false;
    bool prominent = false;
    std::function<void()> run;  // empty for none
};

}  // namespace stackyard
