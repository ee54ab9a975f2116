/*
 * Reads one desktop file into a plain value and answers questions about it. The bytes are read
 * whole under a size limit, parsed by GLib's key file parser and accepted only for an application
 * whose TryExec program, if named, is found. The fields are then copied out, so shouldShow and
 * takesFiles work from the stored values without going back to the disk.
 */
#include "platform/DesktopEntryFile.hpp"

#include <glib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace stackyard {

namespace {

// Desktop files are a few kilobytes; anything this large is no application.
constexpr off_t maxDesktopFileBytes = 1 << 20;
constexpr const char* group = "Desktop Entry";

struct KeyFileFree {
    void operator()(GKeyFile* keys) const { g_key_file_unref(keys); }
};
struct TextFree {
    void operator()(gchar* text) const { g_free(text); }
};
using Text = std::unique_ptr<gchar, TextFree>;

// The bytes of a desktop file, read without blocking: nothing for a named pipe, a device, a
// folder, or a file that is too large.
std::optional<std::string> readDesktopFile(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe. The type
    // and size are then checked on the open descriptor, so they belong to the very file that is
    // read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> bytes;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= maxDesktopFileBytes) {
        std::string content(static_cast<std::size_t>(status.st_size), '\0');
        std::size_t done = 0;
        // A read may return fewer bytes than asked for, so it is repeated until the size seen by
        // fstat is reached, or until end of file or an error.
        for (ssize_t n = 0;
             done < content.size() && (n = ::read(fd, content.data() + done, content.size() - done)) > 0;)
            done += static_cast<std::size_t>(n);
        // Drops the unfilled zero bytes when the file got shorter after fstat.
        content.resize(done);
        bytes = std::move(content);
    }
    ::close(fd);
    return bytes;
}

std::string text(GKeyFile* keys, const char* key) {
    // A missing key gives null, which becomes an empty string: callers can't tell it from an empty
    // value.
    const Text value(g_key_file_get_string(keys, group, key, nullptr));
    return value ? value.get() : "";
}

std::string localeText(GKeyFile* keys, const char* key) {
    // A null locale means the current one; GLib falls back to the untranslated value when there is
    // no translation.
    const Text value(g_key_file_get_locale_string(keys, group, key, nullptr, nullptr));
    return value ? value.get() : "";
}

bool flag(GKeyFile* keys, const char* key) { return g_key_file_get_boolean(keys, group, key, nullptr) != FALSE; }

std::vector<std::string> list(GKeyFile* keys, const char* key) {
    std::vector<std::string> values;
    gchar** items = g_key_file_get_string_list(keys, group, key, nullptr, nullptr);
    // A missing key leaves items null, hence the check; g_strfreev accepts null too.
    for (gchar** item = items; item && *item; ++item) values.emplace_back(*item);
    g_strfreev(items);
    return values;
}

bool programFound(const std::string& program) {
    // An entry without TryExec sets no condition.
    if (program.empty()) return true;
    const Text found(g_find_program_in_path(program.c_str()));
    return found != nullptr;
}

}  // namespace

std::optional<DesktopEntryFile> DesktopEntryFile::read(const std::string& path) {
    const auto bytes = readDesktopFile(path);
    if (!bytes) return std::nullopt;
    const std::unique_ptr<GKeyFile, KeyFileFree> owned(g_key_file_new());
    GKeyFile* keys = owned.get();
    if (!g_key_file_load_from_data(keys, bytes->data(), bytes->size(), G_KEY_FILE_NONE, nullptr)) return std::nullopt;
    const Text start(g_key_file_get_start_group(keys));
    // The null check comes first because a file without any group has no start group.
    if (!start || std::string_view(start.get()) != group || text(keys, "Type") != "Application") return std::nullopt;
    if (!programFound(text(keys, "TryExec"))) return std::nullopt;
    // Hidden and NoDisplay entries are still returned with their flags set; leaving them out is up
    // to shouldShow.
    DesktopEntryFile entry{.location = path,
                           .name = localeText(keys, "Name"),
                           .untranslatedName = text(keys, "Name"),
                           .exec = text(keys, "Exec"),
                           .workingFolder = text(keys, "Path"),
                           .terminal = flag(keys, "Terminal"),
                           .hidden = flag(keys, "Hidden"),
                           .noDisplay = flag(keys, "NoDisplay"),
                           .onlyShowIn = list(keys, "OnlyShowIn"),
                           .notShowIn = list(keys, "NotShowIn")};
    // Must come before the display name is settled, so that an entry with neither name shows
    // "Unnamed" there too. untranslatedName stays empty.
    if (entry.name.empty()) entry.name = "Unnamed";
    entry.displayName = localeText(keys, "X-GNOME-FullName");
    if (entry.displayName.empty()) entry.displayName = entry.name;
    if (const std::string icon = localeText(keys, "Icon"); !icon.empty()) entry.icon = icon;
    return entry;
}

bool DesktopEntryFile::shouldShow(std::string_view currentDesktops) const {
    if (noDisplay || hidden) return false;
    std::vector<std::string_view> desktops;
    for (std::size_t start = 0; start < currentDesktops.size();) {
        // The last name has no colon after it, so the end is capped at the size; npos + 1 would
        // wrap to 0 and start the loop over. "ubuntu:GNOME" gives 0 to 6, then 7 to 12, and start
        // 13 ends it. Empty parts are skipped.
        const std::size_t end = std::min(currentDesktops.find(':', start), currentDesktops.size());
        if (end > start) desktops.push_back(currentDesktops.substr(start, end - start));
        start = end + 1;
    }
    // The first desktop of the list that either list names decides; neither: only OnlyShowIn counts.
    for (const auto desktop : desktops) {
        // OnlyShowIn is asked first, so a desktop named in both lists shows the entry.
        for (const auto& shown : onlyShowIn)
            if (shown == desktop) return true;
        for (const auto& kept : notShowIn)
            if (kept == desktop) return false;
    }
    // With "GNOME" as the desktop, OnlyShowIn "KDE" alone hides the entry, while NotShowIn "KDE"
    // alone leaves it shown.
    return onlyShowIn.empty();
}

bool DesktopEntryFile::takesFiles() const {
    for (const std::string_view code : {"%f", "%F", "%u", "%U"})
        if (exec.find(code) != std::string::npos) return true;
    return false;
}

}  // namespace stackyard
