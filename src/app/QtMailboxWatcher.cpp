#include "app/QtMailboxWatcher.hpp"

#include <cstdio>
#include <exception>

#include "core/Paths.hpp"

namespace stackyard {

bool QtMailboxWatcher::watch(const std::string& folder, std::function<void()> changed) {
    const QString requests = QString::fromStdString(folder);
    if (!watcher_.addPath(requests)) return false;
    // A requests folder removed and made again (a sender makes it when it is missing) is
    // watched again: its parent sees it come back.
    watcher_.addPath(QString::fromStdString(parentPath(folder)));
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
        [this, requests, drain](const QString& path) {
            if (path != requests) {
                if (watcher_.directories().contains(requests) || !watcher_.addPath(requests)) return;
            }
            drain();
        },
        Qt::QueuedConnection);
    return true;
}

}  // namespace stackyard
