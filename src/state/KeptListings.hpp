#pragma once
// The listings of the location folders, kept from one keystroke to the next so that a
// keystroke matches and ranks in memory instead of reading 10,000 folders again. A listing is
// kept only while its folder is watched: a change of its entries (one made, removed or
// renamed, or the folder itself going) makes it out of date, and so does a change of the
// folder's own stamp (device, inode, modification time) seen at the next use, which also
// covers a change made in the same moment as the listing was taken, before the watch could
// tell. An out-of-date listing is not used (find), except to answer keys while a fresh one is
// being read away from the main thread (latest). At every summon each is read again, so the
// dates inside the projects are never older than the panel's showing. Without a watcher
// nothing is kept and every pass lists afresh.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/FolderListing.hpp"
#include "core/ResolvedPaths.hpp"
#include "platform/FolderWatcher.hpp"

namespace stackyard {

class KeptListings {
public:
    // The folder ("~" expanded) and the id of the location the listing is for.
    using Key = std::pair<std::string, std::optional<std::string>>;

    KeptListings() = default;
    ~KeptListings();
    KeptListings(const KeptListings&) = delete;
    KeptListings& operator=(const KeptListings&) = delete;

    // The watcher must outlive this object; nothing (the default) keeps nothing.
    void setWatcher(FolderWatcher* watcher);
    bool watches() const { return watcher_ != nullptr; }
    // The kept listing, when its folder is unchanged since it was taken.
    std::shared_ptr<const FolderListing> find(const Key& key);
    // The kept listing, out of date or not, and the stamp it was taken with; null when none is.
    std::shared_ptr<const FolderListing> latest(const Key& key, FolderStamp* stamp = nullptr) const;
    // Keeps a listing taken after `stamp` was read, unless its folder cannot be watched.
    void keep(const Key& key, std::shared_ptr<const FolderListing> listing, const FolderStamp& stamp);
    // Makes the folder's listings out of date.
    void forget(const std::string& folder);
    void forgetAll();
    std::size_t size() const { return kept_.size(); }
    // Whether this listing is the one kept for the key.
    bool holds(const Key& key, const std::shared_ptr<const FolderListing>& listing) const {
        const auto it = kept_.find(key);
        return it != kept_.end() && it->second.listing == listing;
    }
    // The entries of every kept listing, for a pass to adopt as resolved paths. A pass holds it
    // unchanged while listings are kept or dropped meanwhile.
    std::shared_ptr<const ResolvedPaths::Table> resolvedPaths() const { return resolved_; }

private:
    struct Kept {
        std::shared_ptr<const FolderListing> listing;
        FolderStamp stamp;
        FolderWatcher::WatchID watch = FolderWatcher::noWatch;
        bool outOfDate = false;
    };
    void drop(std::map<Key, Kept>::iterator it);
    // The table to change: a copy when a pass still holds the current one.
    ResolvedPaths::Table& editableResolved();

    FolderWatcher* watcher_ = nullptr;
    std::map<Key, Kept> kept_;
    std::shared_ptr<ResolvedPaths::Table> resolved_ = std::make_shared<ResolvedPaths::Table>();
};

}  // namespace stackyard
