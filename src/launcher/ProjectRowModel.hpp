#pragma once
// What a project row of the launcher list shows, worked out from the state: its tint and
// catalogue icon, its title, the small facts of its subtitle, and its tooltips and spoken
// labels. The row widget only draws these.
#include <optional>
#include <string>
#include <vector>

#include "core/Json.hpp"
#include "core/ProjectFolder.hpp"

namespace stackyard {

class AppState;
class RelativeTimeFormatter;

struct ProjectRowModel {
    // One fact of the subtitle; the row draws a faint "·" before every piece but the first.
    struct Piece {
        enum class Kind { location, individualFolder, date, activity };
        Kind kind;
        std::string text;
        std::optional<std::string> colorID;  // the location's colour (location pieces)
        bool operator==(const Piece&) const = default;
    };

    std::string title;                   // the visible name
    std::optional<std::string> colorID;  // none: the palette's muted colour
    std::optional<std::string> iconID;   // the catalogue icon inside the folder chip
    bool isFavorite = false;             // its override sets an icon
    std::vector<Piece> subtitle;
    std::string chipTooltip;  // of the folder-chip button
    std::string chipAccessibilityLabel;
    std::string actionsAccessibilityLabel;

    static constexpr std::string_view actionsTooltip = "Actions and details";

    static ProjectRowModel make(AppState& state, const ProjectFolder& project, Timestamp now,
                                const RelativeTimeFormatter& times);
    // "opened …" after the last opening, else (outside the recent list) "updated …" after the
    // folder's modification; empty when there is nothing to say.
    static std::string activityText(AppState& state, const ProjectFolder& project, Timestamp now,
                                    const RelativeTimeFormatter& times);
    // A date as "yyyy-MM-dd" in the local time zone.
    static std::string dayText(Timestamp date);

    bool operator==(const ProjectRowModel&) const = default;
};

}  // namespace stackyard
