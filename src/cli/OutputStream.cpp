#include "cli/OutputStream.hpp"

#include <cerrno>
#include <csignal>
#include <string>

#include <unistd.h>

namespace stackyard::CommandLineInterface {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool writeOutput(std::string_view text, Stream stream) {
    std::string line(text);
    line += '\n';
    return writeAll(stream == Stream::standardOutput ? STDOUT_FILENO : STDERR_FILENO, line);
}

void ignoreBrokenPipeSignal() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace stackyard::CommandLineInterface
