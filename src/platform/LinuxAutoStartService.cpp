/*
 * Keeps the start-at-login setting as one desktop entry on disk, with no cached copy, so a change
 * made to the file elsewhere shows at the next status call. registerItem builds the text with
 * autoStartEntryText, which quotes the program through desktopExecArgument, and writes it; status
 * parses the file back with GLib. Reading, writing and removing each ask entryPath again, so they
 * meet at the same file only while the environment stays the same.
 */
#include "platform/LinuxAutoStartService.hpp"

#include <glib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <unistd.h>

#include "core/FileIO.hpp"
#include "core/Paths.hpp"

namespace stackyard {

namespace {

constexpr const char* entryGroup = G_KEY_FILE_DESKTOP_GROUP;
constexpr std::string_view loginItemArgument = "--login-item";
constexpr std::string_view deletedSuffix = " (deleted)";

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileFree>;

struct Free {
    void operator()(gpointer memory) const { g_free(memory); }
};
using GText = std::unique_ptr<char, Free>;

std::string configHome() {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base-directory rules say.
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    // An empty value fails the slash test too and falls back to .config in the home folder.
    if (configured && configured[0] == '/') return configured;
    return joinPath(homeFolder(), ".config");
}

// A boolean key that is present and reads as `value`; a malformed one counts as absent.
bool keyIs(GKeyFile* file, const char* key, bool value) {
    GError* error = nullptr;
    const bool read = g_key_file_get_boolean(file, entryGroup, key, &error);
    // GLib returns FALSE for an absent key as well, so without this check an entry that lacks
    // X-GNOME-Autostart-enabled would read as turned off.
    if (error) {
        g_error_free(error);
        return false;
    }
    return read == value;
}

std::string failure(const std::string& action, const std::string& path, int error) {
    return "Couldn't " + action + " " + abbreviatingTilde(path) + ": " + std::strerror(error) + ".";
}

}  // namespace

std::string desktopExecArgument(std::string_view argument) {
    constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    constexpr std::string_view escapedInQuotes = "\"`$\\";
    // An empty argument is quoted as well, or it would vanish from the command line.
    const bool quoted = argument.empty() || argument.find_first_of(reserved) != std::string_view::npos;
    std::string out;
    if (quoted) out += '"';
    // With both rules at work, /opt/My $App/50% becomes "/opt/My \$App/50%%": the space forces the
    // quotes, the dollar sign gets a backslash and the percent sign is doubled.
    for (const char c : argument) {
        if (quoted && escapedInQuotes.find(c) != std::string_view::npos) out += '\\';
        out += c;
        if (c == '%') out += '%';
    }
    if (quoted) out += '"';
    return out;
}

std::string autoStartEntryText(const std::string& executable) {
    const KeyFile file(g_key_file_new());
    const std::string exec = desktopExecArgument(executable) + " " + std::string(loginItemArgument);
    // The key file writes the string escapes (backslashes, line ends) over the Exec quoting.
    g_key_file_set_string(file.get(), entryGroup, G_KEY_FILE_DESKTOP_KEY_TYPE, G_KEY_FILE_DESKTOP_TYPE_APPLICATION);
    g_key_file_set_string(file.get(), entryGroup, G_KEY_FILE_DESKTOP_KEY_NAME, "Stackyard");
    g_key_file_set_string(file.get(), entryGroup, G_KEY_FILE_DESKTOP_KEY_COMMENT, "Start Stackyard when you log in");
    // A backslash from the quoting is doubled here, so \$ is stored as \\$ and reads back as \$.
    g_key_file_set_string(file.get(), entryGroup, G_KEY_FILE_DESKTOP_KEY_EXEC, exec.c_str());
    g_key_file_set_string(file.get(), entryGroup, G_KEY_FILE_DESKTOP_KEY_ICON, "stackyard");
    g_key_file_set_boolean(file.get(), entryGroup, G_KEY_FILE_DESKTOP_KEY_TERMINAL, false);
    g_key_file_set_boolean(file.get(), entryGroup, "X-GNOME-Autostart-enabled", true);
    gsize length = 0;
    const GText text(g_key_file_to_data(file.get(), &length, nullptr));
    return std::string(text.get(), length);
}

std::string LinuxAutoStartService::entryPath() {
    return joinPath(joinPath(configHome(), "autostart"), "stackyard.desktop");
}

std::optional<std::string> LinuxAutoStartService::runningExecutable() {
    auto path = currentExecutablePath();
    // Linux adds this suffix to the path of a running program whose file is gone; an entry holding
    // such a path would start nothing.
    if (!path || std::string_view(*path).ends_with(deletedSuffix)) return std::nullopt;
    return path;
}

AutoStartStatus LinuxAutoStartService::status() const {
    // The unknown path matters only when no active entry is found: an entry already in place still
    // reads as on.
    const auto off = executable_ ? AutoStartStatus::off : AutoStartStatus::unavailable;
    const auto text = readFile(entryPath());
    if (!text) return off;
    const KeyFile file(g_key_file_new());
    // Text that doesn't parse counts as off, like a file that can't be read, and registerItem can
    // then replace it.
    if (!g_key_file_load_from_data(file.get(), text->data(), text->size(), G_KEY_FILE_NONE, nullptr)) return off;
    if (!g_key_file_has_group(file.get(), entryGroup)) return off;
    if (keyIs(file.get(), G_KEY_FILE_DESKTOP_KEY_HIDDEN, true)) return off;
    if (keyIs(file.get(), "X-GNOME-Autostart-enabled", false)) return off;
    return AutoStartStatus::on;
}

std::optional<std::string> LinuxAutoStartService::registerItem() {
    if (!executable_) return "Stackyard can't start at login: the path of its program is unknown.";
    const std::string path = entryPath();
    // The autostart folder may not exist yet, so it is made before the entry is written into it.
    if (const auto error = createFolders(parentPath(path))) return failure("create", parentPath(path), error.value());
    if (const auto error = writeFileAtomically(path, autoStartEntryText(*executable_)))
        return failure("write", path, error.value());
    return std::nullopt;
}

std::optional<std::string> LinuxAutoStartService::unregisterItem() {
    const std::string path = entryPath();
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return failure("remove", path, errno);
    return std::nullopt;
}

}  // namespace stackyard
