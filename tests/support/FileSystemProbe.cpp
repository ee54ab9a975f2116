/*
 * Stands in front of the C library's path functions for the whole program, so that tests can see
 * which paths the code touches. While a FileSystemProbe lives, each intercepted call is noted as
 * its name and path, then passed to the next definition of that function. The constructor empties
 * the list and starts the noting, the destructor stops it, and calls() returns a copy. The flag
 * and the list belong to the process: calls from other threads are noted too, and two probes alive
 * together would disturb each other.
 */
#include "support/FileSystemProbe.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/stat.h>

#include <dirent.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace stackyard::test {

namespace {

// Initialised at compile time, so a call made before main() already reads false.
std::atomic<bool> armed{false};
std::mutex seenMutex;
// The list is built on first use, however early that comes. Use the returned reference only while
// holding seenMutex.
std::vector<std::string>& seen() {
    static std::vector<std::string> calls;
    return calls;
}

void note(const char* call, const char* path) {
    // Leaving early spares calls outside a probe the lock and the allocation. Relaxed order is
    // enough because the mutex protects the list; a call that races with arming may or may not be
    // noted.
    if (!armed.load(std::memory_order_relaxed)) return;
    // The mutex is not recursive, so nothing done under it may call one of the functions defined
    // below.
    const std::lock_guard lock(seenMutex);
    seen().push_back(std::string(call) + " " + (path ? path : "(fd)"));
}

template <typename Function>
Function next(const char* name) {
    // RTLD_NEXT starts the search after the object this code is in. Calling the function by its
    // plain name would come back here and recurse without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// The list is emptied before arming; the other way round, calls noted in between would be lost.
FileSystemProbe::FileSystemProbe() {
    {
        const std::lock_guard lock(seenMutex);
        seen().clear();
    }
    armed = true;
}

// The noted calls stay in the list until the next probe clears them.
FileSystemProbe::~FileSystemProbe() { armed = false; }

std::vector<std::string> FileSystemProbe::calls() const {
    const std::lock_guard lock(seenMutex);
    return seen();
}

}  // namespace stackyard::test

using stackyard::test::note;

// The C library's entry points that reach the file system by path. Each notes the call and
// hands it on to the next definition, the C library's own.
extern "C" {

// The real function is looked up once, at the first call. Noting comes before the call, so failed
// calls are listed too and errno is left as the real function set it. The trailing argument
// carries noexcept where the library's declaration has it.
#define STACKYARD_FORWARD(ret, name, params, args, path, ...)                 \
    ret name params __VA_ARGS__ {                                             \
        note(#name, path);                                                    \
        static const auto real = stackyard::test::next<ret(*) params>(#name); \
        return real args;                                                     \
    }

// A call stat("/tmp/a", &s) is noted as "stat /tmp/a". The variants that take a directory
// descriptor note only the path, so a relative one appears as it was given.
STACKYARD_FORWARD(int, stat, (const char* p, struct stat* s), (p, s), p, noexcept)
STACKYARD_FORWARD(int, stat64, (const char* p, struct stat64* s), (p, s), p, noexcept)
STACKYARD_FORWARD(int, lstat, (const char* p, struct stat* s), (p, s), p, noexcept)
STACKYARD_FORWARD(int, lstat64, (const char* p, struct stat64* s), (p, s), p, noexcept)
STACKYARD_FORWARD(int, fstatat, (int d, const char* p, struct stat* s, int f), (d, p, s, f), p, noexcept)
STACKYARD_FORWARD(int, fstatat64, (int d, const char* p, struct stat64* s, int f), (d, p, s, f), p, noexcept)
STACKYARD_FORWARD(int, statx, (int d, const char* p, int f, unsigned m, struct statx* s), (d, p, f, m, s), p, noexcept)
STACKYARD_FORWARD(int, access, (const char* p, int m), (p, m), p, noexcept)
STACKYARD_FORWARD(int, faccessat, (int d, const char* p, int m, int f), (d, p, m, f), p, noexcept)
STACKYARD_FORWARD(DIR*, opendir, (const char* p), (p), p)
STACKYARD_FORWARD(char*, realpath, (const char* p, char* r), (p, r), p, noexcept)
STACKYARD_FORWARD(ssize_t, readlink, (const char* p, char* b, size_t n), (p, b, n), p, noexcept)
STACKYARD_FORWARD(ssize_t, readlinkat, (int d, const char* p, char* b, size_t n), (d, p, b, n), p, noexcept)

#undef STACKYARD_FORWARD

// open and openat take a mode only with O_CREAT or O_TMPFILE. The parameter and argument lists
// are given with their own parentheses, which the function's type and call take as they are.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define STACKYARD_FORWARD_OPEN(name, params, args, path)                                \
    int name params {                                                                   \
        va_list rest;                                                                   \
        va_start(rest, flags);                                                          \
        const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(rest, mode_t) : 0; \
        va_end(rest);                                                                   \
        note(#name, path);                                                              \
        static const auto real = stackyard::test::next<int(*) params>(#name);           \
        return real args;                                                               \
    }
// NOLINTEND(bugprone-macro-parentheses)

STACKYARD_FORWARD_OPEN(open, (const char* p, int flags, ...), (p, flags, mode), p)
STACKYARD_FORWARD_OPEN(open64, (const char* p, int flags, ...), (p, flags, mode), p)
STACKYARD_FORWARD_OPEN(openat, (int d, const char* p, int flags, ...), (d, p, flags, mode), p)
STACKYARD_FORWARD_OPEN(openat64, (int d, const char* p, int flags, ...), (d, p, flags, mode), p)

#undef STACKYARD_FORWARD_OPEN
}
