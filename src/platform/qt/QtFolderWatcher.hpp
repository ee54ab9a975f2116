#pragma once
#include <QFileSystemWatcher>
#include <map>

#include "platform/FolderWatcher.hpp"

namespace stackyard {

// Folder watches through the toolkit's file-system watcher (inotify on Linux). Several watches
// of one folder share its inotify watch; the folder stops being watched with its last one. A
// folder that is removed drops out of the toolkit's watch; its watches stay until unwatched,
// and are told once more when it goes.
class QtFolderWatcher : public FolderWatcher {
public:
    QtFolderWatcher();

    WatchID watch(const std::string& folder, std::function<void()> changed) override;
    void unwatch(WatchID id) override;

private:
    struct Watch {
        QString folder;
        std::function<void()> changed;
    };
    void folderChanged(const QString& folder);

    QFileSystemWatcher watcher_;
    std::map<WatchID, Watch> watches_;
    WatchID lastID_ = noWatch;
};

}  // namespace stackyard
