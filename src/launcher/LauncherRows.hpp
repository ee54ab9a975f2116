#pragma once
// The rows of the launcher list as one rebuild of the state made them, with what each row
// shows. A folder suggestion's location is looked up when the rows are taken; a project row's
// facts (its location, override and last opening) when the row is first shown or compared,
// once, with tables made when the rows were taken, so a keystroke costs the rows in view and not
// every match. The project row's texts are formed from those facts at the same time, and its
// relative times against the clock each time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/ProjectRowModel.hpp"
#include "state/ListItem.hpp"

namespace stackyard {

class AppState;
class KeptRowFacts;
class ProjectRowFactsLookup;

class LauncherRows {
public:
    // What a row that is not a project shows beyond its item.
    struct Texts {
        std::optional<std::string> colorID;  // folder suggestions: the location's colour
        std::string subtitle;                // folder suggestions: "Code · ~/Code/web"
        std::string title;                   // the add-folder row: "Add folder “web”"; a header's
        std::string tooltip;                 // folder suggestions, typed-path create rows, path headers
        bool operator==(const Texts&) const = default;
    };

    LauncherRows();
    LauncherRows(LauncherRows&&) noexcept;
    LauncherRows& operator=(LauncherRows&&) noexcept;
    ~LauncherRows();
    // The rows of the state's last rebuild. Taken while that rebuild tells its observers
    // (AppState::observeRebuilds), every folder is resolved once, by the rebuild itself.
    // The known projects' facts come from `kept` where it has them, and are kept there; `kept`
    // outlives the rows.
    static LauncherRows take(AppState& state, KeptRowFacts* kept = nullptr);
    // Given rows, with what each shows as the state stands now.
    static LauncherRows make(AppState& state, std::shared_ptr<const std::vector<ListItem>> items,
                             KeptRowFacts* kept = nullptr);

    std::size_t size() const { return items_->size(); }
    const std::vector<ListItem>& items() const { return *items_; }
    const ListItem& item(std::size_t row) const { return (*items_)[row]; }
    // A project row's facts, looked up once (empty for every other row).
    const ProjectRowFacts& projectFacts(std::size_t row) const;
    // Headers, folder suggestions, typed-path create rows and the add-folder row (empty texts
    // for every other row).
    const Texts& texts(std::size_t row) const;
    // A project row's model, formed once.
    const ProjectRowModel& project(std::size_t row) const;
    // The row with this id, if listed.
    std::optional<std::size_t> find(const std::string& id) const;
    // Whether row `row` shows what row `other` of `rows` shows.
    bool showsAlike(std::size_t row, const LauncherRows& rows, std::size_t other) const;
    // The known projects whose folders the rows share, when taken with kept facts, and a row's
    // index among them: what the views measure of a project can be kept by that index.
    const std::shared_ptr<const std::vector<ProjectFolder>>& knownProjects() const { return known_; }
    std::optional<std::size_t> knownIndex(std::size_t row) const {
        if (row >= knownIndex_.size() || knownIndex_[row] == notKnown) return std::nullopt;
        return knownIndex_[row];
    }

private:
    static constexpr std::uint32_t notKnown = UINT32_MAX;

    std::shared_ptr<const std::vector<ListItem>> items_;
    std::shared_ptr<const std::vector<ProjectFolder>> known_;
    std::vector<std::uint32_t> knownIndex_;                              // by row, when known_ is set
    std::unique_ptr<ProjectRowFactsLookup> lookup_;                      // as the state stood when the rows were taken
    mutable std::vector<std::unique_ptr<const ProjectRowFacts>> facts_;  // by row, once looked up
    std::vector<std::pair<std::size_t, Texts>> texts_;                   // by row, for the few rows that have them
    mutable std::vector<std::unique_ptr<const ProjectRowModel>> models_;
};

}  // namespace stackyard
