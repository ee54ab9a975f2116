#pragma once
// SIGTERM, SIGINT and SIGHUP end the app through its event loop, so it shuts down as after Quit:
// a signal handler may do almost nothing, so it only writes a byte that the loop reads. Should
// the loop not come to it (something holds it: a call into a library that never returns), a
// watch of its own ends the process shortly after, as the signal's default would.
#include <functional>
#include <memory>
#include <thread>

class QSocketNotifier;

namespace stackyard {

// One at a time per process: the handlers and their pipes are the process's own.
class TerminationSignals {
public:
    // How long the event loop has to take a signal before the watch ends the app, and how long
    // the app then has to close down.
    static constexpr int takingTimeMs = 800;
    static constexpr int closingTimeMs = 2000;

    // Installs the handlers; `terminate` runs on the event loop once per signal.
    explicit TerminationSignals(std::function<void()> terminate);
    // Whether one of the signals has come, even before the loop had a turn to see it: long
    // work checks this between its steps.
    static bool received();
    // Restores the default handlers and stops the watch: the app has closed down.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    std::function<void()> terminate_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::thread watch_;
};

}  // namespace stackyard
