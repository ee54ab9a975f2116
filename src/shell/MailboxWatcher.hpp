#pragma once
// Tells the app's side of the mailbox that the requests folder changed. The app watches with
// the toolkit's file-system watcher (inotify); tests fire the change by hand.
#include <functional>
#include <string>

namespace stackyard {

class MailboxWatcher {
public:
    virtual ~MailboxWatcher() = default;
    // From now on calls `changed` on the main thread, in a later turn of the event loop,
    // whenever an entry is added to, moved into or out of, or removed from `folder`. False
    // when the folder cannot be watched; nothing is called then.
    virtual bool watch(const std::string& folder, std::function<void()> changed) = 0;
};

}  // namespace stackyard
