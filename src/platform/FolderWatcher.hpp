#pragma once
// Tells when the entries of a folder change: one made, removed or renamed in it, or the
// folder itself removed or renamed. On Linux an inotify watch through the toolkit's
// file-system watcher; tests fire changes by hand. Changes are told on the main thread, in a
// later turn of the event loop than the change itself.
#include <cstdint>
#include <functional>
#include <string>

namespace stackyard {

class FolderWatcher {
public:
    using WatchID = std::uint64_t;
    static constexpr WatchID noWatch = 0;

    virtual ~FolderWatcher() = default;
    // Starts telling `changed` of changes to the folder (an absolute path); noWatch when the
    // folder cannot be watched (it does not exist, say), and nothing is told then.
    virtual WatchID watch(const std::string& folder, std::function<void()> changed) = 0;
    // Stops a watch; an unknown id does nothing.
    virtual void unwatch(WatchID id) = 0;
};

}  // namespace stackyard
