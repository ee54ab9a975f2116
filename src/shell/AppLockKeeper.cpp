/*
 * Watches the lock file's folder and its parent, and on each change takes the lock anew if the
 * held one is no longer the file at the path.
 */
#include "shell/AppLockKeeper.hpp"

#include <cstdio>

#include "core/FileIO.hpp"
#include "core/Paths.hpp"

namespace stackyard {

AppLockKeeper::AppLockKeeper(AppLock lock, std::string lockPath)
    : lock_(std::move(lock)), lockPath_(std::move(lockPath)) {
    // The folder tells when the lock file goes; its parent when the folder itself goes.
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_, [this] { keep(); });
    watchAgain();
}

void AppLockKeeper::watchAgain() {
    const std::string folder = parentPath(lockPath_);
    // The watcher drops a folder that is removed, so one made again has to be added again.
    for (const auto& path : {parentPath(folder), folder}) {
        const QString watched = QString::fromStdString(path);
        if (!watcher_.directories().contains(watched)) watcher_.addPath(watched);
    }
}

bool AppLockKeeper::keep() {
    if (lock_.isAt(lockPath_)) {
        watchAgain();
        return true;
    }
    (void)ensurePrivateFolder(parentPath(lockPath_));
    auto fresh = AppLock::acquire(lockPath_);
    // Done before the result is checked, so a failed attempt still gets its next try; lock_ keeps
    // the old lock until then.
    watchAgain();
    if (!fresh) {
        std::fprintf(stderr, "Stackyard: cannot take the app's lock %s again.\n", lockPath_.c_str());
        return false;
    }
    lock_ = std::move(*fresh);
    return true;
}

}  // namespace stackyard
