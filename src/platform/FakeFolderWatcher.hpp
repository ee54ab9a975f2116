#pragma once
#include <map>
#include <set>

#include "platform/FolderWatcher.hpp"

namespace stackyard {

// A watcher for tests: the test says which folder changed; folders in `unwatchable` cannot
// be watched.
class FakeFolderWatcher : public FolderWatcher {
public:
    std::set<std::string> unwatchable;

    WatchID watch(const std::string& folder, std::function<void()> changed) override {
        if (unwatchable.count(folder)) return noWatch;
        const WatchID id = ++lastID_;
        watches_[id] = {folder, std::move(changed)};
        return id;
    }
    void unwatch(WatchID id) override { watches_.erase(id); }

    // Tells every watch of the folder, as the event loop would.
    void fire(const std::string& folder) {
        std::vector<std::function<void()>> told;
        for (const auto& [id, watch] : watches_)
            if (watch.first == folder) told.push_back(watch.second);
        for (const auto& changed : told) changed();
    }
    std::multiset<std::string> watchedFolders() const {
        std::multiset<std::string> folders;
        for (const auto& [id, watch] : watches_) folders.insert(watch.first);
        return folders;
    }

private:
    WatchID lastID_ = noWatch;
    std::map<WatchID, std::pair<std::string, std::function<void()>>> watches_;
};

}  // namespace stackyard
