#pragma once
// What a screen reader hears for each row of the launcher list. The rows are painted by one
// delegate, so their parts are not elements of their own: each row speaks its title as its
// name and its subtitle as its description, and the selected project row adds its opening
// controls (the open button with the keys that open it, and the menu of applications).
#include <string>

#include "core/Json.hpp"

namespace stackyard {

class AppState;
class RelativeTimeFormatter;
struct ListItem;

struct RowAccessibility {
    std::string name;
    std::string description;

    static RowAccessibility make(AppState& state, const ListItem& item, Timestamp now,
                                 const RelativeTimeFormatter& times);
    bool operator==(const RowAccessibility&) const = default;
};

}  // namespace stackyard
