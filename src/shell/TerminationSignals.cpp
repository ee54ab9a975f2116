#include "shell/TerminationSignals.hpp"

#include <cerrno>
#include <csignal>
#include <optional>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace stackyard {

namespace {

// The loop's pipe, and the watch's: the handler writes to both.
int signalPipe[2] = {-1, -1};
int watchPipe[2] = {-1, -1};
// SIGHUP comes when the terminal the app was started from closes: an ending like any other.
constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t signalReceived = 0;
// What the loop writes to the watch when it takes a signal, and the destructor when the app has
// closed down (signal numbers are neither).
constexpr char taken = 64, closedDown = 0;

void onSignal(int signal) {
    const int saved = errno;
    signalReceived = 1;
    // Non-blocking: when the readers have not read the earlier bytes yet, one more adds nothing.
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t toLoop = ::write(signalPipe[1], &byte, 1);
    [[maybe_unused]] const ssize_t toWatch = ::write(watchPipe[1], &byte, 1);
    errno = saved;
}

// The next byte of the watch's pipe within `timeoutMs` (-1: no limit); nothing at the timeout.
std::optional<char> nextByte(int fd, int timeoutMs) {
    pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
    for (;;) {
        const int polled = ::poll(&ready, 1, timeoutMs);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return std::nullopt;
        char byte = 0;
        if (::read(fd, &byte, 1) == 1) return byte;
        if (errno != EAGAIN && errno != EINTR) return closedDown;
    }
}

// Waits for a signal, then for the loop to take it and for the app to close down; an app that
// does not is ended by the signal itself, with its default action.
void watchClosing(int fd) {
    const auto signal = nextByte(fd, -1);
    if (!signal || *signal == closedDown) return;
    int waitMs = TerminationSignals::takingTimeMs;
    for (std::optional<char> next; (next = nextByte(fd, waitMs));) {
        if (*next == closedDown) return;
        if (*next == taken) waitMs = TerminationSignals::closingTimeMs;
    }
    std::signal(*signal, SIG_DFL);
    ::kill(::getpid(), *signal);
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> terminate) : terminate_(std::move(terminate)) {
    signalReceived = 0;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {}
        [[maybe_unused]] const ssize_t written = ::write(watchPipe[1], &taken, 1);
        if (terminate_) terminate_();
    });
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, watchPipe) == 0)
        watch_ = std::thread(watchClosing, watchPipe[0]);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : handledSignals) ::sigaction(signal, &action, nullptr);
}

bool TerminationSignals::received() { return signalReceived != 0; }

TerminationSignals::~TerminationSignals() {
    for (const int signal : handledSignals) std::signal(signal, SIG_DFL);
    if (watch_.joinable()) {
        [[maybe_unused]] const ssize_t written = ::write(watchPipe[1], &closedDown, 1);
        watch_.join();
    }
    notifier_.reset();
    for (int* pipe : {signalPipe, watchPipe})
        for (int i = 0; i < 2; ++i) {
            if (pipe[i] >= 0) ::close(pipe[i]);
            pipe[i] = -1;
        }
}

}  // namespace stackyard
