#include "shell/QtMailboxWatcher.hpp"

#include <cstdio>
#include <exception>
#include <optional>

#include <sys/stat.h>

#include "core/Paths.hpp"

namespace stackyard {

namespace {

// The folder at `path` as the file system knows it, to tell it from one made or moved there
// since; nothing when there is none.
std::optional<std::pair<dev_t, ino_t>> folderIdentity(const QString& path) {
    struct stat status {};
    if (::stat(path.toLocal8Bit().constData(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return std::pair{status.st_dev, status.st_ino};
}

}  // namespace

bool QtMailboxWatcher::watchCurrentFolder(const QString& path) {
    const auto current = folderIdentity(path);
    const auto watched = watchedFolders_.find(path);
    if (current && watched != watchedFolders_.end() && watched->second == *current) return false;
    // The watch follows a folder that moved away (the whole Automation folder set aside, say)
    // and would go on watching it there: the folder at the path is the one that counts.
    if (watched != watchedFolders_.end()) {
        watcher_.removePath(path);
        watchedFolders_.erase(watched);
    }
    if (!current || !watcher_.addPath(path)) return false;
    watchedFolders_[path] = *current;
    return true;
}

bool QtMailboxWatcher::watch(const std::string& folder, std::function<void()> changed) {
    const QString requests = QString::fromStdString(folder);
    if (!watchCurrentFolder(requests)) return false;
    // A requests folder removed or moved away and made again (a sender makes it when it is
    // missing, with the Automation folder around it) is watched again: its parent, and the
    // parent's parent, see it come back.
    const QString mailbox = QString::fromStdString(parentPath(folder));
    const QString data = QString::fromStdString(parentPath(parentPath(folder)));
    watchCurrentFolder(mailbox);
    watchCurrentFolder(data);
    auto drain = [changed = std::move(changed)] {
        // An exception must not cross the event loop; the next change drains again.
        try {
            changed();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "Stackyard: the mailbox could not be read: %s\n", error.what());
        }
    };
    QObject::connect(
        &watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
        [this, requests, mailbox, data, drain](const QString& path) {
            if (path != requests) {
                watchCurrentFolder(data);
                watchCurrentFolder(mailbox);
                if (!watchCurrentFolder(requests)) return;
            }
            drain();
        },
        Qt::QueuedConnection);
    return true;
}

}  // namespace stackyard
