#pragma once
// Where a running app listens for a second start of itself.
#include <optional>
#include <string>

namespace stackyard {

// In the per-user runtime folder (`runtimeFolder`, $XDG_RUNTIME_DIR) when it is an absolute
// folder that belongs to this user and nobody else can enter: "stackyard-" and a digest of
// the data folder, so apps on different data folders never meet. Without one, under the same
// name in "stackyard-<uid>" inside `temporaryFolder`, made private to this user (mode 0700)
// when missing, so an app and a second start meet there whatever their paths' lengths;
// when something else stands there, in the data folder's private Automation folder. Nothing
// when the path is too long for a local socket.
std::optional<std::string> appSocketPath(const std::string& dataFolder, const std::optional<std::string>& runtimeFolder,
                                         const std::string& temporaryFolder = "/tmp");

// The one message a second start sends: show the launcher.
inline constexpr const char* reopenMessage = "reopen\n";

}  // namespace stackyard
