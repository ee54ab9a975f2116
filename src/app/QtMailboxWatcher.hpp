#pragma once
#include <QFileSystemWatcher>

#include "app/MailboxWatcher.hpp"

namespace stackyard {

// Watches the requests folder through inotify, and its parent and the parent's parent, so that
// a folder removed and made again (the Automation folder with it) is watched again. Each change is handed on in its own
// turn of the event loop.
class QtMailboxWatcher : public MailboxWatcher {
public:
    bool watch(const std::string& folder, std::function<void()> changed) override;

private:
    QFileSystemWatcher watcher_;
};

}  // namespace stackyard
