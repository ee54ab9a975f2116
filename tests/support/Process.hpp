#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace stackyard::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program (looked up in PATH; exit code 127 when it is not installed) to its end with the given environment
// changes (nothing = unset) and standard input, and collects both output streams.
ProcessResult runProcess(const std::vector<std::string>& argv,
                         const std::map<std::string, std::optional<std::string>>& environment = {},
                         const std::string& input = "");

// `git status` in `folder`, without the system's git configuration: stdout and stderr together.
ProcessResult gitStatus(const std::string& folder);

}  // namespace stackyard::test
