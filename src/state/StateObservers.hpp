#pragma once
// How views learn of changes to the launcher state: an observer is told which published field
// is about to be assigned, before every assignment, also of an equal value, and reads the new
// value afterwards. A subscription lasts as long as its handle.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace stackyard {

enum class StateField {
    config,
    recentsFile,
    templates,
    query,
    scope,
    browseStack,
    focusSearchEndToken,
    favoritesOnly,
    selectionID,
    overlay,
    feedback,
    paletteIndex,
    isSpotlight,
    cachedItems,
    cachedFavorites,
    focusedPanel,
    openCursor,
    heldModifiers,
};

std::string_view stateFieldName(StateField field);

using StateObserver = std::function<void(StateField)>;

class StateObservers;

// Ends its subscription when destroyed; may outlive the state it observes.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    void cancel();

private:
    friend class StateObservers;
    struct Registry;
    Subscription(std::weak_ptr<Registry> registry, std::uint64_t id) : registry_(std::move(registry)), id_(id) {}

    std::weak_ptr<Registry> registry_;
    std::uint64_t id_ = 0;
};

class StateObservers {
public:
    StateObservers();
    Subscription subscribe(StateObserver observer);
    // Tells every observer subscribed at this moment; one that unsubscribes meanwhile is not
    // told afterwards.
    void notify(StateField field) const;

private:
    std::shared_ptr<Subscription::Registry> registry_;
};

struct Subscription::Registry {
    std::uint64_t nextID = 1;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<StateObserver>>> observers;
};

}  // namespace stackyard
