#include "launcher/LauncherRows.hpp"

#include "launcher/ListRowTexts.hpp"
#include "launcher/ProjectRowFactsLookup.hpp"
#include "state/AppState.hpp"

namespace stackyard {

LauncherRows::LauncherRows() : items_(std::make_shared<const std::vector<ListItem>>()) {}

LauncherRows LauncherRows::take(AppState& state) { return make(state, state.sharedCachedItems()); }

LauncherRows LauncherRows::make(AppState& state, std::shared_ptr<const std::vector<ListItem>> shared) {
    LauncherRows rows;
    rows.items_ = std::move(shared);
    const auto& items = *rows.items_;
    std::vector<const ProjectFolder*> projects;
    for (const auto& item : items)
        if (const ProjectFolder* project = item.project()) projects.push_back(project);
    ProjectRowFactsLookup lookup(state, projects);
    rows.facts_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        Facts& facts = rows.facts_[i];
        const ListItem& item = items[i];
        if (const ProjectFolder* project = item.project()) {
            facts.project = lookup.facts(*project);
        } else if (const auto* suggestion = std::get_if<ListItem::PathFolder>(&item.value)) {
            const auto location = ListRowTexts::pathFolderLocation(state, suggestion->folder);
            if (location) facts.colorID = location->colorID;
            facts.subtitle = ListRowTexts::pathFolderSubtitle(location, suggestion->folder);
        } else if (const auto* add = std::get_if<ListItem::AddFolder>(&item.value)) {
            facts.title = ListRowTexts::addFolderTitle(add->path);
        }
    }
    rows.projects_.resize(items.size());
    return rows;
}

const ProjectRowModel& LauncherRows::project(std::size_t row) const {
    auto& model = projects_[row];
    if (!model) {
        const ProjectFolder* folder = item(row).project();
        model = folder ? ProjectRowModel::make(*folder, facts_[row].project) : ProjectRowModel{};
    }
    return *model;
}

std::optional<std::size_t> LauncherRows::find(const std::string& id) const {
    for (std::size_t i = 0; i < items_->size(); ++i)
        if ((*items_)[i].hasID(id)) return i;
    return std::nullopt;
}

bool LauncherRows::showsAlike(std::size_t row, const LauncherRows& rows, std::size_t other) const {
    return item(row) == rows.item(other) && facts_[row] == rows.facts_[other];
}

}  // namespace stackyard
