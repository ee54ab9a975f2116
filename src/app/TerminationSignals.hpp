#pragma once
// SIGTERM, SIGINT and SIGHUP end the app through its event loop, so it shuts down as after Quit:
// a signal handler may do almost nothing, so it only writes a byte that the loop reads.
#include <functional>
#include <memory>

class QSocketNotifier;

namespace stackyard {

// One at a time per process: the handlers and their pipe are the process's own.
class TerminationSignals {
public:
    // Installs the handlers; `terminate` runs on the event loop once per signal.
    explicit TerminationSignals(std::function<void()> terminate);
    // Whether one of the signals has come, even before the loop had a turn to see it: long
    // work checks this between its steps.
    static bool received();
    // Restores the default handlers.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    std::function<void()> terminate_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace stackyard
