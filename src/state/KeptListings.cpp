/*
 * Holds folder listings in a map, each with its own folder watch, next to one shared table of
 * their resolved paths, and changes the three together. A listing enters through keep, is marked
 * out of date by its watch or by find, and leaves through drop, which ends the watch.
 */
#include "state/KeptListings.hpp"

namespace stackyard {

KeptListings::~KeptListings() { forgetAll(); }

// Watch ids belong to the watcher that gave them, so everything is dropped while the old one is
// still set.
void KeptListings::setWatcher(FolderWatcher* watcher) {
    forgetAll();
    watcher_ = watcher;
}

std::shared_ptr<const FolderListing> KeptListings::find(const Key& key) {
    const auto it = kept_.find(key);
    if (it == kept_.end() || it->second.outOfDate) return nullptr;
    // A folder that cannot be looked at has no stamp, which differs from any kept one and so
    // counts as changed.
    if (FolderStamp::of(key.first) != it->second.stamp) {
        it->second.outOfDate = true;
        return nullptr;
    }
    return it->second.listing;
}

std::shared_ptr<const FolderListing> KeptListings::latest(const Key& key, FolderStamp* stamp) const {
    const auto it = kept_.find(key);
    if (it == kept_.end()) return nullptr;
    // The default stamp keeps a caller from taking the folder for unchanged on the strength of the
    // old one.
    if (stamp) *stamp = it->second.outOfDate ? FolderStamp{} : it->second.stamp;
    return it->second.listing;
}

void KeptListings::keep(const Key& key, std::shared_ptr<const FolderListing> listing, const FolderStamp& stamp) {
    if (!watcher_) return;
    // The earlier entry goes first, since emplace would not replace it; if the new watch then
    // fails, nothing is kept for the key.
    if (const auto it = kept_.find(key); it != kept_.end()) drop(it);
    const std::string folder = key.first;
    const auto watch = watcher_->watch(folder, [this, folder] { forget(folder); });
    if (watch == FolderWatcher::noWatch) return;
    editableResolved().add(folder, listing);
    kept_.emplace(key, Kept{.listing = std::move(listing), .stamp = stamp, .watch = watch});
}

void KeptListings::forget(const std::string& folder) {
    // An absent id sorts before any id, so this finds the folder's first key and its other keys
    // follow directly.
    for (auto it = kept_.lower_bound(Key{folder, std::nullopt}); it != kept_.end() && it->first.first == folder; ++it)
        it->second.outOfDate = true;
}

void KeptListings::forgetAll() {
    while (!kept_.empty()) drop(kept_.begin());
}

void KeptListings::drop(std::map<Key, Kept>::iterator it) {
    // Both are copied because the erase destroys the entry they live in.
    const auto watch = it->second.watch;
    const std::string folder = it->first.first;
    kept_.erase(it);
    // Another kept listing of the same folder (under another location id) names the same
    // entries with the same resolved paths: they stay while it does.
    const auto sameFolder = kept_.lower_bound(Key{folder, std::nullopt});
    const bool folderStillKept = sameFolder != kept_.end() && sameFolder->first.first == folder;
    if (kept_.empty()) {
        resolved_ = std::make_shared<ResolvedPaths::Table>();
    } else if (!folderStillKept) {
        editableResolved().remove(folder);
    }
    if (watcher_) watcher_->unwatch(watch);
}

ResolvedPaths::Table& KeptListings::editableResolved() {
    // A count above one means a pass still reads this table, so the change goes to a copy.
    if (resolved_.use_count() > 1) resolved_ = std::make_shared<ResolvedPaths::Table>(*resolved_);
    return *resolved_;
}

}  // namespace stackyard
