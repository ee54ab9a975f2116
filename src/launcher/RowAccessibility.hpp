#pragma once
// What a screen reader hears for each row of the launcher list. The rows are painted by one
// delegate, so their parts are not elements of their own: each row speaks its title as its
// name and its subtitle as its description, and the selected project row adds its opening
// controls (the open button with the keys that open it, and the menu of applications).
#include <string>

#include "core/Json.hpp"

namespace stackyard {

class LauncherRows;
class RelativeTimeFormatter;
struct OpeningControlsModel;

struct RowAccessibility {
    std::string name;
    std::string description;

    // Row `row` of `rows`; `controls` are its opening controls when it is the selected project.
    static RowAccessibility make(const LauncherRows& rows, std::size_t row, Timestamp now,
                                 const RelativeTimeFormatter& times, const OpeningControlsModel* controls);
    bool operator==(const RowAccessibility&) const = default;
};

}  // namespace stackyard
