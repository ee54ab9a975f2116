/*
 * Finds installed applications through their desktop files and starts them, either with GIO or by
 * expanding the Exec line here. Bundle ids, names and URLs resolve to a desktop file's path, and
 * the launching methods that take an application read its entry afresh through `loadApplication`.
 * An entry passes `entryRefusal` before it is started by either way, and code that would make GIO
 * search the applications folders asks `gioCannotLook` first. Launches report through `done`
 * before the method returns.
 */
#include "platform/GioWorkspace.hpp"

#include "platform/ApplicationFolders.hpp"
#include "platform/DesktopExec.hpp"
#include "platform/IconFiles.hpp"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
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
// Takes over a reference the caller already owns and adds none, so it suits GIO calls that return
// a new reference; a borrowed pointer put in here would be released once too often.
template <class T>
using Ref = std::unique_ptr<T, Unref>;

struct Free {
    void operator()(gpointer memory) const { g_free(memory); }
};
using GText = std::unique_ptr<char, Free>;

// Owns the error a GLib call may set. GLib expects the slot to be null on entry, so each slot
// serves one call.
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

// Copies the path, because GIO's string belongs to `info`. Nothing for a null handler, or for one
// that has no desktop file behind it.
std::optional<std::string> locationOf(GAppInfo* info) {
    if (!info || !G_IS_DESKTOP_APP_INFO(info)) return std::nullopt;
    if (const char* file = g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(info))) return std::string(file);
    return std::nullopt;
}

// Why GIO may not be asked about applications now: its look through the applications folders
// would never end (endlessApplicationFolder). Nothing when it may.
std::optional<std::string> gioCannotLook() {
    if (auto folder = endlessApplicationFolder())
        return "the applications folder " + *folder + " leads back into itself, so GIO would look through it for good";
    return std::nullopt;
}

Ref<GAppInfo> handlerForURL(const std::string& url) {
    if (gioCannotLook()) return nullptr;
    const GText scheme(g_uri_parse_scheme(url.c_str()));
    if (!scheme) return nullptr;
    const GText lower(g_ascii_strdown(scheme.get(), -1));
    if (std::string_view(lower.get()) == "file") {
        // For a file the handler depends on what the file is, not on the scheme: a folder and a
        // picture can have different ones.
        const Ref<GFile> file(g_file_new_for_uri(url.c_str()));
        return Ref<GAppInfo>(g_file_query_default_handler(file.get(), nullptr, nullptr));
    }
    return Ref<GAppInfo>(g_app_info_get_default_for_uri_scheme(lower.get()));
}

// Normalised and case-folded, for comparing names; empty for text that is not UTF-8.
std::string folded(const std::string& text) {
    // Normalising first makes an accented letter equal whether it is stored as one code point or
    // as a letter and a combining mark.
    const GText normal(g_utf8_normalize(text.c_str(), -1, G_NORMALIZE_DEFAULT));
    if (!normal) return {};
    const GText fold(g_utf8_casefold(normal.get(), -1));
    return fold ? fold.get() : "";
}

// An application as the workspace names it: a desktop-file path, or a desktop id (an entry
// marked Hidden stands for one deleted). Nothing when there is no such entry.
std::optional<DesktopEntryFile> loadApplication(const std::string& application) {
    if (application.empty()) return std::nullopt;
    // A path names one exact file, so it is read as it stands, Hidden or not; only the lookup by
    // id below treats a hidden entry as absent.
    if (application.front() == '/') return DesktopEntryFile::read(application);
    const auto file = applicationFileForID(application);
    auto entry = file ? DesktopEntryFile::read(*file) : std::nullopt;
    if (!entry || entry->hidden) return std::nullopt;
    return entry;
}

// Why the entry is not started, as a sentence naming it: its Exec line would run a folder's name
// as code, or cannot be used at all. Nothing when it may be started.
std::optional<std::string> entryRefusal(const DesktopEntryFile& entry) {
    const auto why = execLineRefusal(entry.exec);
    if (!why) return std::nullopt;
    return "Stackyard doesn't start " + entry.name + " (" + entry.location + "): " + *why + ".";
}

// Starts the entry's program with its Exec line expanded here, never through a shell. An entry
// that runs in a terminal cannot be started this way: its program would run without one and
// the launch would pass for a success.
void spawnEntry(const DesktopEntryFile& entry, const std::vector<std::string>& files, const std::string& workingFolder,
                const Workspace::Completion& done) {
    if (auto refusal = entryRefusal(entry)) return done(std::move(refusal));
    if (entry.terminal) return done("the application runs in a terminal");
    // `files` fill the field codes of the Exec line, and the other values come from the entry
    // itself.
    auto argv = expandExecLine(
        entry.exec, {.files = files, .name = entry.name, .icon = entry.icon.value_or(""), .location = entry.location});
    if (!argv) return done("the application's command line cannot be used");
    // These pointers lead into the strings of `argv`, which must stay alive and unchanged until
    // the spawn call returns. The list ends with a null pointer because that is how GLib finds its
    // end.
    std::vector<char*> cArgv;
    cArgv.reserve(argv->size());
    for (auto& word : *argv) cArgv.push_back(word.data());
    cArgv.push_back(nullptr);
    // The caller's folder wins over the entry's own; when both are empty, the program inherits
    // this process's working folder.
    const std::string folder = workingFolder.empty() ? entry.workingFolder : workingFolder;
    ErrorSlot error;
    // Success means only that the program was started: the call doesn't wait for it, and how it
    // exits later is not reported. A first word without a slash is searched for in PATH.
    if (!g_spawn_async(folder.empty() ? nullptr : folder.c_str(), cArgv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr,
                       nullptr, nullptr, error.out()))
        return done(error.text());
    done(std::nullopt);
}

// Entries that run in a terminal are left to GIO, which knows how to wrap them.
bool takesNoFiles(const DesktopEntryFile& entry) { return !entry.takesFiles() && !entry.terminal; }

// The order within a row is the order of preference: `applicationForBundleID` takes the first id
// that has a usable entry.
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
    // Desktop names are written in upper case here because the names they are compared with are
    // raised to upper case first; a row in mixed case would not match.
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
    // Walks the colon-separated list. "ubuntu:GNOME" gives "UBUNTU" from 0 to 6, which has no row,
    // then "GNOME" from 7 to 12, which adds its three terminals; start then becomes 13, past the
    // size of 12, and the loop ends. An empty value makes one pass that matches nothing.
    while (start <= currentDesktop.size()) {
        size_t end = currentDesktop.find(':', start);
        if (end == std::string_view::npos) end = currentDesktop.size();
        std::string name(currentDesktop.substr(start, end - start));
        for (auto& c : name) c = static_cast<char>(g_ascii_toupper(c));
        for (const auto& [desktop, terminals] : byDesktop)
            if (desktop == name) ids.insert(ids.end(), terminals.begin(), terminals.end());
        start = end + 1;
    }
    // Repeats the ids added above; `desktopIdsForBundleID` keeps the first of each, so the
    // desktop's own terminals stay in front.
    ids.insert(ids.end(), all.begin(), all.end());
    return ids;
}

}  // namespace

std::vector<std::string> desktopIdsForBundleID(std::string_view bundleID, std::string_view currentDesktop) {
    std::vector<std::string_view> candidates;
    if (bundleID == kTerminalBundleID) candidates = terminalDesktopIds(currentDesktop);
    for (const auto& [bundle, ids] : knownDesktopIds())
        if (bundle == bundleID) candidates.insert(candidates.end(), ids.begin(), ids.end());
    // The bundle id itself may be the desktop id. It is kept in a variable because `candidates`
    // holds only views, which need the text alive until the loop below has copied it.
    const std::string own = std::string(bundleID) + ".desktop";
    candidates.push_back(own);
    std::vector<std::string> out;
    // Drops repeats and keeps the first place of each. For "dev.zed.Zed" the candidates are
    // "dev.zed.Zed.desktop", "zed.desktop" and "dev.zed.Zed.desktop" again, so two ids are
    // returned.
    for (const auto id : candidates)
        if (std::find(out.begin(), out.end(), id) == out.end()) out.emplace_back(id);
    return out;
}

std::optional<std::string> GioWorkspace::applicationForBundleID(const std::string& bundleID) const {
    if (bundleID.empty()) return std::nullopt;
    // The person's default application for folders comes before the fixed table. When GIO may not
    // be asked, or names no desktop file, the table still gets its turn.
    if (bundleID == kFinderBundleID && !gioCannotLook()) {
        const Ref<GAppInfo> handler(g_app_info_get_default_for_type("inode/directory", FALSE));
        if (auto location = locationOf(handler.get())) return location;
    }
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    for (const auto& id : desktopIdsForBundleID(bundleID, desktop ? desktop : ""))
        if (auto entry = loadApplication(id)) return entry->location;
    return std::nullopt;
}

std::optional<std::string> GioWorkspace::applicationNamed(const std::string& name) const {
    const std::string wanted = folded(name);
    // Without this, a name that folds to nothing would match an entry whose own name does too,
    // such as one that is not UTF-8.
    if (wanted.empty()) return std::nullopt;
    const std::vector<ListedApplication> applications = listApplications();
    const ListedApplication* best = nullptr;
    for (const auto& application : applications) {
        std::string stem = application.id;
        // 8 is the length of ".desktop", so "kitty.desktop" can also be found as "kitty". An id
        // that is nothing but the suffix is left whole.
        if (stem.size() > 8 && stem.ends_with(".desktop")) stem.resize(stem.size() - 8);
        const bool matches = folded(application.entry.name) == wanted ||
                             folded(application.entry.untranslatedName) == wanted || folded(stem) == wanted;
        if (!matches) continue;
        // The lower folder rank wins, then the smaller id, so the result doesn't depend on the
        // order of the listing. `best` points into `applications`, which must not change during
        // the loop.
        if (!best || application.folderRank < best->folderRank ||
            (application.folderRank == best->folderRank && application.id < best->id))
            best = &application;
    }
    return best ? std::optional(best->entry.location) : std::nullopt;
}

std::optional<std::string> GioWorkspace::applicationForURL(const std::string& url) const {
    // The handler lives until the end of this expression, long enough for `locationOf` to copy its
    // path.
    return locationOf(handlerForURL(url).get());
}

void GioWorkspace::openURL(const std::string& url, Completion done) {
    // `handlerForURL` makes the same check but answers only null; asking here first lets the
    // caller be told the real reason.
    if (auto why = gioCannotLook()) return done(std::move(why));
    const Ref<GAppInfo> handler = handlerForURL(url);
    if (!handler) return done("no application opens " + url);
    // GIO's list wants a mutable pointer, hence the copy. The single node lives on the stack and
    // GIO doesn't take it over, so there is nothing to free.
    std::string text = url;
    GList uris{.data = text.data(), .next = nullptr, .prev = nullptr};
    const Ref<GAppLaunchContext> context(g_app_launch_context_new());
    ErrorSlot error;
    if (!g_app_info_launch_uris(handler.get(), &uris, context.get(), error.out())) return done(error.text());
    done(std::nullopt);
}

void GioWorkspace::openFolders(const std::string& application, const std::vector<std::string>& folders,
                               Completion done) {
    const auto entry = loadApplication(application);
    if (!entry) return done("no application at " + application);
    // GIO pastes a file's shell-quoted path wherever its code stands, also where a shell or a
    // script reads it again: such an entry is refused before GIO sees it.
    if (auto refusal = entryRefusal(*entry)) return done(std::move(refusal));
    // A program that takes no files is started inside the folder instead. Only the first folder
    // counts: for "/a" and "/b" it starts once, in "/a". With no folders at all the entry goes on
    // to the steps below.
    if (!folders.empty() && takesNoFiles(*entry)) return spawnEntry(*entry, {}, folders.front(), done);
    // GIO's entry would look through the applications folders for good: started here instead.
    if (gioCannotLook()) return spawnEntry(*entry, folders, {}, done);
    const Ref<GDesktopAppInfo> info(g_desktop_app_info_new_from_filename(entry->location.c_str()));
    if (!info) return done("GIO cannot read " + entry->location);
    GList* files = nullptr;
    // Prepending from the last folder to the first leaves the list in the caller's order, without
    // walking to its end for each addition.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it)
        files = g_list_prepend(files, g_file_new_for_path(it->c_str()));
    const Ref<GAppLaunchContext> context(g_app_launch_context_new());
    ErrorSlot error;
    const bool launched = g_app_info_launch(G_APP_INFO(info.get()), files, context.get(), error.out());
    // Frees the nodes and the files they hold. It comes before the result is looked at, so a
    // failed launch releases them too.
    g_list_free_full(files, g_object_unref);
    if (!launched) return done(error.text());
    done(std::nullopt);
}

// An application that can't be found also gives nothing, so an empty answer doesn't promise that a
// launch will succeed.
std::optional<std::string> GioWorkspace::launchRefusal(const std::string& application) const {
    const auto entry = loadApplication(application);
    return entry ? entryRefusal(*entry) : std::nullopt;
}

void GioWorkspace::launchApplication(const std::string& application, const std::vector<std::string>& arguments,
                                     Completion done) {
    const auto entry = loadApplication(application);
    if (!entry) return done("no application at " + application);
    // The arguments take the place of files in the Exec line, and no working folder is given, so
    // the entry's own applies. GIO has no part in this launch, so an entry that runs in a terminal
    // is reported as an error.
    spawnEntry(*entry, arguments, {}, done);
}

// Asks the file manager over the session bus to show the item, and otherwise opens the folder that
// holds it. The bus call blocks this thread for up to `kRevealTimeoutMs`.
void GioWorkspace::reveal(const std::string& path, Completion done) {
    const Ref<GFile> file(g_file_new_for_path(path.c_str()));
    const GText uri(g_file_get_uri(file.get()));
    const Ref<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (bus) {
        GVariantBuilder items;
        g_variant_builder_init(&items, G_VARIANT_TYPE("as"));
        g_variant_builder_add(&items, "s", uri.get());
        // The builder and the message made from it are consumed by this call, so only the reply is
        // left to release. A null reply covers every failure, including a timeout, and leads to
        // the fallback.
        GVariant* reply =
            g_dbus_connection_call_sync(bus.get(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                        "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(ass)", &items, ""),
                                        nullptr, G_DBUS_CALL_FLAGS_NONE, kRevealTimeoutMs, nullptr, nullptr);
        if (reply) {
            g_variant_unref(reply);
            return done(std::nullopt);
        }
    }
    // The root folder has no parent, so "/" opens itself, while "/a/b.txt" opens "/a".
    const Ref<GFile> parent(g_file_get_parent(file.get()));
    const GText parentURI(g_file_get_uri(parent ? parent.get() : file.get()));
    openURL(parentURI.get(), std::move(done));
}

std::optional<ApplicationIconInfo> GioWorkspace::applicationIcon(const std::string& application) const {
    const auto entry = loadApplication(application);
    if (!entry || !entry->icon) return std::nullopt;
    if (entry->icon->front() == '/') return ApplicationIconInfo{.file = *entry->icon};
    // As GIO reads it: a common mistake, a theme name written with its file's extension.
    std::string name = *entry->icon;
    // "firefox.png" becomes "firefox", the name a theme knows. A name that is only an extension
    // stays whole, so it never becomes empty.
    for (const std::string_view extension : {".png", ".xpm", ".svg"})
        if (name.size() > extension.size() && name.ends_with(extension)) name.resize(name.size() - extension.size());
    return ApplicationIconInfo{.themedName = name, .file = findIconFile(name, iconThemeFolders(), pixmapFolders())};
}

std::optional<DesktopEntry> GioWorkspace::desktopEntry(const std::string& application) const {
    const auto file = loadApplication(application);
    if (!file) return std::nullopt;
    DesktopEntry entry{.id = desktopIDOf(file->location), .name = file->name, .icon = file->icon};
    if (entry.id.size() > 8 && entry.id.ends_with(".desktop")) entry.id.resize(entry.id.size() - 8);
    return entry;
}

// Lists the applications to offer the person, sorted by display name. An unset XDG_CURRENT_DESKTOP
// counts as an empty one when `shouldShow` decides.
std::vector<DesktopApplication> listDesktopApplications() {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    std::vector<std::pair<std::string, DesktopApplication>> keyed;
    for (auto& application : listApplications()) {
        if (!application.entry.shouldShow(desktop ? desktop : "")) continue;
        if (application.id == stackyardDesktopID) continue;
        std::string id = application.id;
        if (id.ends_with(".desktop")) id.resize(id.size() - std::string_view(".desktop").size());
        // The braces fix the order of evaluation from left to right: the sort key is made from the
        // display name before that name is moved away.
        keyed.push_back({folded(application.entry.displayName),
                         DesktopApplication{.name = std::move(application.entry.displayName),
                                            .location = std::move(application.entry.location),
                                            .id = std::move(id)}});
    }
    // Compares the bytes of the folded names, not by the rules of a language: "É" is folded to "e"
    // and a combining mark, so it sorts after "ez" but before "f". Equal names keep the order of
    // the listing, and names that are not UTF-8 have an empty key and come first.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DesktopApplication> applications;
    applications.reserve(keyed.size());
    for (auto& [key, application] : keyed) applications.push_back(std::move(application));
    return applications;
}

}  // namespace stackyard
