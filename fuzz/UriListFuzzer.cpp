// A dropped text/uri-list payload: every path it yields is an absolute local path without a
// NUL, goes back to a file URL that yields it again, and comes from a line of its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "state/UriList.hpp"

using namespace stackyard;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto paths = localPathsFromUriList(text);
    if (paths.size() > static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1) std::abort();
    for (const auto& path : paths) {
        if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) std::abort();
        const std::string url = fileURLFromLocalPath(path);
        if (url.empty()) continue;  // bytes GLib will not write as a URI
        const auto again = localPathsFromUriList(url);
        if (again.size() != 1 || again.front() != path) std::abort();
    }
    return 0;
}
