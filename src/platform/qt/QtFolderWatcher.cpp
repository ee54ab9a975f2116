/*
 * Shares one toolkit watcher among many watches: its signal reaches folderChanged, which calls the
 * callbacks registered under that exact path text.
 */
#include "platform/qt/QtFolderWatcher.hpp"

#include <vector>

namespace stackyard {

QtFolderWatcher::QtFolderWatcher() {
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
                     [this](const QString& folder) { folderChanged(folder); });
}

FolderWatcher::WatchID QtFolderWatcher::watch(const std::string& folder, std::function<void()> changed) {
    const QString path = QString::fromStdString(folder);
    // addPath also returns false for a path it already has, so a second watch on a folder must
    // skip it.
    if (!watcher_.directories().contains(path) && !watcher_.addPath(path)) return noWatch;
    const WatchID id = ++lastID_;
    watches_[id] = Watch{path, std::move(changed)};
    return id;
}

void QtFolderWatcher::unwatch(WatchID id) {
    const auto it = watches_.find(id);
    if (it == watches_.end()) return;
    // Copied, since erasing the watch destroys its string.
    const QString folder = it->second.folder;
    watches_.erase(it);
    for (const auto& [other, watch] : watches_)
        if (watch.folder == folder) return;
    watcher_.removePath(folder);
}

void QtFolderWatcher::folderChanged(const QString& folder) {
    // A watch told may unwatch itself or others: tell the ones present now, by id.
    std::vector<WatchID> told;
    for (const auto& [id, watch] : watches_)
        if (watch.folder == folder) told.push_back(id);
    // Each id is looked up again because an earlier callback may have removed it.
    for (const WatchID id : told)
        if (const auto it = watches_.find(id); it != watches_.end() && it->second.changed) {
            // Called through a copy: a callback that unwatches itself would otherwise destroy the
            // function while it runs.
            auto changed = it->second.changed;
            changed();
        }
}

}  // namespace stackyard
