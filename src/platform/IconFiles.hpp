#pragma once
// Finding an icon's file by its theme name where no icon theme answers (a bare window manager
// has none): the hicolor theme of every icon folder, then the loose icons of the pixmaps
// folder, as the freedesktop icon theme rules fall back.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stackyard {

// The folders that hold icon themes, by precedence: $XDG_DATA_HOME/icons (~/.local/share/icons),
// ~/.icons, then "icons" in each folder of $XDG_DATA_DIRS (/usr/local/share:/usr/share).
std::vector<std::string> iconThemeFolders();
// The folders of loose icons: /usr/share/pixmaps.
std::vector<std::string> pixmapFolders();

// The file of the icon `name` (a name without extension; a trailing ".png", ".svg" or ".xpm" is
// dropped): a scalable hicolor icon first, then the largest fixed size, in the folders' order;
// then the pixmap folders. Nothing when no folder has it.
std::optional<std::string> findIconFile(std::string_view name, const std::vector<std::string>& themeFolders,
                                        const std::vector<std::string>& pixmapFolders);

}  // namespace stackyard
