/*
 * Builds the list of icon folders from the environment and probes them for an icon by fixed path
 * patterns, without reading any theme index. findIconFile first reduces the name to a plain stem,
 * then tries the hicolor tree of the theme folders, and turns to loose pixmaps only when none of
 * those has the icon. The order of the folder lists is the precedence, and the first regular file
 * found wins.
 */
#include "platform/IconFiles.hpp"

#include <cstdlib>

#include <sys/stat.h>

namespace stackyard {

namespace {

// stat follows symbolic links, so a link to a regular file counts, while a dangling link or a
// folder does not.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Splits at colons and keeps absolute paths only: "/a::b:/c" gives "/a" and "/c".
std::vector<std::string> splitFolders(const std::string& list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start && list[start] == '/') out.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The icon's name without an image extension; nothing when it could name a file elsewhere.
std::optional<std::string> iconStem(std::string_view name) {
    std::string stem(name);
    // The extensions are tried once each in this order, so "a.svg.png" ends as "a". A name that is
    // nothing but ".png" is left whole, because the stem must not become empty here.
    for (const std::string_view extension : {".png", ".svg", ".xpm"})
        if (stem.size() > extension.size() && stem.ends_with(extension)) stem.resize(stem.size() - extension.size());
    if (stem.empty() || stem.find('/') != std::string::npos || stem == "." || stem == "..") return std::nullopt;
    return stem;
}

// The icon in the hicolor theme of one icons folder: scalable first, then the largest size.
std::optional<std::string> hicolorIcon(const std::string& folder, const std::string& stem) {
    static const char* const sizes[] = {"512x512", "256x256", "192x192", "128x128", "96x96", "72x72", "64x64",
                                        "48x48",   "36x36",   "32x32",   "24x24",   "22x22", "16x16"};
    const std::string theme = folder + "/hicolor/";
    for (const char* candidate : {"scalable/apps/", "symbolic/apps/"})
        if (const std::string file = theme + candidate + stem + ".svg"; isRegularFile(file)) return file;
    // The sizes run from large to small and size is the outer loop, so a 256x256 SVG is taken
    // before a 128x128 PNG.
    for (const char* size : sizes)
        for (const char* extension : {".png", ".svg"})
            if (const std::string file = theme + size + "/apps/" + stem + extension; isRegularFile(file)) return file;
    return std::nullopt;
}

std::optional<std::string> pixmapIcon(const std::string& folder, const std::string& stem) {
    for (const char* extension : {".png", ".svg", ".xpm"})
        if (const std::string file = folder + "/" + stem + extension; isRegularFile(file)) return file;
    return std::nullopt;
}

}  // namespace

std::vector<std::string> iconThemeFolders() {
    const std::string home = environment("HOME");
    std::string dataHome = environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is treated as unset. Without HOME as well, dataHome stays empty and
    // adds no folder, rather than one at the root.
    if (dataHome.empty() || dataHome.front() != '/') dataHome = home.empty() ? "" : home + "/.local/share";
    std::vector<std::string> folders;
    if (!dataHome.empty()) folders.push_back(dataHome + "/icons");
    if (!home.empty()) folders.push_back(home + "/.icons");
    std::vector<std::string> dataDirs = splitFolders(environment("XDG_DATA_DIRS"));
    // The defaults also apply when XDG_DATA_DIRS is set but holds no absolute path.
    if (dataDirs.empty()) dataDirs = {"/usr/local/share", "/usr/share"};
    for (const auto& dir : dataDirs) folders.push_back(dir + "/icons");
    return folders;
}

std::vector<std::string> pixmapFolders() { return {"/usr/share/pixmaps"}; }

std::optional<std::string> findIconFile(std::string_view name, const std::vector<std::string>& themeFolders,
                                        const std::vector<std::string>& pixmapFolders) {
    const auto stem = iconStem(name);
    if (!stem) return std::nullopt;
    // Folder order outranks size: a 16x16 icon in an earlier folder beats a scalable one in a
    // later folder.
    for (const auto& folder : themeFolders)
        if (auto file = hicolorIcon(folder, *stem)) return file;
    for (const auto& folder : pixmapFolders)
        if (auto file = pixmapIcon(folder, *stem)) return file;
    return std::nullopt;
}

}  // namespace stackyard
