#pragma once
// The end of the display connection (the X server gone) ends the app as a termination signal
// does. Left alone, Qt's X11 layer would call exit(1) from inside the event loop: the app's
// socket would stay behind and the exit status would claim a failure.
#include <functional>

namespace stackyard {

class DisplayConnectionWatch {
public:
    // Watches the X11 connection of the running application, if it has one; `ended` runs on
    // the event loop once that connection has broken. Qt can still meet the broken connection
    // first, outside that loop's order (a request that waits for its reply), and call exit(1):
    // then `leaveAtOnce` runs from that exit instead, and the process ends with status 0.
    DisplayConnectionWatch(std::function<void()> ended, std::function<void()> leaveAtOnce);
    ~DisplayConnectionWatch();
    DisplayConnectionWatch(const DisplayConnectionWatch&) = delete;
    DisplayConnectionWatch& operator=(const DisplayConnectionWatch&) = delete;

    struct Source;

private:
    Source* source_ = nullptr;
};

}  // namespace stackyard
