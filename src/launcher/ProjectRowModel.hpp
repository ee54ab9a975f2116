#pragma once
// What a project row of the launcher list shows: its tint and catalogue icon, its title, the
// small facts of its subtitle, and its tooltips and spoken labels. The facts that come from the
// state (the row's location, its override, its last opening) are looked up once per rebuild of
// the list (ProjectRowFacts); the row is then formed from them and its folder alone, and its
// relative times are written against the clock only when it is painted or read.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.hpp"
#include "core/ProjectFolder.hpp"

namespace stackyard {

class AppState;
class RelativeTimeFormatter;

// How a project row looks apart from its own folder and times: rows of one location without
// overrides look alike and share one look.
struct ProjectRowLook {
    std::optional<std::string> colorID;  // the override's colour, else the location's
    std::optional<std::string> iconID;   // the override's icon, else the location's default
    bool isFavorite = false;             // its override sets an icon
    // At the top level of All the row names its location.
    std::optional<std::string> locationName;
    std::optional<std::string> locationColorID;
    bool operator==(const ProjectRowLook&) const = default;
};

struct ProjectRowFacts {
    std::shared_ptr<const ProjectRowLook> look;
    bool individualFolder = false;       // at the top level of All: a folder kept on its own
    std::optional<Timestamp> openedAt;   // its last opening
    std::optional<Timestamp> updatedAt;  // a never-opened row outside the recent list: its change

    // The facts of one project, asked of the state as the list stands now.
    static ProjectRowFacts of(AppState& state, const ProjectFolder& project);
    // Equal when they show the same, shared look or not.
    bool operator==(const ProjectRowFacts& other) const;
};

struct ProjectRowModel {
    // One fact of the subtitle; the row draws a faint "·" before every piece but the first.
    struct Piece {
        enum class Kind { location, individualFolder, date, activity };
        Kind kind;
        std::string text;                    // an activity's verb ("opened") when `since` is set
        std::optional<std::string> colorID;  // the location's colour (location pieces)
        std::optional<Timestamp> since;      // an activity's moment, written relative to now

        // The piece as read at `now`: "opened 5 minutes ago".
        std::string shown(Timestamp now, const RelativeTimeFormatter& times) const;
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

    static ProjectRowModel make(const ProjectFolder& project, const ProjectRowFacts& facts);
    static ProjectRowModel make(AppState& state, const ProjectFolder& project) {
        return make(project, ProjectRowFacts::of(state, project));
    }
    // The subtitle's pieces as read at `now`.
    std::vector<std::string> subtitleTexts(Timestamp now, const RelativeTimeFormatter& times) const;
    // A date as "yyyy-MM-dd" in the local time zone.
    static std::string dayText(Timestamp date);

    bool operator==(const ProjectRowModel&) const = default;
};

}  // namespace stackyard
