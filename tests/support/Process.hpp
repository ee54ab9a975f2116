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

// Runs a program to its end with the given environment changes (nothing = unset) and
// standard input, and collects both output streams.
ProcessResult runProcess(const std::vector<std::string>& argv,
                         const std::map<std::string, std::optional<std::string>>& environment = {},
                         const std::string& input = "");

}  // namespace stackyard::test
