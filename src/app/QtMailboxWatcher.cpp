#include "app/QtMailboxWatcher.hpp"

#include <cstdio>
#include <exception>

namespace stackyard {

bool QtMailboxWatcher::watch(const std::string& folder, std::function<void()> changed) {
    if (!watcher_.addPath(QString::fromStdString(folder))) return false;
    QObject::connect(
        &watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
        [changed = std::move(changed)] {
            // An exception must not cross the event loop; the next change drains again.
            try {
                changed();
            } catch (const std::exception& error) {
                std::fprintf(stderr, "Stackyard: the mailbox could not be read: %s\n", error.what());
            }
        },
        Qt::QueuedConnection);
    return true;
}

}  // namespace stackyard
