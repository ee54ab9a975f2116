/*
 * Keeps row facts in tables indexed by a row's position in one shared vector of known projects.
 * follow() chooses that vector and the kind of list, find() and keep() read and fill its slots,
 * and a change of configuration or recents empties them all and moves the generation on.
 */
#include "launcher/KeptRowFacts.hpp"

#include <functional>

#include "state/AppState.hpp"

namespace stackyard {

KeptRowFacts::KeptRowFacts(AppState& state) {
    // Told before the change is made, and so before the rebuild that follows it.
    changes_ = state.observe([this](StateField field) {
        if (field == StateField::config || field == StateField::recentsFile) clear();
    });
}

void KeptRowFacts::follow(std::shared_ptr<const std::vector<ProjectFolder>> known, unsigned kind) {
    kind_ = kind % kindCount;
    if (known != known_) {
        // clear() sizes its tables from known_, so the new list has to be in place first.
        known_ = std::move(known);
        clear();
    }
    auto& facts = facts_[kind_];
    if (facts.empty() && known_) facts.resize(known_->size());
}

std::optional<std::size_t> KeptRowFacts::indexOf(const ProjectFolder& folder) const {
    if (!known_ || known_->empty()) return std::nullopt;
    const ProjectFolder* first = known_->data();
    // std::less orders pointers into unrelated arrays too, where a plain < promises nothing.
    if (std::less<>()(&folder, first) || !std::less<>()(&folder, first + known_->size())) return std::nullopt;
    return static_cast<std::size_t>(&folder - first);
}

const ProjectRowFacts* KeptRowFacts::find(std::size_t index, unsigned kind) const {
    const auto& facts = facts_[kind % kindCount];
    return index < facts.size() && facts[index] ? &*facts[index] : nullptr;
}

void KeptRowFacts::keep(std::size_t index, unsigned kind, const ProjectRowFacts& facts) {
    // A table not followed since the last clear is empty, so facts for it are dropped.
    if (auto& kept = facts_[kind % kindCount]; index < kept.size()) kept[index] = facts;
}

std::optional<bool> KeptRowFacts::located(std::size_t index) const {
    if (index >= located_.size() || located_[index] == 0) return std::nullopt;
    return located_[index] == 1;
}

void KeptRowFacts::keepLocated(std::size_t index, bool located) {
    if (index < located_.size()) located_[index] = located ? 1 : 2;
}

void KeptRowFacts::clear() {
    ++generation_;
    for (auto& facts : facts_) facts.clear();
    located_.assign(known_ ? known_->size() : 0, 0);
    if (known_) facts_[kind_].resize(known_->size());
}

}  // namespace stackyard
