#include "state/KeptListings.hpp"

#include <sys/stat.h>

namespace stackyard {

std::optional<FolderStamp> FolderStamp::of(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return FolderStamp{.device = status.st_dev,
                       .inode = status.st_ino,
                       .seconds = status.st_mtim.tv_sec,
                       .nanoseconds = status.st_mtim.tv_nsec};
}

KeptListings::~KeptListings() { forgetAll(); }

void KeptListings::setWatcher(FolderWatcher* watcher) {
    forgetAll();
    watcher_ = watcher;
}

std::shared_ptr<const FolderListing> KeptListings::find(const Key& key) {
    const auto it = kept_.find(key);
    if (it == kept_.end()) return nullptr;
    if (FolderStamp::of(key.first) != it->second.stamp) {
        drop(it);
        return nullptr;
    }
    return it->second.listing;
}

void KeptListings::keep(const Key& key, std::shared_ptr<const FolderListing> listing, const FolderStamp& stamp) {
    if (!watcher_) return;
    if (const auto it = kept_.find(key); it != kept_.end()) drop(it);
    const std::string folder = key.first;
    const auto watch = watcher_->watch(folder, [this, folder] { forget(folder); });
    if (watch == FolderWatcher::noWatch) return;
    kept_.emplace(key, Kept{.listing = std::move(listing), .stamp = stamp, .watch = watch});
}

void KeptListings::forget(const std::string& folder) {
    for (auto it = kept_.lower_bound(Key{folder, std::nullopt}); it != kept_.end() && it->first.first == folder;)
        drop(it++);
}

void KeptListings::forgetAll() {
    while (!kept_.empty()) drop(kept_.begin());
}

void KeptListings::drop(std::map<Key, Kept>::iterator it) {
    const auto watch = it->second.watch;
    kept_.erase(it);
    if (watcher_) watcher_->unwatch(watch);
}

}  // namespace stackyard
