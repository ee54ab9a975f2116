/*
 * Keeps a shared list of numbered observers and calls them in the order they subscribed.
 * StateObservers owns the registry and each Subscription refers to it weakly, so a handle neither
 * keeps the list alive nor breaks when the list goes first.
 */
#include "state/StateObservers.hpp"

#include <algorithm>
#include <utility>

namespace stackyard {

std::string_view stateFieldName(StateField field) {
    switch (field) {
        case StateField::config: return "config";
        case StateField::recentsFile: return "recentsFile";
        case StateField::templates: return "templates";
        case StateField::query: return "query";
        case StateField::scope: return "scope";
        case StateField::browseStack: return "browseStack";
        case StateField::focusSearchEndToken: return "focusSearchEndToken";
        case StateField::favoritesOnly: return "favoritesOnly";
        case StateField::selectionID: return "selectionID";
        case StateField::overlay: return "overlay";
        case StateField::feedback: return "feedback";
        case StateField::paletteIndex: return "paletteIndex";
        case StateField::isSpotlight: return "isSpotlight";
        case StateField::cachedItems: return "cachedItems";
        case StateField::cachedFavorites: return "cachedFavorites";
        case StateField::focusedPanel: return "focusedPanel";
        case StateField::openCursor: return "openCursor";
        case StateField::heldModifiers: return "heldModifiers";
    }
    // No default case above, so a compiler that warns about unhandled enumerators can point out a
    // field added without a name.
    return "?";
}

Subscription::Subscription(Subscription&& other) noexcept
    : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    // Without this check, assigning a handle to itself would cancel its own subscription. The
    // cancel() below ends the one held so far before the new one takes its place.
    if (this != &other) {
        cancel();
        registry_ = std::move(other.registry_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Subscription::~Subscription() { cancel(); }

// May be called repeatedly: the first call empties the handle, and later ones find no registry to
// lock. Ids start at 1, so 0 never matches an entry.
void Subscription::cancel() {
    if (auto registry = registry_.lock()) {
        auto& list = registry->observers;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == id_; }),
                   list.end());
    }
    registry_.reset();
    id_ = 0;
}

StateObservers::StateObservers() : registry_(std::make_shared<Subscription::Registry>()) {}

// The returned handle must be kept, since dropping it ends the subscription at once.
Subscription StateObservers::subscribe(StateObserver observer) {
    const std::uint64_t id = registry_->nextID++;
    registry_->observers.emplace_back(id, std::make_shared<StateObserver>(std::move(observer)));
    return Subscription(registry_, id);
}

void StateObservers::notify(StateField field) const {
    // A copy, so that observers may subscribe or unsubscribe while being told.
    const auto snapshot = registry_->observers;
    // Each entry is looked up again in the live list before its call. With observers 1, 2 and 3,
    // if 1 cancels 2 and subscribes 4, then 2 is skipped, 3 is told, and 4 waits for the next
    // notify. The snapshot's shared pointer keeps a function alive while it cancels itself.
    for (const auto& [id, observer] : snapshot) {
        const auto& live = registry_->observers;
        const bool stillSubscribed =
            std::any_of(live.begin(), live.end(), [&, id = id](const auto& entry) { return entry.first == id; });
        if (stillSubscribed) (*observer)(field);
    }
}

}  // namespace stackyard
