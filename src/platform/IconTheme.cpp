/*
 * Resolves an icon name to a file by following the desktop theme's index files. findThemedIconFile
 * first builds the chain of themes from their Inherits lists, then searches them in that order, so
 * a poor size in an earlier theme still beats an exact one in a parent. Within a theme, the
 * folders its index describes are checked on disk, and the first matching size or else the nearest
 * is taken. Hicolor without an index and the pixmap folders are left to findIconFile.
 */
#include "platform/IconTheme.hpp"

#include <glib.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

#include <sys/stat.h>

#include "core/FileIO.hpp"
#include "core/Paths.hpp"
#include "platform/IconFiles.hpp"

namespace stackyard {

namespace {

constexpr std::size_t maxIndexBytes = std::size_t{256} * 1024;
// Bounds the chain, and with it the index files read, however long the Inherits lists are; hicolor
// is added on top of this number.
constexpr std::size_t maxInheritedThemes = 16;
constexpr const char* iconThemeGroup = "Icon Theme";

// One folder of a theme as its index describes it.
struct ThemeFolder {
    std::string path;  // relative to the theme
    int size = 0, minSize = 0, maxSize = 0, threshold = 2, scale = 1;
    enum class Type { fixed, scalable, threshold } type = Type::threshold;

    // Whether the folder serves this size as it is. A threshold folder of size 48 with threshold 2
    // takes 46 to 50.
    bool matches(int side) const {
        switch (type) {
            case Type::fixed: return side == size;
            case Type::scalable: return minSize <= side && side <= maxSize;
            case Type::threshold: return size - threshold <= side && side <= size + threshold;
        }
        return false;
    }
    // How many pixels the side lies outside the range that matches accepts, 0 inside it. For a
    // side of 64, a fixed folder of 48 gives 16, and a threshold folder of 48 with threshold 2
    // gives 14.
    int distance(int side) const {
        switch (type) {
            case Type::fixed: return std::abs(size - side);
            case Type::scalable: return side < minSize ? minSize - side : side > maxSize ? side - maxSize : 0;
            case Type::threshold:
                return side < size - threshold   ? size - threshold - side
                       : side > size + threshold ? side - size - threshold
                                                 : 0;
        }
        return INT_MAX;
    }
};

struct ThemeIndex {
    std::vector<std::string> inherits;
    std::vector<ThemeFolder> folders;
};

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_unref(file); }
};

// A missing key gives an empty list: count stays 0 and g_strfreev accepts null. Empty items, as a
// trailing comma may leave, are dropped.
std::vector<std::string> listValue(GKeyFile* file, const char* group, const char* key) {
    std::vector<std::string> out;
    gsize count = 0;
    gchar** values = g_key_file_get_string_list(file, group, key, &count, nullptr);
    for (gsize i = 0; i < count; ++i)
        if (values[i][0] != '\0') out.emplace_back(values[i]);
    g_strfreev(values);
    return out;
}

int integerValue(GKeyFile* file, const char* group, const char* key, int fallback) {
    // The error tells a missing or malformed number from a real 0, since GLib returns 0 for both.
    GError* error = nullptr;
    const int value = g_key_file_get_integer(file, group, key, &error);
    if (error) {
        g_error_free(error);
        return fallback;
    }
    return value;
}

// The index of the theme from the first theme folder that has one.
std::optional<ThemeIndex> readThemeIndex(std::string_view theme, const std::vector<std::string>& themeFolders) {
    for (const auto& folder : themeFolders) {
        // Read only as a regular file of a sane size, never blocking on a named pipe.
        const auto bytes =
            readBoundedRegularFile(resolvedPath(folder + "/" + std::string(theme) + "/index.theme"), maxIndexBytes);
        // An index that cannot be read or parsed does not end the search; the next theme folder
        // may hold a usable one.
        if (!bytes) continue;
        const std::unique_ptr<GKeyFile, KeyFileFree> file(g_key_file_new());
        g_key_file_set_list_separator(file.get(), ',');  // the icon theme index separates lists by commas
        if (!g_key_file_load_from_data(file.get(), bytes->data(), bytes->size(), G_KEY_FILE_NONE, nullptr)) continue;
        ThemeIndex index{.inherits = listValue(file.get(), iconThemeGroup, "Inherits")};
        for (const auto& path : listValue(file.get(), iconThemeGroup, "Directories")) {
            ThemeFolder entry{.path = path};
            entry.size = integerValue(file.get(), path.c_str(), "Size", 0);
            // A folder with no usable Size is left out, as the range defaults below are built on
            // it.
            if (entry.size <= 0) continue;
            entry.scale = integerValue(file.get(), path.c_str(), "Scale", 1);
            // Without MinSize and MaxSize, a scalable folder matches its Size alone.
            entry.minSize = integerValue(file.get(), path.c_str(), "MinSize", entry.size);
            entry.maxSize = integerValue(file.get(), path.c_str(), "MaxSize", entry.size);
            entry.threshold = integerValue(file.get(), path.c_str(), "Threshold", 2);
            gchar* type = g_key_file_get_string(file.get(), path.c_str(), "Type", nullptr);
            // A missing or unknown Type counts as Threshold. The view points into the string GLib
            // allocated, so that string is freed only after the comparisons.
            const std::string_view kind = type ? type : "Threshold";
            entry.type = kind == "Fixed"      ? ThemeFolder::Type::fixed
                         : kind == "Scalable" ? ThemeFolder::Type::scalable
                                              : ThemeFolder::Type::threshold;
            g_free(type);
            index.folders.push_back(std::move(entry));
        }
        return index;
    }
    return std::nullopt;
}

// A name that stays inside the folder it is looked up in.
bool isPlainName(std::string_view name) {
    // Applied to theme names as well as icon names, because Inherits values come from a file and
    // become part of a path.
    return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

bool exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::optional<std::string> lookUpInTheme(std::string_view name, std::string_view theme, const ThemeIndex& index,
                                         int pixelSide, const std::vector<std::string>& themeFolders) {
    std::optional<std::string> closest;
    int closestDistance = INT_MAX;
    for (const auto& entry : index.folders) {
        // Folders drawn for a display scale are skipped: the side asked for is already in device
        // pixels and is compared with unscaled sizes.
        if (entry.scale != 1) continue;
        // The index came from one theme folder, but files are looked for under all of them, so
        // icons a user adds to a system theme are found.
        for (const auto& folder : themeFolders)
            for (const char* extension : {".png", ".svg", ".xpm"}) {
                const std::string file =
                    folder + "/" + std::string(theme) + "/" + entry.path + "/" + std::string(name) + extension;
                if (!exists(file)) continue;
                if (entry.matches(pixelSide)) return file;
                // The strict comparison keeps the earlier file on a tie. Asked for 32 with fixed
                // folders of 24 and 48, the distances are 8 and 16, so the 24 is kept.
                if (const int distance = entry.distance(pixelSide); distance < closestDistance) {
                    closest = file;
                    closestDistance = distance;
                }
            }
    }
    return closest;
}

}  // namespace

std::optional<std::string> findThemedIconFile(std::string_view name, std::string_view theme, int pixelSide,
                                              const std::vector<std::string>& themeFolders,
                                              const std::vector<std::string>& pixmapFolders) {
    // An Icon value may still carry the file's extension.
    for (const std::string_view extension : {".png", ".svg", ".xpm"})
        if (name.size() > extension.size() && name.ends_with(extension)) name.remove_suffix(extension.size());
    if (!isPlainName(name)) return std::nullopt;
    // The theme, what it inherits (each once), hicolor last.
    std::vector<std::string> themes;
    std::set<std::string, std::less<>> seen;
    // Hicolor is refused here so that a theme inheriting it cannot move it ahead of other parents.
    // The seen set stops themes that inherit each other from looping.
    const auto add = [&](std::string_view candidate) {
        if (isPlainName(candidate) && candidate != "hicolor" && themes.size() < maxInheritedThemes &&
            seen.insert(std::string(candidate)).second)
            themes.emplace_back(candidate);
    };
    add(theme);
    // The loop goes by index because add appends to the vector it walks, which would invalidate
    // iterators. Parents queue up level by level: if A inherits B and C, and B inherits D, the
    // order is A, B, C, D.
    for (std::size_t i = 0; i < themes.size(); ++i)
        if (const auto index = readThemeIndex(themes[i], themeFolders))
            for (const auto& parent : index->inherits) add(parent);
    themes.emplace_back("hicolor");

    for (const auto& each : themes) {
        const auto index = readThemeIndex(each, themeFolders);
        if (index) {
            // Any other theme without an index is passed over. The pixmap list is left empty in
            // the call below, so loose icons wait until the whole chain has failed.
            if (auto file = lookUpInTheme(name, each, *index, pixelSide, themeFolders)) return file;
        } else if (each == "hicolor") {
            // A desktop without hicolor's index still has its usual folders.
            if (auto file = findIconFile(name, themeFolders, {})) return file;
        }
    }
    return findIconFile(name, {}, pixmapFolders);
}

}  // namespace stackyard
