#include "cli/OutputStream.hpp"

#include <cerrno>
#include <csignal>
#include <string>

#include <sys/uio.h>
#include <unistd.h>

#include "core/FileIO.hpp"

namespace stackyard::CommandLineInterface {

bool writeAll(int fd, std::string_view bytes) {
    if (const auto ec = stackyard::writeAll(fd, bytes)) {
        errno = ec.value();  // callers tell a closed pipe (EPIPE) from other failures
        return false;
    }
    return true;
}

bool writeOutput(std::string_view text, Stream stream) {
    const int fd = stream == Stream::standardOutput ? STDOUT_FILENO : STDERR_FILENO;
    // The text and its line feed in one write, without copying a large output to append one.
    struct iovec parts[2] = {{const_cast<char*>(text.data()), text.size()}, {const_cast<char*>("\n"), 1}};
    ssize_t written;
    do {
        written = ::writev(fd, parts, 2);
    } while (written < 0 && errno == EINTR);
    if (written < 0) return false;
    const auto done = static_cast<std::size_t>(written);
    if (done == text.size() + 1) return true;
    // A short write (a pipe's buffer filled up): the rest goes as writeAll writes it.
    return writeAll(fd, text.substr(done)) && writeAll(fd, "\n");
}

void ignoreBrokenPipeSignal() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace stackyard::CommandLineInterface
