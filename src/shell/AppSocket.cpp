#include "shell/AppSocket.hpp"

#include <cstdint>
#include <cstdio>

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/FileIO.hpp"
#include "core/Paths.hpp"

namespace stackyard {

namespace {

// 64-bit FNV-1a: enough to tell data folders apart, stable from one run to the next.
std::string digest(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

bool isPrivateFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & 077) == 0;
}

}  // namespace

std::optional<std::string> appSocketPath(const std::string& dataFolder, const std::optional<std::string>& runtimeFolder,
                                         const std::string& temporaryFolder) {
    const std::string name = "stackyard-" + digest(dataFolder) + ".sock";
    std::string path;
    if (runtimeFolder && runtimeFolder->starts_with("/") && isPrivateFolder(*runtimeFolder)) {
        path = joinPath(*runtimeFolder, name);
    } else if (const std::string own = joinPath(temporaryFolder, "stackyard-" + std::to_string(::geteuid()));
               !ensurePrivateFolder(own)) {
        // Made, or found, as this user's own folder that nobody else may enter; a link or
        // another user's folder in its place is refused by ensurePrivateFolder.
        path = joinPath(own, name);
    } else {
        path = joinPath(joinPath(dataFolder, "Automation"), "app.sock");
    }
    if (path.size() >= sizeof(sockaddr_un{}.sun_path)) return std::nullopt;
    return path;
}

}  // namespace stackyard
