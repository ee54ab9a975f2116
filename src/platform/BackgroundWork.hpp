#pragma once
// Work done away from the main thread, whose result the main thread takes in a later turn: the
// reading of folders at a summon, so that no key waits for the disk. The work itself touches
// nothing the main thread uses; it fills what the two steps share, and the second step, on the
// main thread, hands it to the state.
#include <functional>

#include "platform/Scheduler.hpp"

namespace stackyard {

class BackgroundWork {
public:
    virtual ~BackgroundWork() = default;
    // Runs `work` on another thread, then `done` on the main thread once the current event has
    // been handled. Cancelling the handle before then keeps `done` from running (`work` may
    // still run to its end).
    virtual TaskHandle run(std::function<void()> work, std::function<void()> done) = 0;
};

}  // namespace stackyard
