#pragma once
// The folders dropped on a window, from the text/uri-list payload of the drop: one URI per
// line (CR LF, or LF alone), "#" lines are comments. Only local file URLs count: "file:///…"
// or "file://localhost/…", percent escapes decoded. Every other line (another scheme, another
// host, an escaped "/" or NUL, a raw NUL, text that is no URI) is left out, so a drop of web links gives
// nothing.
#include <string>
#include <string_view>
#include <vector>

namespace stackyard {

// The local paths of the list, in its order.
std::vector<std::string> localPathsFromUriList(std::string_view text);
// A local path as a file URL (percent-escaped), the form AppState.addDroppedFolders takes.
std::string fileURLFromLocalPath(const std::string& path);

}  // namespace stackyard
