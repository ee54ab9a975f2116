#pragma once
// Keeps the app lock where the command line looks for it. The lock is an flock on
// Automation/app.lock; when that file or its folder is removed while the app runs, the lock
// still holds but on a file nobody can find, and the next command would start a second app.
// The keeper sees the file or the folder go, makes them again and takes the lock anew.
#include <string>

#include <QFileSystemWatcher>

#include "platform/AppPresence.hpp"

namespace stackyard {

class AppLockKeeper {
public:
    // `lock`: taken on `lockPath`, held from now on.
    AppLockKeeper(AppLock lock, std::string lockPath);

    // Makes the lock file (and its private folder) again and takes the lock on it when the
    // file at the path is no longer the one held. False when that was needed and failed (it
    // is tried again at the next change).
    bool keep();

private:
    void watchAgain();

    AppLock lock_;
    std::string lockPath_;
    QFileSystemWatcher watcher_;
};

}  // namespace stackyard
