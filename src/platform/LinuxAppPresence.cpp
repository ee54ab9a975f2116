#include "platform/LinuxAppPresence.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/file.h>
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

std::string describeExit(int status) {
    if (WIFEXITED(status)) return "it quit with status " + std::to_string(WEXITSTATUS(status)) + " before it was ready";
    if (WIFSIGNALED(status)) return std::string("it was stopped by signal ") + strsignal(WTERMSIG(status)) + " before it was ready";
    return "it ended before it was ready";
}

}  // namespace

std::optional<AppLock> AppLock::acquire(const std::string& lockPath) {
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::nullopt;
    for (int retry = 0;; ++retry) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return AppLock(fd);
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
    return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::lstat(lockPath.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
           held.st_ino == there.st_ino;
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

std::optional<std::string> LinuxAppPresence::startApp(std::chrono::milliseconds timeout) {
    if (executable_.empty()) return "its program could not be found";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int stream : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", stream == 0 ? O_RDONLY : O_WRONLY, 0);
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

    // Without a display the app still answers the mailbox, headless.
    std::vector<std::string> environment;
    bool hasPlatform = false;
    for (char** e = environ; *e; ++e) {
        environment.emplace_back(*e);
        hasPlatform |= std::strncmp(*e, "QT_QPA_PLATFORM=", 16) == 0;
    }
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!hasDisplay && !hasPlatform) environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string program = executable_;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, executable_.c_str(), &actions, &attributes, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return std::strerror(error);

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (isAppRunning()) break;
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return isAppRunning() ? std::nullopt : std::optional<std::string>(describeExit(status));
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(kPollInterval);
    }
    startedPid_ = pid;
    return std::nullopt;
}

}  // namespace stackyard
