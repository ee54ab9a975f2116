#include "app/QtMailboxWatcher.hpp"

#include <cstdio>
#include <exception>

#include "core/Paths.hpp"

namespace stackyard {

bool QtMailboxWatcher::watch(const std::string& folder, std::function<void()> changed) {
    const QString requests = QString::fromStdString(folder);
    if (!watcher_.addPath(requests)) return false;
    // A requests folder removed and made again (a sender makes it when it is missing, with the
    // Automation folder around it) is watched again: its parent, and the parent's parent, see
    // it come back.
    const QString mailbox = QString::fromStdString(parentPath(folder));
    const QString data = QString::fromStdString(parentPath(parentPath(folder)));
    watcher_.addPath(mailbox);
    watcher_.addPath(data);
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
                const QStringList watched = watcher_.directories();
                if (!watched.contains(data)) watcher_.addPath(data);
                if (!watched.contains(mailbox)) watcher_.addPath(mailbox);
                if (watched.contains(requests) || !watcher_.addPath(requests)) return;
            }
            drain();
        },
        Qt::QueuedConnection);
    return true;
}

}  // namespace stackyard
