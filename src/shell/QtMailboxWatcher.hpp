#pragma once
#include <QFileSystemWatcher>

#include <map>
#include <utility>

#include <sys/types.h>

#include "shell/MailboxWatcher.hpp"

namespace stackyard {

// Watches the requests folder through inotify, and its parent and the parent's parent, so that
// a folder removed or moved away and made again (the Automation folder with it) is watched
// again. Each change is handed on in its own turn of the event loop.
class QtMailboxWatcher : public MailboxWatcher {
public:
    bool watch(const std::string& folder, std::function<void()> changed) override;

private:
    // Watches the folder now at `path` unless it is watched already; true when a watch began.
    bool watchCurrentFolder(const QString& path);

    QFileSystemWatcher watcher_;
    // The folders the watches are on (device and inode), by path: not the ones at the paths
    // once they moved away.
    std::map<QString, std::pair<dev_t, ino_t>> watchedFolders_;
};

}  // namespace stackyard
