#include "app/TerminationSignals.hpp"

#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace stackyard {

namespace {

int signalPipe[2] = {-1, -1};
// SIGHUP comes when the terminal the app was started from closes: an ending like any other.
constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t signalReceived = 0;

void onSignal(int) {
    const int saved = errno;
    signalReceived = 1;
    const char byte = 1;
    // Non-blocking: when the loop has not read the earlier bytes yet, one more adds nothing.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> terminate) : terminate_(std::move(terminate)) {
    signalReceived = 0;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {}
        if (terminate_) terminate_();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : handledSignals) ::sigaction(signal, &action, nullptr);
}

bool TerminationSignals::received() { return signalReceived != 0; }

TerminationSignals::~TerminationSignals() {
    for (const int signal : handledSignals) std::signal(signal, SIG_DFL);
    notifier_.reset();
    for (int& fd : signalPipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

}  // namespace stackyard
