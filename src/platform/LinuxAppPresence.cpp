#include "platform/LinuxAppPresence.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace stackyard {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);
// A command line asking whether the app runs holds a shared lock on the file for a few
// microseconds; an app starting at that moment must not take it for a running instance.
constexpr int kLockRetries = 5;
constexpr auto kLockRetryInterval = std::chrono::milliseconds(10);

// At most this much of what a starting app says is kept: the end, where its reason is.
constexpr std::size_t kKeptStartOutput = 2000;

std::string describeExit(int status) {
    if (WIFEXITED(status)) return "it quit with status " + std::to_string(WEXITSTATUS(status)) + " before it was ready";
    if (WIFSIGNALED(status))
        return std::string("it was stopped by signal ") + strsignal(WTERMSIG(status)) + " before it was ready";
    return "it ended before it was ready";
}

// What a failed start said, as one line: each line without the program's "stackyard: ",
// blank lines left out. Nothing when it said nothing.
std::optional<std::string> startReason(const std::string& output) {
    std::string reason;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(start, end - start);
        start = end + 1;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        line = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
        if (line.rfind("stackyard: ", 0) == 0) line.erase(0, 11);
        if (!reason.empty()) reason += " ";
        reason += line;
    }
    if (reason.empty()) return std::nullopt;
    return reason;
}

// Reads what is there without waiting; false once the writing side is closed.
bool readAvailable(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<size_t>(n));
            if (into.size() > 2 * kKeptStartOutput) into.erase(0, into.size() - kKeptStartOutput);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && errno == EAGAIN;
    }
}

std::optional<std::int64_t> readProcessID(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(buffer, &end, 10);
    if (errno != 0 || end == buffer || value <= 0 || (*end != '\n' && *end != '\0')) return std::nullopt;
    return value;
}

// The environment the app starts with: this one, marked as a background start. Without a
// display the app still answers the mailbox, headless.
std::vector<std::string> startEnvironment() {
    std::vector<std::string> environment;
    bool hasPlatform = false;
    const std::string startMark = std::string(BackgroundStart::variable) + "=";
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, startMark.c_str(), startMark.size()) == 0) continue;
        environment.emplace_back(*e);
        hasPlatform |= std::strncmp(*e, "QT_QPA_PLATFORM=", 16) == 0;
    }
    environment.push_back(startMark + "1");
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!hasDisplay && !hasPlatform) environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    return environment;
}

// Starts the program with its standard error going to `errorFd`; gives posix_spawn's error
// number, 0 once it runs as `pid`.
int spawnApp(const std::string& executable, int errorFd, pid_t& pid) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errorFd, 2);
    // The app outlives this command: it must not keep the caller's current folder (and the
    // drive that holds it) busy.
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own, so the app outlives the terminal and the command that started it.
    // The command line ignores SIGPIPE for itself; the app and whatever it launches must not
    // inherit that, or pipelines in terminals it opens would report broken pipes.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> environment = startEnvironment();
    std::vector<char*> envp;
    envp.reserve(environment.size());
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string program = executable;
    char* argv[] = {program.data(), nullptr};
    const int error = ::posix_spawn(&pid, executable.c_str(), &actions, &attributes, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error;
}

// Waits until the app runs, its process ends or the time is up, reading what it says on
// `readEnd` meanwhile. Gives why it did not start; `pid` is 0 once its process is reaped.
std::optional<std::string> waitForApp(AppPresence& presence, pid_t& pid, int readEnd,
                                      std::chrono::milliseconds timeout) {
    std::string output;
    bool reading = true;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (presence.isAppRunning()) return std::nullopt;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            if (reading) readAvailable(readEnd, output);
            pid = 0;
            if (presence.isAppRunning()) return std::nullopt;
            return startReason(output).value_or(describeExit(status));
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        if (reading) {
            pollfd waiting{.fd = readEnd, .events = POLLIN, .revents = 0};
            (void)::poll(&waiting, 1, static_cast<int>(kPollInterval.count()));
            reading = readAvailable(readEnd, output);
        } else {
            std::this_thread::sleep_for(kPollInterval);
        }
    }
}

}  // namespace

std::optional<AppLock> AppLock::acquire(const std::string& lockPath) {
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::nullopt;
    for (int retry = 0;; ++retry) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The process id tells people which process to stop; a failed write only hides it.
            const std::string pid = std::to_string(::getpid()) + "\n";
            if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
            return AppLock(fd);
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || retry == kLockRetries) break;
        std::this_thread::sleep_for(kLockRetryInterval);
    }
    ::close(fd);
    return std::nullopt;
}

AppLock::AppLock(AppLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

AppLock& AppLock::operator=(AppLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

AppLock::~AppLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool AppLock::isAt(const std::string& lockPath) const {
    struct stat held {};
    struct stat there {};
    return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::lstat(lockPath.c_str(), &there) == 0 &&
           held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

LinuxAppPresence::LinuxAppPresence(std::string lockPath, std::string executable)
    : lockPath_(std::move(lockPath)), executable_(std::move(executable)) {}

bool LinuxAppPresence::isAppRunning() {
    if (startedPid_ > 0 && ::waitpid(startedPid_, nullptr, WNOHANG) == startedPid_) startedPid_ = 0;
    // Opening read-only never creates the file: no lock file means no app. O_NONBLOCK keeps
    // a pipe in its place from hanging the command.
    const int fd = ::open(lockPath_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

std::optional<std::int64_t> LinuxAppPresence::runningAppProcessID() {
    const int fd = ::open(lockPath_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<std::int64_t> pid;
    struct stat status {};
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (held && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) pid = readProcessID(fd);
    ::close(fd);
    return pid;
}

std::optional<std::string> LinuxAppPresence::startApp(std::chrono::milliseconds timeout) {
    if (executable_.empty()) return "its program could not be found";

    // The app's standard error, read until it is ready: when it cannot start, it says why.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::strerror(errno);
    const int readEnd = pipeFds[0];
    const int writeEnd = pipeFds[1];

    pid_t pid = 0;
    const int error = spawnApp(executable_, writeEnd, pid);
    ::close(writeEnd);
    if (error != 0) {
        ::close(readEnd);
        return std::strerror(error);
    }
    (void)::fcntl(readEnd, F_SETFL, O_NONBLOCK);

    std::optional<std::string> failure = waitForApp(*this, pid, readEnd, timeout);
    // The app may still write to it until it is ready; it ignores that nobody reads.
    ::close(readEnd);
    if (pid > 0) startedPid_ = pid;
    return failure;
}

namespace BackgroundStart {

bool begin() {
    const char* value = std::getenv(variable);
    if (!value) return false;
    ::unsetenv(variable);
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

void finish() {
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devNull >= 0) {
        ::dup2(devNull, 2);
        ::close(devNull);
    }
    // What the app launches gets the default again (an ignored signal is inherited).
    std::signal(SIGPIPE, SIG_DFL);
}

}  // namespace BackgroundStart

}  // namespace stackyard
