#pragma once
// What the fuzz targets share: a private home for targets that reach the disk, so that no
// input ever touches the developer's own data.
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace stackyard::fuzz {

// HOME and XDG_DATA_HOME point into a fresh temporary folder (under $TMPDIR, else /tmp) for
// the life of the process.
inline const std::string& privateHome() {
    static const std::string home = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/stackyard-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        ::setenv("HOME", pattern.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (pattern + "/.local/share").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (pattern + "/.config").c_str(), 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        return pattern;
    }();
    return home;
}

}  // namespace stackyard::fuzz
