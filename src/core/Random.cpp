#include "core/Random.hpp"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace stackyard {

namespace {

bool readUrandom(unsigned char* bytes, std::size_t size) {
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    while (size > 0) {
        const ssize_t n = ::read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    ::close(fd);
    return size == 0;
}

}  // namespace

void fillRandomBytes(void* buffer, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const ssize_t n = ::getrandom(bytes, size, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            // A kernel without getrandom (older than 3.17) still has the device.
            if (readUrandom(bytes, size)) return;
            std::abort();  // no randomness at all: ids could repeat, so do not go on
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

std::uint64_t randomUInt64() {
    std::uint64_t value = 0;
    fillRandomBytes(&value, sizeof value);
    return value;
}

double randomUnitInterval() { return static_cast<double>(randomUInt64() >> 11) * 0x1.0p-53; }

}  // namespace stackyard
