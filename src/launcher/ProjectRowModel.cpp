/*
 * Turns a folder and its facts into the strings of a row; of() is the one step that asks the
 * state. make() puts the subtitle in a fixed order of place, date and activity, and leaves an
 * activity's moment as a timestamp. shown() adds the relative wording on demand, so two models
 * stay equal while the words they show move on.
 */
#include "launcher/ProjectRowModel.hpp"

#include <ctime>

#include "core/DisplayText.hpp"
#include "launcher/ProjectRowFactsLookup.hpp"
#include "launcher/RelativeTimeFormatter.hpp"

namespace stackyard {

ProjectRowFacts ProjectRowFacts::of(AppState& state, const ProjectFolder& project) {
    // Makes a whole lookup, with its copy of the locations, for one project; a list of rows should
    // share a single lookup.
    return ProjectRowFactsLookup(state).facts(project);
}

bool ProjectRowFacts::operator==(const ProjectRowFacts& other) const {
    // The same pointer settles it at once; otherwise the contents are compared, and a missing look
    // equals only another missing one.
    const bool sameLook = look == other.look || (look && other.look && *look == *other.look);
    return sameLook && individualFolder == other.individualFolder && openedAt == other.openedAt &&
           updatedAt == other.updatedAt;
}

std::string ProjectRowModel::Piece::shown(Timestamp now, const RelativeTimeFormatter& times) const {
    return since ? text + " " + times.format(*since, now) : text;
}

std::string ProjectRowModel::dayText(Timestamp date) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

ProjectRowModel ProjectRowModel::make(const ProjectFolder& project, const ProjectRowFacts& facts) {
    ProjectRowModel row;
    // Stands in for facts without a look. It is static so that the reference below stays valid.
    static const ProjectRowLook plain;
    const ProjectRowLook& look = facts.look ? *facts.look : plain;
    row.title = displayText(project.visibleName());
    row.colorID = look.colorID;
    row.iconID = look.iconID;
    row.isFavorite = look.isFavorite;
    // The place is either the location or "Individual folder", never both, and the location's name
    // wins.
    if (look.locationName)
        row.subtitle.push_back(
            {.kind = Piece::Kind::location, .text = displayText(*look.locationName), .colorID = look.locationColorID});
    else if (facts.individualFolder)
        row.subtitle.push_back({.kind = Piece::Kind::individualFolder, .text = "Individual folder"});
    if (project.parsedDate) row.subtitle.push_back({.kind = Piece::Kind::date, .text = dayText(*project.parsedDate)});
    // At most one activity is shown, and an opening hides a change: a folder opened on Monday and
    // changed on Tuesday still reads "opened".
    if (facts.openedAt)
        row.subtitle.push_back({.kind = Piece::Kind::activity, .text = "opened", .since = facts.openedAt});
    else if (facts.updatedAt)
        row.subtitle.push_back({.kind = Piece::Kind::activity, .text = "updated", .since = facts.updatedAt});

    row.chipTooltip = row.isFavorite ? "Change icon & color" : "Choose an icon to add to Favorites";
    row.chipAccessibilityLabel = "Set icon and color for " + row.title;
    row.actionsAccessibilityLabel = "Actions and details for " + row.title;
    return row;
}

std::vector<std::string> ProjectRowModel::subtitleTexts(Timestamp now, const RelativeTimeFormatter& times) const {
    std::vector<std::string> texts;
    texts.reserve(subtitle.size());
    for (const auto& piece : subtitle) texts.push_back(piece.shown(now, times));
    return texts;
}

}  // namespace stackyard
