#pragma once
// Finding an icon's file by its name in the desktop's icon theme, as the freedesktop icon
// theme rules do: the theme, the themes it inherits, then hicolor, each at the size closest to
// the one asked; then the loose icons of the pixmaps folders. Only the theme's index is read
// here, and only when it is a regular file of a sane size: the icon file found is for the
// caller to read the same careful way.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stackyard {

// The file of the icon `name` (without extension) in `theme` and the themes it inherits,
// hicolor last, for `pixelSide` device pixels: an exact size when a folder of the theme has
// one, else the closest; then the pixmap folders. The file may be anything that exists
// there: whether it can be read is the reader's question. Nothing when no folder has it.
std::optional<std::string> findThemedIconFile(std::string_view name, std::string_view theme, int pixelSide,
                                              const std::vector<std::string>& themeFolders,
                                              const std::vector<std::string>& pixmapFolders);

}  // namespace stackyard
