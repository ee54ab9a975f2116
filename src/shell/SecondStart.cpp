/*
 * Hands this start over to a running app with plain POSIX socket calls and no event loop.
 * passToRunningApp looks at the lock first, then finds the socket path, builds the message from
 * the environment and lets tellRunningApp send it and read one answer line. No result means the
 * message was not sent in full, so this start carries on; any result, even an empty one, means it
 * was. Only the handover answer leads to a wait for the lock.
 */
#include "shell/SecondStart.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/FileIO.hpp"
#include "core/Paths.hpp"
#include "platform/LinuxAppPresence.hpp"
#include "shell/AppSocket.hpp"

namespace stackyard {

namespace {

// A variable set to an empty string counts as unset, so an empty DISPLAY does not pass for a
// display.
std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// Waits until the descriptor is ready for `events` or the deadline passes.
bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // Worked out anew each round, so a poll broken off by a signal does not lengthen the wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd entry{.fd = fd, .events = events, .revents = 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        // A hang-up or socket error counts as ready too, whatever `events` asks for; the recv that
        // follows tells them apart.
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

}  // namespace

AppMessage secondStartMessage(bool asLoginItem) {
    const auto platform = environmentValue("QT_QPA_PLATFORM");
    return AppMessage{.fromDisplay = (environmentValue("DISPLAY") || environmentValue("WAYLAND_DISPLAY")) &&
                                     platform.value_or("") != "offscreen",
                      .activationToken = environmentValue("XDG_ACTIVATION_TOKEN").value_or(""),
                      .startupID = environmentValue("DESKTOP_STARTUP_ID").value_or(""),
                      .atLogin = asLoginItem};
}

std::optional<std::string> tellRunningApp(const std::string& socketPath, const AppMessage& message,
                                          std::chrono::milliseconds replyTimeout) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its closing null byte: with the 108 bytes of sun_path on Linux, 107
    // characters still fit and 108 are refused.
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket) return std::nullopt;
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return std::nullopt;
    // A peer that went away meanwhile must not end this process with SIGPIPE.
    const std::string line = appMessageLine(message);
    if (::send(socket.get(), line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
        return std::nullopt;
    // The answer comes once the app has acted on the message.
    const auto deadline = std::chrono::steady_clock::now() + replyTimeout;
    std::string reply;
    char buffer[256];
    // A stream may deliver the line in pieces. One deadline covers all rounds, so an answer
    // trickling in cannot stretch the wait.
    while (reply.find('\n') == std::string::npos && reply.size() < maxAppMessageBytes) {
        if (!waitFor(socket.get(), POLLIN, deadline)) break;
        const ssize_t got = ::recv(socket.get(), buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        reply.append(buffer, static_cast<std::size_t>(got));
    }
    if (const auto end = reply.find('\n'); end != std::string::npos) reply.resize(end + 1);
    return reply;
}

bool passToRunningApp(bool asLoginItem, std::chrono::milliseconds handoverWait) {
    const std::string data = dataFolder();
    const std::string lockPath = joinPath(joinPath(data, "Automation"), "app.lock");
    LinuxAppPresence presence(lockPath);
    if (!presence.isAppRunning()) return false;
    const auto socketPath = appSocketPath(data, environmentValue("XDG_RUNTIME_DIR"));
    if (!socketPath) return false;
    const auto reply = tellRunningApp(*socketPath, secondStartMessage(asLoginItem), std::chrono::seconds(2));
    if (!reply) return false;
    // An empty answer after the two seconds also ends this start, since the message did go out.
    if (*reply != handoverReply) return true;
    // The app without a display is ending: this start becomes the app once its lock is free.
    const auto deadline = std::chrono::steady_clock::now() + handoverWait;
    while (presence.isAppRunning() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Also reached when the wait ran out with the lock still held.
    return false;
}

}  // namespace stackyard
