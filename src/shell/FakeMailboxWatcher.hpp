#pragma once
#include "shell/MailboxWatcher.hpp"

namespace stackyard {

// A watcher for tests: the test says when the folder changed.
class FakeMailboxWatcher : public MailboxWatcher {
public:
    bool watchable = true;
    std::string folder;
    std::function<void()> changed;

    bool watch(const std::string& watched, std::function<void()> onChange) override {
        if (!watchable) return false;
        folder = watched;
        changed = std::move(onChange);
        return true;
    }
    void fire() {
        if (changed) changed();
    }
};

}  // namespace stackyard
