#include "support/Process.hpp"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <csignal>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace stackyard::test {

namespace {

// The test's own environment with `changes` applied: a name given a value is set to it, a name
// given nothing is unset.
std::vector<std::string> childEnvironment(const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (!changes.count(name)) env.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) env.push_back(name + "=" + *value);
    return env;
}

// The null-terminated array of C strings that exec takes, pointing into `strings`.
std::vector<char*> execArray(std::vector<std::string>& strings) {
    std::vector<char*> array;
    array.reserve(strings.size() + 1);
    for (auto& s : strings) array.push_back(s.data());
    array.push_back(nullptr);
    return array;
}

// The child's three standard streams, as the parent holds them once the child is started.
struct ChildStreams {
    int input = -1;   // the child's standard input, written by the parent
    int output = -1;  // its standard output, read
    int error = -1;   // its standard error, read

    void closeAll() const {
        for (int fd : {input, output, error})
            if (fd >= 0) close(fd);
    }
};

// Starts the program with its standard streams on new pipes. Nothing when it is not installed.
std::optional<std::pair<pid_t, ChildStreams>> spawnWithPipes(std::vector<std::string> argv,
                                                             std::vector<std::string> env) {
    std::vector<char*> args = execArray(argv), envp = execArray(env);
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err)) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    const ChildStreams streams{.input = in[1], .output = out[0], .error = err[0]};
    if (spawned == ENOENT) {
        streams.closeAll();
        return std::nullopt;
    }
    if (spawned != 0) throw std::runtime_error(std::string("spawn failed: ") + std::strerror(spawned));
    return std::pair{pid, streams};
}

// Where an exchange with a child stands: what of the input is written, which streams are open.
struct ChildExchange {
    ChildStreams streams;
    const std::string& input;
    ProcessResult& result;
    size_t written = 0;
    bool inputOpen = false, outOpen = true, errOpen = true;
};

std::vector<pollfd> streamsToWatch(const ChildExchange& exchange) {
    std::vector<pollfd> fds;
    if (exchange.outOpen) fds.push_back({exchange.streams.output, POLLIN, 0});
    if (exchange.errOpen) fds.push_back({exchange.streams.error, POLLIN, 0});
    if (exchange.inputOpen) fds.push_back({exchange.streams.input, POLLOUT, 0});
    return fds;
}

// Writes what the pipe takes of the rest of the input; the input is closed once all is written
// or the child stopped reading.
void writeMoreInput(ChildExchange& exchange) {
    const std::string& input = exchange.input;
    const ssize_t n = write(exchange.streams.input, input.data() + exchange.written, input.size() - exchange.written);
    if (n > 0) exchange.written += static_cast<size_t>(n);
    if (n < 0 || exchange.written == input.size()) {
        close(exchange.streams.input);
        exchange.inputOpen = false;
    }
}

// Reads what one output stream has; at its end the stream is no longer watched.
void readMoreOutput(ChildExchange& exchange, int fd) {
    char buffer[65536];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    const bool isOutput = fd == exchange.streams.output;
    if (n <= 0)
        (isOutput ? exchange.outOpen : exchange.errOpen) = false;
    else
        (isOutput ? exchange.result.out : exchange.result.err).append(buffer, static_cast<size_t>(n));
}

// Writes `input` to the child and reads both of its output streams, all at once so that neither
// side waits on a full pipe, until both outputs end; every stream is closed afterwards.
void exchangeWithChild(ChildStreams streams, const std::string& input, ProcessResult& result) {
    ChildExchange exchange{.streams = streams, .input = input, .result = result, .inputOpen = !input.empty()};
    if (input.empty()) close(streams.input);
    while (exchange.outOpen || exchange.errOpen) {
        std::vector<pollfd> fds = streamsToWatch(exchange);
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        for (const auto& p : fds) {
            if (!p.revents) continue;
            if (p.fd == streams.input)
                writeMoreInput(exchange);
            else
                readMoreOutput(exchange, p.fd);
        }
    }
    if (exchange.inputOpen) close(streams.input);
    close(streams.output);
    close(streams.error);
}

// The child's exit code once it has ended; 128 plus the signal's number for a child a signal ended.
int exitCodeOfChild(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv,
                         const std::map<std::string, std::optional<std::string>>& environment,
                         const std::string& input) {
    // A child that exits before reading its input must not take the test down with it.
    std::signal(SIGPIPE, SIG_IGN);
    const auto child = spawnWithPipes(argv, childEnvironment(environment));
    if (!child) return {.exitCode = 127, .err = std::string(argv[0]) + ": not found"};
    ProcessResult result;
    exchangeWithChild(child->second, input, result);
    result.exitCode = exitCodeOfChild(child->first);
    return result;
}

ProcessResult gitStatus(const std::string& folder) {
    auto result = runProcess({"git", "-C", folder, "status"}, {{"GIT_CONFIG_NOSYSTEM", "1"}});
    result.out += result.err;
    return result;
}

}  // namespace stackyard::test
