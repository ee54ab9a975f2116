#pragma once
// Keys and text sent through the X server with xdotool, as a person's keyboard sends them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/Process.hpp"

namespace stackyard::test {

// One or more keys, apart by spaces, as xdotool names them ("ctrl+comma Escape").
inline void pressKeys(const std::string& display, const std::string& keys) {
    std::vector<std::string> argv{"xdotool", "key", "--delay", "40"};
    for (std::size_t at = 0; at < keys.size();) {
        const std::size_t end = std::min(keys.find(' ', at), keys.size());
        argv.push_back(keys.substr(at, end - at));
        at = end + 1;
    }
    const auto result = runProcess(argv, {{"DISPLAY", display}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
}

inline void typeText(const std::string& display, const std::string& text) {
    const auto result = runProcess({"xdotool", "type", "--delay", "40", text}, {{"DISPLAY", display}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
}

}  // namespace stackyard::test
