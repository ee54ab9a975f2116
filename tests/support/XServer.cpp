#include "support/XServer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace stackyard::test {

namespace {

// The program's path through PATH; empty when it is not found.
std::string programPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string paths = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= paths.size()) {
        const std::size_t end = paths.find(':', start);
        const std::string folder = paths.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!folder.empty() && ::access((folder + "/" + name).c_str(), X_OK) == 0) return folder + "/" + name;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

bool programExists(const std::string& name) { return !programPath(name).empty(); }

}  // namespace

pid_t spawnBackground(const std::vector<std::string>& argv,
                      const std::vector<std::pair<std::string, std::optional<std::string>>>& environment,
                      const std::string& logFile) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& [changed, value] : environment) replaced = replaced || changed == name;
        if (!replaced) env.push_back(entry);
    }
    for (const auto& [name, value] : environment)
        if (value) env.push_back(name + "=" + *value);
    std::vector<char*> envp, args;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> copy = argv;
    for (auto& a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

bool hasExited(pid_t pid, int* status) {
    int local = 0;
    const pid_t done = ::waitpid(pid, &local, WNOHANG);
    if (done == pid && status) *status = local;
    return done == pid || done < 0;
}

int endProcess(pid_t pid, int graceMs) {
    if (pid <= 0) return -1;
    int status = 0;
    if (hasExited(pid, &status)) return status;
    ::kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (hasExited(pid, &status)) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return status;
}

namespace {

// Held while a test's X server starts or ends, across the tests running side by side. A server
// that ends removes its display's socket last: a server started meanwhile on the number just
// freed would lose its socket to it and be unreachable, as would one of two servers choosing
// the same number at the same moment.
class ServerLock {
public:
    ServerLock() : fd_(::open("/tmp/stackyard-test-xvfb.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~ServerLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    ServerLock(const ServerLock&) = delete;
    ServerLock& operator=(const ServerLock&) = delete;

private:
    int fd_;
};

}  // namespace

namespace {

// Whether the display's socket takes a connection within two seconds.
bool acceptsConnections(int display) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
    if (path.size() >= sizeof address.sun_path) return false;
    std::copy(path.begin(), path.end(), address.sun_path);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        if (connected) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace

std::string XServer::startOn(int display) {
    // Xvfb writes the display's number to the pipe once it is ready; it ends at once when the
    // display is taken. Without -noreset it resets whenever its last client leaves (a test's
    // xdotool, say), and a client connecting meanwhile, the app among them, is turned away.
    int ready[2];
    if (::pipe(ready) != 0) return {};
    const std::string fd = std::to_string(ready[1]);
    std::vector<std::string> argv = {
        "Xvfb",    ":" + std::to_string(display), "-displayfd", fd, "-screen", "0", "1280x800x24", "-nolisten", "tcp",
        "-noreset"};
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    // Forked by hand rather than spawned: the server is told to end with this process, so a
    // test that crashes before its destructor runs leaves no X server behind.
    const std::string program = programPath("Xvfb");
    const pid_t parent = ::getpid();
    serverPid_ = ::fork();
    if (serverPid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::close(ready[0]);
        ::execv(program.c_str(), args.data());
        ::_exit(127);
    }
    ::close(ready[1]);
    if (serverPid_ < 0) {
        serverPid_ = -1;
        ::close(ready[0]);
        return {};
    }
    std::string number;
    pollfd waitFor{ready[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
        if (::poll(&waitFor, 1, 100) <= 0) continue;
        char buffer[32];
        const ssize_t n = ::read(ready[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(ready[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) {
        endProcess(serverPid_);
        serverPid_ = -1;
        return {};
    }
    return ":" + number;
}

XServer::XServer(bool withWindowManager) {
    if (!programExists("Xvfb")) {
        problem_ = "Xvfb is not installed";
        return;
    }
    // Each test asks for a display number of its own, spread by its process id, rather than
    // letting Xvfb take the lowest free one: a number just freed by a server still cleaning up
    // (one that ended with its test process, say) would lose its socket to that cleanup.
    const ServerLock heldUntilStarted;
    const int first = 20 + static_cast<int>(::getpid() % 400) * 2;
    for (int display = first; display < first + 40 && display_.empty(); ++display) {
        display_ = startOn(display);
        // A server that said it was ready yet takes no connection is ended and another started.
        if (!display_.empty() && !acceptsConnections(display)) {
            endProcess(serverPid_);
            serverPid_ = -1;
            display_.clear();
        }
    }
    if (display_.empty()) {
        problem_ = "Xvfb did not start";
        return;
    }
    if (!withWindowManager) return;
    if (!programExists("openbox")) {
        problem_ = "openbox is not installed";
        return;
    }
    // No key or mouse bindings: openbox's own Alt+Space (its window menu) would take the
    // summon key, as many desktops do; tests of that case grab the key themselves.
    char folder[] = "/tmp/stackyard-openbox-XXXXXX";
    if (::mkdtemp(folder)) {
        configFolder_ = folder;
        const std::string config = configFolder_ + "/rc.xml";
        if (FILE* file = std::fopen(config.c_str(), "w")) {
            std::fputs(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                "  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>\n"
                "  <keyboard></keyboard>\n  <mouse></mouse>\n</openbox_config>\n",
                file);
            std::fclose(file);
        }
    }
    windowManagerPid_ = spawnBackground({"openbox", "--sm-disable", "--config-file", configFolder_ + "/rc.xml"},
                                        {{"DISPLAY", display_}});
    // The window manager announces itself on the root window; give it a moment to take over.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

void XServer::stop() {
    if (windowManagerPid_ > 0) endProcess(windowManagerPid_);
    if (serverPid_ > 0) {
        const ServerLock heldUntilEnded;
        endProcess(serverPid_);
    }
    windowManagerPid_ = serverPid_ = -1;
}

XServer::~XServer() {
    stop();
    if (!configFolder_.empty()) {
        std::remove((configFolder_ + "/rc.xml").c_str());
        ::rmdir(configFolder_.c_str());
    }
}

}  // namespace stackyard::test
