#include "launcher/ProjectRowModel.hpp"

#include <ctime>

#include "core/DisplayText.hpp"
#include "core/SearchRules.hpp"
#include "launcher/RelativeTimeFormatter.hpp"
#include "state/AppState.hpp"

namespace stackyard {

namespace {

// The project's location: by its id, else the location whose folder holds it.
std::optional<RootConfig> projectLocation(AppState& state, const ProjectFolder& project) {
    if (auto location = state.root(project.rootID)) return location;
    return state.rootForPath(project.absolutePath);
}

}  // namespace

std::string ProjectRowModel::dayText(Timestamp date) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::string ProjectRowModel::activityText(AppState& state, const ProjectFolder& project, Timestamp now,
                                          const RelativeTimeFormatter& times) {
    if (auto recent = state.recentEntry(project); recent && recent->lastOpenedAt)
        return "opened " + times.format(*recent->lastOpenedAt, now);
    const bool listing = !state.scope().isAll() || !state.browseStack().empty() || !searchWords(state.query()).empty();
    if (!listing || !project.modifiedDate) return {};
    return "updated " + times.format(*project.modifiedDate, now);
}

ProjectRowModel ProjectRowModel::make(AppState& state, const ProjectFolder& project, Timestamp now,
                                      const RelativeTimeFormatter& times) {
    ProjectRowModel row;
    row.title = displayText(project.visibleName());
    const auto override = state.projectOverride(project.absolutePath);
    const auto location = projectLocation(state, project);
    row.colorID = override && override->colorID ? override->colorID
                  : location                    ? std::optional<std::string>(location->colorID)
                                                : std::nullopt;
    row.iconID = override && override->icon ? override->icon : location ? location->defaultProjectIcon : std::nullopt;
    row.isFavorite = override && override->icon;

    const bool topLevelAll = state.scope().isAll() && state.browseStack().empty();
    if (topLevelAll && location) {
        row.subtitle.push_back({.kind = Piece::Kind::location,
                                .text = displayText(location->displayName()),
                                .colorID = location->colorID});
    } else if (topLevelAll && state.isIndividualFolder(project)) {
        row.subtitle.push_back({.kind = Piece::Kind::individualFolder, .text = "Individual folder"});
    }
    if (project.parsedDate) row.subtitle.push_back({.kind = Piece::Kind::date, .text = dayText(*project.parsedDate)});
    if (auto activity = activityText(state, project, now, times); !activity.empty())
        row.subtitle.push_back({.kind = Piece::Kind::activity, .text = std::move(activity)});

    row.chipTooltip = row.isFavorite ? "Change icon & color" : "Choose an icon to add to Favorites";
    row.chipAccessibilityLabel = "Set icon and color for " + row.title;
    row.actionsAccessibilityLabel = "Actions and details for " + row.title;
    return row;
}

}  // namespace stackyard
