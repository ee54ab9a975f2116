#include "state/UriList.hpp"

#include <optional>

#include <glib.h>

#include "core/Unicode.hpp"

namespace stackyard {

namespace {

constexpr std::string_view fileScheme = "file:";

std::optional<std::string> localPathOfURI(const std::string& uri) {
    // GLib would read the line only up to a NUL and take what comes before for the whole.
    if (uri.find('\0') != std::string::npos) return std::nullopt;
    if (uri.size() < fileScheme.size() || g_ascii_strncasecmp(uri.c_str(), fileScheme.data(), fileScheme.size()) != 0)
        return std::nullopt;
    gchar* host = nullptr;
    gchar* path = g_filename_from_uri(uri.c_str(), &host, nullptr);
    // A file on another machine is no folder of this one, though its path may name one here.
    const bool local = path && (!host || g_ascii_strcasecmp(host, "localhost") == 0);
    std::optional<std::string> result;
    if (local) result = std::string(path);
    g_free(path);
    g_free(host);
    return result;
}

}  // namespace

std::vector<std::string> localPathsFromUriList(std::string_view text) {
    std::vector<std::string> paths;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string line(unicode::trimmingWhiteSpace(text.substr(start, end - start)));
        if (!line.empty() && line.front() != '#')
            if (auto path = localPathOfURI(line)) paths.push_back(std::move(*path));
        start = end + 1;
    }
    return paths;
}

std::string fileURLFromLocalPath(const std::string& path) {
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (!uri) return {};
    std::string result(uri);
    g_free(uri);
    return result;
}

}  // namespace stackyard
