/*
 * Keeps the set-up (config.json) and the launch history with per-project overrides (recents.json)
 * in one data folder. Loading decodes a file, brings old forms up to date and writes it back when
 * an upgrade calls for it; a file that cannot be used yields defaults or an empty history instead
 * of an error. Saving encodes first, then checks through whyNotReplace that the file on disk may
 * be replaced, then writes atomically. The merging and launch-recording functions work on values
 * and leave saving to the caller.
 */
#include "core/ConfigStore.hpp"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <unordered_map>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileIO.hpp"
#include "core/Paths.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

namespace {

constexpr const char* kCorruptExtension = ".corrupt";

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum can overflow only when both numbers have the same sign, so the sign of b tells which
    // limit to return: the maximum plus 1 stays the maximum.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// Moves an undecodable data file aside (the file itself, when its name is a link to it) so that
// nothing writes over what it held. An earlier copy is never replaced.
bool setAside(const std::string& path) {
    // When no file is found behind the name, this reports failure, and the callers then leave the
    // path alone.
    const auto file = fileBehindLinks(path);
    return file && setFileAside(*file, kCorruptExtension);
}

// Whether a save may replace what is at `path`: nothing, or a file that reads and decodes. An
// undecodable file is first set aside; one that cannot be read at all (no permission, a
// folder in its place), or cannot be set aside, is never replaced, so a history or set-up
// that merely could not be read is not lost to the next save.
// Nothing when the file may be replaced, else why not.
template <typename Decode>
std::error_code whyNotReplace(const std::string& path, Decode decode) {
    std::error_code error;
    const auto bytes = readFile(path, &error);
    // A missing file is the one read error that permits writing; any other is handed back to the
    // caller as the reason for not saving.
    if (!bytes) return error == std::errc::no_such_file_or_directory ? std::error_code() : error;
    try {
        // The decoded value is thrown away: only whether decoding throws matters. The decoder is
        // the one loading uses, so whatever would fail to load is set aside before it is replaced.
        decode(*bytes);
        return {};
    } catch (const JsonError&) {
        return setAside(path) ? std::error_code() : std::make_error_code(std::errc::io_error);
    }
}

Json keymapToJson(const std::map<std::string, std::string>& keymap) {
    Json out = Json::object();
    for (const auto& [key, opener] : keymap) out[key] = opener;
    return out;
}

}  // namespace

// MARK: ConfigFile

Json ConfigStore::ConfigFile::toJson() const {
    Json j = Json::object();
    j["version"] = version;
    Json rootsJson = Json::array();
    for (const auto& root : roots) rootsJson.push_back(root.toJson());
    j["roots"] = std::move(rootsJson);
    Json foldersJson = Json::array();
    for (const auto& folder : individualFolders) foldersJson.push_back(folder.toJson());
    j["individualFolders"] = std::move(foldersJson);
    Json appsJson = Json::array();
    for (const auto& app : apps) appsJson.push_back(app.toJson());
    j["apps"] = std::move(appsJson);
    j["keymap"] = keymapToJson(keymap);
    // Optional settings are left out when unset instead of being written as null, and fromJson
    // reads the missing key as unset again. The key names here and there must stay the same.
    if (topLevelOpener) j["topLevelOpener"] = *topLevelOpener;
    j["theme"] = std::string(rawValue(theme));
    j["pinned"] = pinned;
    j["hotkeyKeyCode"] = hotkeyKeyCode;
    j["hotkeyModifiers"] = hotkeyModifiers;
    if (windowFrame) j["windowFrame"] = *windowFrame;
    j["uiScale"] = uiScale;
    j["restoreGraceSeconds"] = restoreGraceSeconds;
    j["showDockIcon"] = showDockIcon;
    j["hasOnboarded"] = hasOnboarded;
    if (tourSeenVersion) j["tourSeenVersion"] = *tourSeenVersion;
    if (lastLaunchedVersion) j["lastLaunchedVersion"] = *lastLaunchedVersion;
    j["favoritesSectionExpanded"] = favoritesSectionExpanded;
    j["rootsSectionExpanded"] = rootsSectionExpanded;
    j["leftPanelWidth"] = leftPanelWidth;
    j["rightPanelWidth"] = rightPanelWidth;
    return j;
}

ConfigStore::ConfigFile ConfigStore::ConfigFile::fromJson(const Json& json) {
    const JsonFields f(json, "config.json");
    ConfigFile c;
    c.version = f.optionalInt64("version").value_or(1);
    // Drops any roots a fresh ConfigFile starts with, so that only those from the file remain.
    c.roots.clear();
    for (const auto& root : f.array("roots")) c.roots.push_back(RootConfig::fromJson(root));
    if (const Json* folders = f.optionalArray("individualFolders"))
        for (const auto& folder : *folders) c.individualFolders.push_back(IndividualFolderConfig::fromJson(folder));
    for (const auto& app : f.array("apps")) c.apps.push_back(ConnectiveApp::fromJson(app));
    c.keymap = f.optionalStringMap("keymap").value_or(Keymap{});
    c.topLevelOpener = f.optionalString("topLevelOpener");
    if (const auto theme = f.optionalString("theme")) {
        const auto parsed = themePreferenceFromRawValue(*theme);
        // fail must not return, since the next line dereferences parsed. One unknown theme name
        // therefore rejects the whole file, not just this setting.
        if (!parsed) f.fail("theme", "is not a known theme");
        c.theme = *parsed;
    }
    c.pinned = f.optionalBoolean("pinned").value_or(false);
    c.hotkeyKeyCode = f.optionalUInt32("hotkeyKeyCode").value_or(49);
    c.hotkeyModifiers = f.optionalUInt32("hotkeyModifiers").value_or(2048);
    c.windowFrame = f.optionalString("windowFrame");
    c.uiScale = f.optionalDouble("uiScale").value_or(1.15);
    c.restoreGraceSeconds = f.optionalDouble("restoreGraceSeconds").value_or(60);
    c.showDockIcon = f.optionalBoolean("showDockIcon").value_or(false);
    // A file without this key counts as onboarded when it lists at least one root. The roots must
    // be read before this line, and this value before the tour default below, which gives an
    // onboarded person version 1 when none was stored.
    c.hasOnboarded = f.optionalBoolean("hasOnboarded").value_or(!c.roots.empty());
    c.tourSeenVersion = f.optionalInt64("tourSeenVersion");
    if (!c.tourSeenVersion && c.hasOnboarded) c.tourSeenVersion = 1;
    c.lastLaunchedVersion = f.optionalString("lastLaunchedVersion");
    c.favoritesSectionExpanded = f.optionalBoolean("favoritesSectionExpanded").value_or(true);
    c.rootsSectionExpanded = f.optionalBoolean("rootsSectionExpanded").value_or(true);
    c.leftPanelWidth = f.optionalDouble("leftPanelWidth").value_or(192);
    c.rightPanelWidth = f.optionalDouble("rightPanelWidth").value_or(276);

    // Old key names and launch links are converted on every decode, whatever the file's version,
    // so the rest of the program sees only current forms. Each root's own overrides need the same
    // treatment as the main keymap.
    c.keymap = migrateLegacyKeymapKeys(c.keymap);
    for (auto& root : c.roots)
        if (root.openerOverrides) root.openerOverrides = migrateLegacyKeymapKeys(*root.openerOverrides);
    c.apps = migrateLegacyLaunchTemplates(std::move(c.apps));
    return c;
}

// Renames old modifier names to current key names in two passes: current keys are copied first,
// then the old ones are added with emplace, which never overwrites. {"primary": a, "return": b}
// becomes {"return": b}, while {"command": a} becomes {"cmd+return": a}. Running it again changes
// nothing.
std::map<std::string, std::string> ConfigStore::migrateLegacyKeymapKeys(
    const std::map<std::string, std::string>& keymap) {
    static const std::map<std::string, std::string> legacy{{"primary", "return"},
                                                           {"command", "cmd+return"},
                                                           {"option", "opt+return"},
                                                           {"control", "ctrl+return"},
                                                           {"shift", "shift+return"}};
    std::map<std::string, std::string> out;
    for (const auto& [key, opener] : keymap)
        if (!legacy.count(key)) out[key] = opener;
    // When a map holds both an old name and its current key, the current key's value stays.
    for (const auto& [key, opener] : keymap)
        if (const auto it = legacy.find(key); it != legacy.end()) out.emplace(it->second, opener);
    return out;
}

std::vector<ConnectiveApp> ConfigStore::migrateLegacyLaunchTemplates(std::vector<ConnectiveApp> apps) {
    // Keys must match a whole template exactly, so a link the person edited is left as it is. No
    // replacement is itself a key here, which makes repeated runs harmless. An empty value means
    // the link has no successor.
    static const std::map<std::string, std::optional<std::string>> legacy{
        {"claude://code?cwd={physicalPath}", "claude://code/new?folder={physicalPath}"},
        {"claude://code/new?cwd={physicalPath}", "claude://code/new?folder={physicalPath}"},
        {"codex://new-thread?cwd={physicalPath}", "codex://new?path={path}"},
        {"codex://new?cwd={physicalPath}", "codex://new?path={path}"},
        {"claude://cowork?cwd={physicalPath}", std::nullopt},  // now a plain launch of the app
    };
    for (auto& app : apps) {
        if (!app.launch.isDeepLink()) continue;
        const auto it = legacy.find(app.launch.templateText);
        if (it == legacy.end()) continue;
        app.launch = it->second ? LaunchKind::deepLink(*it->second) : LaunchKind::app();
    }
    return apps;
}

// MARK: RecentsFile

Json ConfigStore::RecentsFile::toJson() const {
    Json j = Json::object();
    Json entries = Json::array();
    for (const auto& entry : recents) entries.push_back(entry.toJson());
    j["recents"] = std::move(entries);
    Json overridesJson = Json::object();
    for (const auto& [path, override] : overrides) overridesJson[path] = override.toJson();
    j["overrides"] = std::move(overridesJson);
    j["launchHistoryVersion"] = launchHistoryVersion;
    return j;
}

ConfigStore::RecentsFile ConfigStore::RecentsFile::fromJson(const Json& json) {
    const JsonFields f(json, "recents.json");
    RecentsFile r;
    if (const Json* entries = f.optionalArray("recents"))
        for (const auto& entry : *entries) r.recents.push_back(RecentEntry::fromJson(entry));
    if (const Json* overrides = f.optionalObject("overrides"))
        for (auto it = overrides->begin(); it != overrides->end(); ++it)
            r.overrides[it.key()] = ProjectOverride::fromJson(it.value());
    // A history without this number reads as 0, which makes loadRecents apply its one-time
    // clean-up of launch times.
    r.launchHistoryVersion = f.optionalInt64("launchHistoryVersion").value_or(0);
    return r;
}

// MARK: Store

ConfigStore::ConfigStore(std::optional<std::string> directory, InstalledTest isInstalled, Folders folders)
    : directory_(directory ? *directory : dataFolder()),
      configPath_(joinPath(directory_, "config.json")),
      recentsPath_(joinPath(directory_, "recents.json")),
      isInstalled_(std::move(isInstalled)),
      folders_(folders) {
    // Without Folders::create the constructor leaves the disk alone, so a store can be made just
    // to look at a folder.
    if (folders_ == Folders::create) makeFolder(directory_);
}

// Creates the parents first, then the folder itself with mode 0700, so that only its owner can
// enter. mkdir fails on a folder that already exists and leaves its permissions unchanged;
// folderRefusal is what judges those. Failures are not reported here and show up at the first
// save.
void ConfigStore::makeFolder(const std::string& folder) {
    if (createFolders(parentPath(folder))) return;
    (void)::mkdir(folder.c_str(), 0700);
}

namespace {

// Where each person has a group of their own (the user-private-group scheme, with umask 002), a
// folder they made is group-writable and still theirs alone: only a group others belong to lets
// others write.
bool isUsersPrivateGroup(gid_t group) {
    const passwd* user = ::getpwuid(::geteuid());
    const ::group* entry = ::getgrgid(group);
    // A user or group that cannot be looked up counts as not private, so doubt leads to refusal.
    // The group must be the user's primary one, carry the user's name and list no other member.
    if (!user || !entry || user->pw_gid != group) return false;
    if (std::string_view(entry->gr_name) != user->pw_name) return false;
    for (char** member = entry->gr_mem; member && *member; ++member)
        if (std::string_view(*member) != user->pw_name) return false;
    return true;
}

}  // namespace

// Gives the message to show when the data folder must not be used, or nothing when it may. stat
// follows links, so the folder a link points to is what gets judged. A folder that cannot be
// examined, such as one not yet made, is not refused here.
std::optional<std::string> ConfigStore::folderRefusal(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return std::nullopt;
    const std::string shown = abbreviatingTilde(folder);
    if (status.st_uid != ::geteuid())
        return "Stackyard won't use its data folder " + shown + ": it belongs to another user.";
    // Mode 0755 passes; 0757 is refused because anyone may write; 0775 passes only when the group
    // is the user's private one.
    const bool othersMayWrite =
        (status.st_mode & S_IWOTH) != 0 || ((status.st_mode & S_IWGRP) != 0 && !isUsersPrivateGroup(status.st_gid));
    if (othersMayWrite)
        return "Stackyard won't use its data folder " + shown +
               ": other users may write to it, and could put their own files or links among its files. Make it "
               "yours alone (chmod go-w " +
               shown + ") and try again.";
    return std::nullopt;
}

std::string ConfigStore::encodeConfig(const ConfigFile& config) {
    return writeJson(config.toJson(), JsonStyle::dataFile());
}

// Throws JsonError both for text that is not JSON and for JSON whose fields do not fit; the
// loading and saving code treats the two alike, as an undecodable file.
ConfigStore::ConfigFile ConfigStore::decodeConfig(std::string_view bytes) {
    return ConfigFile::fromJson(parseJson(bytes));
}

std::string ConfigStore::encodeRecents(const RecentsFile& recents) {
    return writeJson(recents.toJson(), JsonStyle::dataFile());
}

ConfigStore::RecentsFile ConfigStore::decodeRecents(std::string_view bytes) {
    return RecentsFile::fromJson(parseJson(bytes));
}

ConfigStore::ConfigFile ConfigStore::defaultConfig() const {
    ConfigFile config;
    config.apps = defaultApps(isInstalled_);
    // The default keymap is built from the ids of the apps chosen just above, so the apps must be
    // settled first.
    std::set<std::string> ids;
    for (const auto& app : config.apps) ids.insert(app.id);
    config.keymap = defaultKeymap(ids);
    return config;
}

std::error_code ConfigStore::saveConfig(const ConfigFile& config) const {
    std::string bytes;
    try {
        // Encoding comes before any look at the disk, so a value that cannot be written neither
        // sets the existing file aside nor replaces it.
        bytes = encodeConfig(config);
    } catch (const JsonError&) {
        // An unencodable value (a NaN zoom, say) keeps the old file.
        return std::make_error_code(std::errc::invalid_argument);
    }
    if (const auto refused = whyNotReplace(configPath_, decodeConfig)) return refused;
    return writeFileAtomically(configPath_, bytes);
}

ConfigStore::ConfigFile ConfigStore::loadConfig() const {
    std::error_code readError;
    const auto bytes = readFile(configPath_, &readError);
    if (!bytes) {
        // Only a missing file gets a fresh default on disk. A file that exists but cannot be
        // read (no permission, a folder in its place) is not ours to replace.
        if (readError == std::errc::no_such_file_or_directory) {
            // The result of the save is ignored: if the disk refuses, the caller still gets a
            // usable default, and the next load tries again.
            ConfigFile config = defaultConfig();
            saveConfig(config);
            return config;
        }
        return defaultConfig();
    }
    try {
        ConfigFile config = decodeConfig(*bytes);
        // A file with no version decodes as 1 and is upgraded here too. decodeConfig has already
        // converted the contents, so this only raises the number and stores the result. Files
        // above 3 are returned without a write, even when decoding converted something in them.
        if (config.version <= 3) {
            config.version = currentConfigVersion;
            saveConfig(config);
        }
        return config;
    } catch (const JsonError&) {
        ConfigFile config = defaultConfig();
        // The default goes to disk only once the undecodable bytes are safely aside.
        if (setAside(configPath_)) saveConfig(config);
        return config;
    }
}

Timestamp ConfigStore::launchHistoryCutoff() {
    static const Timestamp cutoff = *parseIsoDate("2026-07-10T14:24:57Z");
    return cutoff;
}

ConfigStore::RecentsFile ConfigStore::loadRecents() const {
    // A file that cannot be read (or decoded and set aside) loads as an empty history; the next
    // save leaves it alone (saveRecents), so favourites, icons and per-project keys survive.
    const auto bytes = readFile(recentsPath_);
    if (!bytes) return RecentsFile{};
    RecentsFile decoded;
    try {
        decoded = decodeRecents(*bytes);
    } catch (const JsonError&) {
        setAside(recentsPath_);
        return RecentsFile{};
    }
    // decoded is passed by value and stays intact, so the comparison below can tell whether
    // merging changed anything.
    RecentsFile merged = mergeDuplicateRecents(decoded);
    bool save = false;
    // Runs once per history, as the raised version number is saved with it. Launch times before
    // the cutoff are cleared, while the entries and their counts stay. Merging came first and kept
    // the latest time for each project, so a project with one launch at or after the cutoff keeps
    // its date.
    if (merged.launchHistoryVersion <= 0) {
        for (auto& entry : merged.recents)
            if (entry.lastOpenedAt && *entry.lastOpenedAt < launchHistoryCutoff()) entry.lastOpenedAt.reset();
        merged.launchHistoryVersion = currentLaunchHistoryVersion;
        save = true;
    } else if (bytes->find("\"lastInteractedAt\"") != std::string::npos || merged.recents != decoded.recents) {
        save = true;
    }
    // A history that needed no change is not rewritten, so an ordinary load only reads.
    if (save) saveRecents(merged);
    return merged;
}

std::error_code ConfigStore::saveRecents(const RecentsFile& recents) const {
    RecentsFile cut = recents;
    // The cut works on a copy, so the caller's list keeps its full length. Entries beyond the
    // limit are dropped from the end, where recordLaunch leaves the least recently recorded ones;
    // overrides are not limited.
    if (cut.recents.size() > maxSavedRecents) cut.recents.resize(maxSavedRecents);
    std::string bytes;
    try {
        bytes = encodeRecents(cut);
    } catch (const JsonError&) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    if (const auto refused = whyNotReplace(recentsPath_, decodeRecents)) return refused;
    return writeFileAtomically(recentsPath_, bytes);
}

// Compares paths by their resolved form on disk; the overload below takes the resolver as an
// argument, so the merging itself can run without touching links.
ConfigStore::RecentsFile ConfigStore::mergeDuplicateRecents(RecentsFile recents, std::vector<std::string>* resolved) {
    return mergeDuplicateRecents(
        std::move(recents), [](const std::string& path) { return resolvedPath(path); }, resolved);
}

// Folds entries whose paths resolve to the same key into the first of them, which keeps its place
// in the list. When resolved is given, one key is appended for each entry kept, in the same order,
// so a list passed in empty ends up parallel to the recents.
ConfigStore::RecentsFile ConfigStore::mergeDuplicateRecents(
    RecentsFile recents, const std::function<std::string(const std::string&)>& resolve,
    std::vector<std::string>* resolved) {
    std::vector<RecentEntry> out;
    // Holds indexes into out, not pointers, because out may move its elements as it grows.
    std::unordered_map<std::string, size_t> positions;
    auto displayLength = [](const std::string& path) {
        return unicode::characterCount(abbreviatingTilde(expandingTilde(path)));
    };
    for (auto& entry : recents.recents) {
        std::string key = resolve(entry.path);
        const auto it = positions.find(key);
        if (it == positions.end()) {
            positions.emplace(key, out.size());
            out.push_back(std::move(entry));
            if (resolved) resolved->push_back(std::move(key));
            continue;
        }
        RecentEntry& kept = out[it->second];
        // The spelling that is shorter on screen wins, with the home folder counted as "~"; on a
        // tie the earlier one stays.
        if (displayLength(entry.path) < displayLength(kept.path)) kept.path = entry.path;
        // The name and root follow the latest launch, so they describe the project as last opened.
        // A missing root id or name does not erase a known one, and equal times leave the earlier
        // entry's details in place.
        if (entry.lastOpenedAt && (!kept.lastOpenedAt || *entry.lastOpenedAt > *kept.lastOpenedAt)) {
            kept.lastOpenedAt = entry.lastOpenedAt;
            kept.projectName = entry.projectName;
            if (entry.rootID) kept.rootID = entry.rootID;
            if (entry.rootName) kept.rootName = entry.rootName;
        }
        // Counts add up whichever entry is newer: 3 and 4 launches under two spellings become 7.
        kept.interactionCount = saturatingAdd(kept.interactionCount, entry.interactionCount);
    }
    recents.recents = std::move(out);
    return recents;
}

// Returns the history with this launch at the front. The project is found by resolved path, so
// opening it through a link updates its existing entry instead of adding another. Nothing is
// written to disk: the result has to be passed to saveRecents to last.
ConfigStore::RecentsFile ConfigStore::recordLaunch(RecentsFile recents, const std::string& path,
                                                   const std::optional<std::string>& rootID,
                                                   const std::optional<std::string>& rootName,
                                                   const std::string& visibleName, Timestamp at) {
    recents = mergeDuplicateRecents(std::move(recents));
    const std::string key = resolvedPath(path);
    RecentEntry entry{.path = path,
                      .rootID = rootID,
                      .rootName = rootName,
                      .projectName = visibleName,
                      .lastOpenedAt = std::nullopt,
                      .interactionCount = 0};
    std::vector<RecentEntry> others;
    bool found = false;
    for (auto& existing : recents.recents) {
        if (resolvedPath(existing.path) == key) {
            // The first match supplies the earlier count and root; a further match would be
            // dropped, so the project ends up with exactly one entry.
            if (!found) entry = existing;
            found = true;
        } else {
            others.push_back(std::move(existing));
        }
    }
    // The path and name of this launch replace the stored ones, even when the stored spelling was
    // shorter. The root is replaced only when one is given. A project not seen before goes from 0
    // to a count of 1.
    entry.path = path;
    entry.lastOpenedAt = at;
    entry.interactionCount = saturatingAdd(entry.interactionCount, 1);
    if (rootID) entry.rootID = rootID;
    if (rootName) entry.rootName = rootName;
    entry.projectName = visibleName;
    others.insert(others.begin(), std::move(entry));
    // Trimmed after the insertion, so a full list loses its last entry and not the launch just
    // recorded.
    if (others.size() > maxSavedRecents) others.resize(maxSavedRecents);
    recents.recents = std::move(others);
    return recents;
}

}  // namespace stackyard
