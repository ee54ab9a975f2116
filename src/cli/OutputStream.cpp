#include "cli/OutputStream.hpp"

#include <cerrno>
#include <csignal>
#include <string>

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
    std::string line(text);
    line += '\n';
    return writeAll(stream == Stream::standardOutput ? STDOUT_FILENO : STDERR_FILENO, line);
}

void ignoreBrokenPipeSignal() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace stackyard::CommandLineInterface
