#include "platform/GioWorkspace.hpp"

#include "platform/DesktopExec.hpp"
#include "platform/IconFiles.hpp"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

namespace stackyard {

namespace {

constexpr std::string_view kFinderBundleID = "com.apple.finder";
constexpr std::string_view kTerminalBundleID = "com.apple.Terminal";
constexpr int kRevealTimeoutMs = 5000;  // long enough for the file manager to be started

struct Unref {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};
template <class T>
using Ref = std::unique_ptr<T, Unref>;

struct Free {
    void operator()(gpointer memory) const { g_free(memory); }
};
using GText = std::unique_ptr<char, Free>;

class ErrorSlot {
public:
    ErrorSlot() = default;
    ErrorSlot(const ErrorSlot&) = delete;
    ErrorSlot& operator=(const ErrorSlot&) = delete;
    ~ErrorSlot() {
        if (error_) g_error_free(error_);
    }
    GError** out() { return &error_; }
    std::string text() const { return error_ && error_->message ? error_->message : "unknown error"; }

private:
    GError* error_ = nullptr;
};

std::optional<std::string> locationOf(GAppInfo* info) {
    if (!info || !G_IS_DESKTOP_APP_INFO(info)) return std::nullopt;
    if (const char* file = g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(info))) return std::string(file);
    return std::nullopt;
}

Ref<GAppInfo> handlerForURL(const std::string& url) {
    const GText scheme(g_uri_parse_scheme(url.c_str()));
    if (!scheme) return nullptr;
    const GText lower(g_ascii_strdown(scheme.get(), -1));
    if (std::string_view(lower.get()) == "file") {
        const Ref<GFile> file(g_file_new_for_uri(url.c_str()));
        return Ref<GAppInfo>(g_file_query_default_handler(file.get(), nullptr, nullptr));
    }
    return Ref<GAppInfo>(g_app_info_get_default_for_uri_scheme(lower.get()));
}

std::string keyString(GDesktopAppInfo* info, const char* key) {
    const GText value(g_desktop_app_info_get_string(info, key));
    return value ? value.get() : "";
}

// Normalised and case-folded, for comparing names; empty for text that is not UTF-8.
std::string folded(const char* text) {
    if (!text) return {};
    const GText normal(g_utf8_normalize(text, -1, G_NORMALIZE_DEFAULT));
    if (!normal) return {};
    const GText fold(g_utf8_casefold(normal.get(), -1));
    return fold ? fold.get() : "";
}

// The folders that hold desktop files, by precedence: the user's own first.
std::vector<std::string> applicationFolders() {
    std::vector<std::string> folders{std::string(g_get_user_data_dir()) + "/applications/"};
    for (const gchar* const* dir = g_get_system_data_dirs(); dir && *dir; ++dir)
        folders.push_back(std::string(*dir) + "/applications/");
    return folders;
}

// Desktop files are a few kilobytes; anything this large is no application.
constexpr off_t maxDesktopFileBytes = 1 << 20;
// How deep the applications folders' sub-folders are looked into.
constexpr int maxApplicationFolderDepth = 8;

// Whether the path holds a desktop file that can be read without blocking. GLib reads every
// file it is pointed at and would wait for good on a named pipe put there.
bool isReadableDesktopFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= maxDesktopFileBytes;
}

// The bytes of a desktop file, read without blocking: nothing for a named pipe, a device, a
// folder, or a file that is too large. (This module stays apart from the core library, whose
// reader does the same for files that are no links.)
std::optional<std::string> readDesktopFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> bytes;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= maxDesktopFileBytes) {
        std::string content(static_cast<std::size_t>(status.st_size), '\0');
        std::size_t done = 0;
        for (ssize_t n = 0;
             done < content.size() && (n = ::read(fd, content.data() + done, content.size() - done)) > 0;)
            done += static_cast<std::size_t>(n);
        content.resize(done);
        bytes = std::move(content);
    }
    ::close(fd);
    return bytes;
}

// An application as the workspace names it: a desktop-file path, or a desktop id. Nothing when
// its file, or a file GLib might take for its id, is no regular file.
Ref<GDesktopAppInfo> loadApplication(const std::string& application) {
    if (application.empty()) return nullptr;
    if (application.front() == '/') {
        if (!isReadableDesktopFile(application)) return nullptr;
        return Ref<GDesktopAppInfo>(g_desktop_app_info_new_from_filename(application.c_str()));
    }
    // GLib finds "kde-foo.desktop" as kde/foo.desktop as well.
    std::vector<std::string> relatives{application};
    for (std::size_t dash = application.find('-'); dash != std::string::npos; dash = application.find('-', dash + 1)) {
        std::string relative = application;
        relative[dash] = '/';
        relatives.push_back(std::move(relative));
    }
    for (const auto& folder : applicationFolders())
        for (const auto& relative : relatives) {
            struct stat status {};
            if (::lstat((folder + relative).c_str(), &status) == 0 && !S_ISDIR(status.st_mode) &&
                !isReadableDesktopFile(folder + relative))
                return nullptr;
        }
    return Ref<GDesktopAppInfo>(g_desktop_app_info_new(application.c_str()));
}

// An application found in the applications folders.
struct ListedApplication {
    std::string id;
    std::string location;
    std::size_t folderRank = 0;  // 0 for the user's own folder
    Ref<GDesktopAppInfo> info;
};

// The names a folder holds, sorted, without "." and "..". None when it cannot be read.
std::vector<std::string> sortedNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir))
        if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The application a desktop file's bytes describe; nothing when they are no desktop entry.
Ref<GDesktopAppInfo> applicationFromBytes(const std::string& bytes) {
    GKeyFile* keys = g_key_file_new();
    GDesktopAppInfo* info = nullptr;
    if (g_key_file_load_from_data(keys, bytes.data(), bytes.size(), G_KEY_FILE_NONE, nullptr))
        info = g_desktop_app_info_new_from_keyfile(keys);
    g_key_file_unref(keys);
    return Ref<GDesktopAppInfo>(info);
}

// Every application of the applications folders, the first of each desktop id, each file read
// here without blocking. g_app_info_get_all would read them on the calling thread and wait for
// good on a named pipe among them.
class ApplicationLister {
public:
    std::vector<ListedApplication> list() && {
        const auto folders = applicationFolders();
        for (std::size_t rank = 0; rank < folders.size(); ++rank) walk(folders[rank], "", rank, 0);
        return std::move(out_);
    }

private:
    std::vector<ListedApplication> out_;
    std::set<std::string> seen_;

    // A sub-folder's files have ids with the sub-folder's name and a dash in front.
    void walk(const std::string& folder, const std::string& idPrefix, std::size_t rank, int depth) {
        for (const auto& name : sortedNames(folder)) {
            const std::string path = folder + name;
            struct stat status {};
            if (::stat(path.c_str(), &status) != 0) continue;
            if (S_ISDIR(status.st_mode)) {
                if (depth < maxApplicationFolderDepth) walk(path + "/", idPrefix + name + "-", rank, depth + 1);
            } else if (name.ends_with(".desktop")) {
                add(path, idPrefix + name, rank);
            }
        }
    }

    void add(const std::string& path, const std::string& id, std::size_t rank) {
        // The first file of an id shadows the others, readable or not.
        if (!seen_.insert(id).second) return;
        const auto bytes = readDesktopFile(path);
        if (!bytes) return;
        if (auto info = applicationFromBytes(*bytes))
            out_.push_back({.id = id, .location = path, .folderRank = rank, .info = std::move(info)});
    }
};

std::vector<ListedApplication> listApplications() { return ApplicationLister().list(); }

// Why the entry is not started, as a sentence naming it: its Exec line would run a folder's name
// as code, or cannot be used at all. Nothing when it may be started.
std::optional<std::string> entryRefusal(GDesktopAppInfo* info) {
    const char* commandLine = g_app_info_get_commandline(G_APP_INFO(info));
    const auto why = execLineRefusal(commandLine ? commandLine : "");
    if (!why) return std::nullopt;
    const char* name = g_app_info_get_name(G_APP_INFO(info));
    const char* location = g_desktop_app_info_get_filename(info);
    return "Stackyard doesn't start " + std::string(name ? name : "the application") +
           (location ? " (" + std::string(location) + ")" : std::string()) + ": " + *why + ".";
}

// Starts the entry's program with its Exec line expanded here, never through a shell. An entry
// that runs in a terminal cannot be started this way: its program would run without one and
// the launch would pass for a success.
void spawnEntry(GDesktopAppInfo* info, const std::vector<std::string>& files, const std::string& workingFolder,
                const Workspace::Completion& done) {
    if (auto refusal = entryRefusal(info)) return done(std::move(refusal));
    if (g_desktop_app_info_get_boolean(info, "Terminal")) return done("the application runs in a terminal");
    const char* name = g_app_info_get_name(G_APP_INFO(info));
    const char* location = g_desktop_app_info_get_filename(info);
    auto argv = expandExecLine(g_app_info_get_commandline(G_APP_INFO(info)), {.files = files,
                                                                              .name = name ? name : "",
                                                                              .icon = keyString(info, "Icon"),
                                                                              .location = location ? location : ""});
    if (!argv) return done("the application's command line cannot be used");
    std::vector<char*> cArgv;
    cArgv.reserve(argv->size());
    for (auto& word : *argv) cArgv.push_back(word.data());
    cArgv.push_back(nullptr);
    const std::string folder = workingFolder.empty() ? keyString(info, "Path") : workingFolder;
    ErrorSlot error;
    if (!g_spawn_async(folder.empty() ? nullptr : folder.c_str(), cArgv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr,
                       nullptr, nullptr, error.out()))
        return done(error.text());
    done(std::nullopt);
}

bool takesNoFiles(GDesktopAppInfo* info) {
    GAppInfo* app = G_APP_INFO(info);
    // Entries that run in a terminal are left to GIO, which knows how to wrap them.
    return !g_app_info_supports_files(app) && !g_app_info_supports_uris(app) &&
           !g_desktop_app_info_get_boolean(info, "Terminal");
}

const std::vector<std::pair<std::string_view, std::vector<std::string_view>>>& knownDesktopIds() {
    static const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> table{
        {"com.todesktop.230313mzl4w4u92", {"cursor.desktop"}},
        {"com.microsoft.VSCode", {"code.desktop", "com.visualstudio.code.desktop"}},
        {"dev.zed.Zed", {"dev.zed.Zed.desktop", "zed.desktop"}},
        {"com.sublimetext.4", {"sublime_text.desktop", "com.sublimetext.three.desktop"}},
        {kFinderBundleID,
         {"org.gnome.Nautilus.desktop", "org.kde.dolphin.desktop", "thunar.desktop", "nemo.desktop", "caja.desktop",
          "pcmanfm.desktop", "pcmanfm-qt.desktop"}},
    };
    return table;
}

// Each desktop's own terminal, then every other one in a fixed order.
std::vector<std::string_view> terminalDesktopIds(std::string_view currentDesktop) {
    static const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> byDesktop{
        {"GNOME", {"org.gnome.Terminal.desktop", "org.gnome.Console.desktop", "org.gnome.Ptyxis.desktop"}},
        {"KDE", {"org.kde.konsole.desktop"}},
        {"XFCE", {"xfce4-terminal.desktop"}},
        {"MATE", {"mate-terminal.desktop"}},
        {"X-CINNAMON", {"org.gnome.Terminal.desktop"}},
        {"LXQT", {"qterminal.desktop"}},
        {"LXDE", {"lxterminal.desktop"}},
    };
    static const std::vector<std::string_view> all{
        "org.gnome.Terminal.desktop",
        "org.gnome.Console.desktop",
        "org.gnome.Ptyxis.desktop",
        "org.kde.konsole.desktop",
        "xfce4-terminal.desktop",
        "mate-terminal.desktop",
        "qterminal.desktop",
        "lxterminal.desktop",
        "com.gexperts.Tilix.desktop",
        "kitty.desktop",
        "Alacritty.desktop",
        "org.wezfurlong.wezterm.desktop",
        "foot.desktop",
        "debian-xterm.desktop",
        "xterm.desktop",
    };
    std::vector<std::string_view> ids;
    size_t start = 0;
    while (start <= currentDesktop.size()) {
        size_t end = currentDesktop.find(':', start);
        if (end == std::string_view::npos) end = currentDesktop.size();
        std::string name(currentDesktop.substr(start, end - start));
        for (auto& c : name) c = static_cast<char>(g_ascii_toupper(c));
        for (const auto& [desktop, terminals] : byDesktop)
            if (desktop == name) ids.insert(ids.end(), terminals.begin(), terminals.end());
        start = end + 1;
    }
    ids.insert(ids.end(), all.begin(), all.end());
    return ids;
}

}  // namespace

std::vector<std::string> desktopIdsForBundleID(std::string_view bundleID, std::string_view currentDesktop) {
    std::vector<std::string_view> candidates;
    if (bundleID == kTerminalBundleID) candidates = terminalDesktopIds(currentDesktop);
    for (const auto& [bundle, ids] : knownDesktopIds())
        if (bundle == bundleID) candidates.insert(candidates.end(), ids.begin(), ids.end());
    const std::string own = std::string(bundleID) + ".desktop";
    candidates.push_back(own);
    std::vector<std::string> out;
    for (const auto id : candidates)
        if (std::find(out.begin(), out.end(), id) == out.end()) out.emplace_back(id);
    return out;
}

std::optional<std::string> GioWorkspace::applicationForBundleID(const std::string& bundleID) const {
    if (bundleID.empty()) return std::nullopt;
    if (bundleID == kFinderBundleID) {
        const Ref<GAppInfo> handler(g_app_info_get_default_for_type("inode/directory", FALSE));
        if (auto location = locationOf(handler.get())) return location;
    }
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    for (const auto& id : desktopIdsForBundleID(bundleID, desktop ? desktop : "")) {
        const Ref<GDesktopAppInfo> info = loadApplication(id);
        if (auto location = locationOf(G_APP_INFO(info.get()))) return location;
    }
    return std::nullopt;
}

std::optional<std::string> GioWorkspace::applicationNamed(const std::string& name) const {
    const std::string wanted = folded(name.c_str());
    if (wanted.empty()) return std::nullopt;
    const std::vector<ListedApplication> applications = listApplications();
    const ListedApplication* best = nullptr;
    for (const auto& application : applications) {
        GAppInfo* app = G_APP_INFO(application.info.get());
        std::string stem = application.id;
        if (stem.size() > 8 && stem.ends_with(".desktop")) stem.resize(stem.size() - 8);
        const bool matches = folded(g_app_info_get_name(app)) == wanted ||
                             folded(keyString(application.info.get(), "Name").c_str()) == wanted ||
                             folded(stem.c_str()) == wanted;
        if (!matches) continue;
        if (!best || application.folderRank < best->folderRank ||
            (application.folderRank == best->folderRank && application.id < best->id))
            best = &application;
    }
    return best ? std::optional(best->location) : std::nullopt;
}

std::optional<std::string> GioWorkspace::applicationForURL(const std::string& url) const {
    return locationOf(handlerForURL(url).get());
}

void GioWorkspace::openURL(const std::string& url, Completion done) {
    const Ref<GAppInfo> handler = handlerForURL(url);
    if (!handler) return done("no application opens " + url);
    std::string text = url;
    GList uris{.data = text.data(), .next = nullptr, .prev = nullptr};
    const Ref<GAppLaunchContext> context(g_app_launch_context_new());
    ErrorSlot error;
    if (!g_app_info_launch_uris(handler.get(), &uris, context.get(), error.out())) return done(error.text());
    done(std::nullopt);
}

void GioWorkspace::openFolders(const std::string& application, const std::vector<std::string>& folders,
                               Completion done) {
    const Ref<GDesktopAppInfo> info = loadApplication(application);
    if (!info) return done("no application at " + application);
    // GIO pastes a file's shell-quoted path wherever its code stands, also where a shell or a
    // script reads it again: such an entry is refused before GIO sees it.
    if (auto refusal = entryRefusal(info.get())) return done(std::move(refusal));
    if (!folders.empty() && takesNoFiles(info.get())) return spawnEntry(info.get(), {}, folders.front(), done);
    GList* files = nullptr;
    for (auto it = folders.rbegin(); it != folders.rend(); ++it)
        files = g_list_prepend(files, g_file_new_for_path(it->c_str()));
    const Ref<GAppLaunchContext> context(g_app_launch_context_new());
    ErrorSlot error;
    const bool launched = g_app_info_launch(G_APP_INFO(info.get()), files, context.get(), error.out());
    g_list_free_full(files, g_object_unref);
    if (!launched) return done(error.text());
    done(std::nullopt);
}

std::optional<std::string> GioWorkspace::launchRefusal(const std::string& application) const {
    const Ref<GDesktopAppInfo> info = loadApplication(application);
    return info ? entryRefusal(info.get()) : std::nullopt;
}

void GioWorkspace::launchApplication(const std::string& application, const std::vector<std::string>& arguments,
                                     Completion done) {
    const Ref<GDesktopAppInfo> info = loadApplication(application);
    if (!info) return done("no application at " + application);
    spawnEntry(info.get(), arguments, {}, done);
}

void GioWorkspace::reveal(const std::string& path, Completion done) {
    const Ref<GFile> file(g_file_new_for_path(path.c_str()));
    const GText uri(g_file_get_uri(file.get()));
    const Ref<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (bus) {
        GVariantBuilder items;
        g_variant_builder_init(&items, G_VARIANT_TYPE("as"));
        g_variant_builder_add(&items, "s", uri.get());
        GVariant* reply =
            g_dbus_connection_call_sync(bus.get(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                        "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(ass)", &items, ""),
                                        nullptr, G_DBUS_CALL_FLAGS_NONE, kRevealTimeoutMs, nullptr, nullptr);
        if (reply) {
            g_variant_unref(reply);
            return done(std::nullopt);
        }
    }
    const Ref<GFile> parent(g_file_get_parent(file.get()));
    const GText parentURI(g_file_get_uri(parent ? parent.get() : file.get()));
    openURL(parentURI.get(), std::move(done));
}

std::optional<ApplicationIconInfo> GioWorkspace::applicationIcon(const std::string& application) const {
    const Ref<GDesktopAppInfo> info = loadApplication(application);
    if (!info) return std::nullopt;
    GIcon* icon = g_app_info_get_icon(G_APP_INFO(info.get()));  // owned by the entry
    if (!icon) return std::nullopt;
    if (G_IS_FILE_ICON(icon)) {
        const GText path(g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon))));
        if (!path) return std::nullopt;
        return ApplicationIconInfo{.file = std::string(path.get())};
    }
    if (G_IS_THEMED_ICON(icon)) {
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
        if (!names || !names[0]) return std::nullopt;
        return ApplicationIconInfo{.themedName = std::string(names[0]),
                                   .file = findIconFile(names[0], iconThemeFolders(), pixmapFolders())};
    }
    return std::nullopt;
}

std::optional<DesktopEntry> GioWorkspace::desktopEntry(const std::string& application) const {
    const Ref<GDesktopAppInfo> info = loadApplication(application);
    if (!info) return std::nullopt;
    GAppInfo* app = G_APP_INFO(info.get());
    DesktopEntry entry;
    if (const char* id = g_app_info_get_id(app))
        entry.id = id;
    else if (const char* file = g_desktop_app_info_get_filename(info.get())) {
        const GText base(g_path_get_basename(file));
        entry.id = base.get();
    }
    if (entry.id.size() > 8 && entry.id.ends_with(".desktop")) entry.id.resize(entry.id.size() - 8);
    if (const char* name = g_app_info_get_name(app)) entry.name = name;
    const std::string icon = keyString(info.get(), "Icon");
    if (!icon.empty()) entry.icon = icon;
    return entry;
}

std::vector<DesktopApplication> listDesktopApplications() {
    std::vector<std::pair<std::string, DesktopApplication>> keyed;
    for (const auto& application : listApplications()) {
        auto* app = G_APP_INFO(application.info.get());
        if (!g_app_info_should_show(app)) continue;
        if (application.id == stackyardDesktopID) continue;
        const char* name = g_app_info_get_display_name(app);
        if (!name) continue;
        keyed.push_back({folded(name), DesktopApplication{.name = name, .location = application.location}});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DesktopApplication> applications;
    applications.reserve(keyed.size());
    for (auto& [key, application] : keyed) applications.push_back(std::move(application));
    return applications;
}

}  // namespace stackyard
