/*
 * Pairs one fixed list of items with what each row shows, kept by row index beside the items.
 * Making the rows fills the texts of rows that are not projects and those project facts that need
 * not wait; the const accessors fill the remaining facts and models in place on first use. Those
 * reads therefore write to the object's caches, so one object must not be read from two threads at
 * once.
 */
#include "launcher/LauncherRows.hpp"

#include <algorithm>

#include "launcher/KeptRowFacts.hpp"
#include "launcher/ListRowTexts.hpp"
#include "launcher/ProjectRowFactsLookup.hpp"
#include "state/AppState.hpp"

namespace stackyard {

LauncherRows::LauncherRows() : items_(std::make_shared<const std::vector<ListItem>>()) {}
// Moving leaves the source's items_ null, so a moved-from object needs a new value before its rows
// are read.
LauncherRows::LauncherRows(LauncherRows&&) noexcept = default;
LauncherRows& LauncherRows::operator=(LauncherRows&&) noexcept = default;
LauncherRows::~LauncherRows() = default;

LauncherRows LauncherRows::take(AppState& state, KeptRowFacts* kept) {
    return make(state, state.sharedCachedItems(), kept);
}

LauncherRows LauncherRows::make(AppState& state, std::shared_ptr<const std::vector<ListItem>> shared,
                                KeptRowFacts* kept) {
    LauncherRows rows;
    rows.items_ = std::move(shared);
    const auto& items = *rows.items_;
    rows.lookup_ = std::make_unique<ProjectRowFactsLookup>(state, kept);
    rows.facts_.resize(items.size());
    if (kept && kept->knownProjects()) {
        rows.known_ = kept->knownProjects();
        // Rows that match no known project keep this mark; without known projects the vector stays
        // empty, which knownIndex() also answers with nullopt.
        rows.knownIndex_.assign(items.size(), notKnown);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ListItem& item = items[i];
        if (const ProjectFolder* project = item.project()) {
            if (!rows.lookup_->answersLater(*project))
                rows.facts_[i] = std::make_unique<const ProjectRowFacts>(rows.lookup_->facts(*project));
            if (rows.known_)
                if (const auto index = kept->indexOf(*project))
                    rows.knownIndex_[i] = static_cast<std::uint32_t>(*index);
        } else if (const auto* suggestion = std::get_if<ListItem::PathFolder>(&item.value)) {
            Texts texts;
            const auto location = ListRowTexts::pathFolderLocation(state, suggestion->folder);
            if (location) texts.colorID = location->colorID;
            texts.subtitle = ListRowTexts::pathFolderSubtitle(location, suggestion->folder);
            texts.tooltip = ListRowTexts::pathFolderTooltip(suggestion->folder);
            // Each row adds at most one entry and i only rises, so texts_ comes out sorted for the
            // binary search in texts().
            rows.texts_.emplace_back(i, std::move(texts));
        } else if (const auto* add = std::get_if<ListItem::AddFolder>(&item.value)) {
            rows.texts_.emplace_back(i, Texts{.title = ListRowTexts::addFolderTitle(add->path)});
        } else if (const auto* header = std::get_if<ListItem::Header>(&item.value)) {
            auto title = ListRowTexts::headerTitle(header->primary);
            rows.texts_.emplace_back(i, Texts{.title = std::move(title.text), .tooltip = std::move(title.tooltip)});
        } else if (const auto* typed = std::get_if<ListItem::PathCreate>(&item.value)) {
            rows.texts_.emplace_back(
                i, Texts{.tooltip = ListRowTexts::pathCreateTooltip(typed->choice->preview, typed->choice->subtitle)});
        }
    }
    rows.models_.resize(items.size());
    return rows;
}

const LauncherRows::Texts& LauncherRows::texts(std::size_t row) const {
    static const Texts none;
    // Kept in the order of the rows.
    const auto found = std::lower_bound(texts_.begin(), texts_.end(), row,
                                        [](const auto& entry, std::size_t at) { return entry.first < at; });
    // The search may stop at a later row: with entries for rows 0 and 4, asking for row 2 finds 4,
    // which doesn't match, so the empty texts are returned.
    return found != texts_.end() && found->first == row ? found->second : none;
}

const ProjectRowFacts& LauncherRows::projectFacts(std::size_t row) const {
    static const ProjectRowFacts none;
    const ProjectFolder* folder = item(row).project();
    if (!folder) return none;
    auto& facts = facts_[row];
    // The facts are held by pointer and not replaced once set, so a returned reference stays valid
    // while other rows are filled in.
    if (!facts) facts = std::make_unique<const ProjectRowFacts>(lookup_->facts(*folder));
    return *facts;
}

const ProjectRowModel& LauncherRows::project(std::size_t row) const {
    auto& model = models_[row];
    if (!model) {
        const ProjectFolder* folder = item(row).project();
        model = std::make_unique<const ProjectRowModel>(folder ? ProjectRowModel::make(*folder, projectFacts(row))
                                                               : ProjectRowModel{});
    }
    return *model;
}

std::optional<std::size_t> LauncherRows::find(const std::string& id) const {
    for (std::size_t i = 0; i < items_->size(); ++i)
        if ((*items_)[i].hasID(id)) return i;
    return std::nullopt;
}

bool LauncherRows::showsAlike(std::size_t row, const LauncherRows& rows, std::size_t other) const {
    // Unequal items end the comparison before any facts are looked up; for equal ones, this row's
    // kind decides which comparison applies to both.
    if (!(item(row) == rows.item(other))) return false;
    if (item(row).project()) return projectFacts(row) == rows.projectFacts(other);
    return texts(row) == rows.texts(other);
}

}  // namespace stackyard
