#pragma once
// The facts of the known projects' rows, kept from one rebuild of the list to the next: each
// keystroke lists the same projects again, and their locations, overrides and last openings
// stay as they were, whether the query is empty (the first letter typed and taken back again). A change of the
// configuration or of the recents file drops them, and so do other known projects or another kind of list (only the All
// scope's top level names each row's location; only a listing says when a never-opened project changed).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/ProjectFolder.hpp"
#include "launcher/ProjectRowModel.hpp"
#include "state/StateObservers.hpp"

namespace stackyard {

class AppState;

class KeptRowFacts {
public:
    explicit KeptRowFacts(AppState& state);

    // The kinds of list whose rows' facts differ.
    static constexpr unsigned kindCount = 4;
    // Keeps facts for rows of these known projects (none: keeps nothing) in this kind of list
    // (below kindCount), dropping what was kept for other known projects.
    void follow(std::shared_ptr<const std::vector<ProjectFolder>> known, unsigned kind);
    const std::shared_ptr<const std::vector<ProjectFolder>>& knownProjects() const { return known_; }
    // The index among the known projects of a row's folder that is one of them, not a copy.
    std::optional<std::size_t> indexOf(const ProjectFolder& folder) const;
    // The kind of list followed last, and a count that changes whenever the kept facts are
    // dropped: rows taken before can still ask for their facts, but keep them only while
    // neither the known projects nor what the facts depend on changed since.
    unsigned kind() const { return kind_; }
    std::uint64_t generation() const { return generation_; }
    const ProjectRowFacts* find(std::size_t index, unsigned kind) const;
    void keep(std::size_t index, unsigned kind, const ProjectRowFacts& facts);
    // Whether the row of the known project at `index` finds its location, once told (it
    // depends on the configuration alone, whatever the kind of list).
    std::optional<bool> located(std::size_t index) const;
    void keepLocated(std::size_t index, bool located);
    void clear();

private:
    Subscription changes_;
    std::shared_ptr<const std::vector<ProjectFolder>> known_;
    unsigned kind_ = 0;
    std::uint64_t generation_ = 0;
    // By kind of list, then by index among the known projects; each made when first followed.
    std::array<std::vector<std::optional<ProjectRowFacts>>, kindCount> facts_;
    // By index among the known projects: 0 not told yet, 1 located, 2 not. Read for every row at
    // each keystroke, from a table small enough to stay in the cache, in place of the folders.
    std::vector<std::uint8_t> located_;
};

}  // namespace stackyard
