#pragma once
// The data folder and its two files: config.json (every setting) and recents.json (launch
// history and per-project settings). Only the app writes them, whole and atomically; the
// command line reads them with the same decoders and never repairs them.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/ConnectiveApp.hpp"
#include "core/Json.hpp"
#include "core/OpenerCatalog.hpp"
#include "core/RecentEntry.hpp"
#include "core/RootConfig.hpp"
#include "core/ThemePreference.hpp"

namespace stackyard {

class ConfigStore {
public:
    static constexpr std::int64_t currentConfigVersion = 4;
    static constexpr std::int64_t currentLaunchHistoryVersion = 1;
    static constexpr std::size_t maxSavedRecents = 50;

    struct ConfigFile {
        std::int64_t version = currentConfigVersion;
        std::vector<RootConfig> roots;
        std::vector<IndividualFolderConfig> individualFolders;
        std::vector<ConnectiveApp> apps;
        Keymap keymap;
        std::optional<std::string> topLevelOpener;
        ThemePreference theme = ThemePreference::system;
        bool pinned = false;
        std::uint32_t hotkeyKeyCode = 49;      // macOS virtual key code of Space
        std::uint32_t hotkeyModifiers = 2048;  // Carbon mask of Option
        std::optional<std::string> windowFrame;
        double uiScale = 1.15;
        double restoreGraceSeconds = 60;
        bool showDockIcon = false;
        bool hasOnboarded = false;
        std::optional<std::int64_t> tourSeenVersion;
        std::optional<std::string> lastLaunchedVersion;
        bool favoritesSectionExpanded = true;
        bool rootsSectionExpanded = true;
        double leftPanelWidth = 192;
        double rightPanelWidth = 276;

        bool operator==(const ConfigFile&) const = default;

        Json toJson() const;
        // Applies the reading defaults and the legacy migrations; throws JsonError.
        static ConfigFile fromJson(const Json& json);
    };

    struct RecentsFile {
        std::vector<RecentEntry> recents;                  // most recent first
        std::map<std::string, ProjectOverride> overrides;  // by project path
        std::int64_t launchHistoryVersion = currentLaunchHistoryVersion;

        bool operator==(const RecentsFile&) const = default;

        Json toJson() const;
        static RecentsFile fromJson(const Json& json);
    };

    // Whether the store makes its folders when they are missing. A look that must change
    // nothing on disk (the status report) leaves them as they are.
    enum class Folders { create, leave };

    // With no folder, the data folder of the platform (created when missing, unless `folders`
    // says to leave it; errors ignored).
    explicit ConfigStore(std::optional<std::string> directory = std::nullopt, InstalledTest isInstalled = {},
                         Folders folders = Folders::create);

    const std::string& directory() const { return directory_; }
    Folders folders() const { return folders_; }

    // Makes a missing data folder as the user's alone (its parents as usual); errors ignored.
    static void makeFolder(const std::string& folder);
    // Why no start or command may use the data folder: it belongs to another user, or others
    // than its owner may write to it, who could put files or links of their own among the
    // app's between its looks (as the mailbox refuses another user's files). Nothing when it
    // is the user's own or not there yet.
    static std::optional<std::string> folderRefusal(const std::string& folder);
    const std::string& configPath() const { return configPath_; }
    const std::string& recentsPath() const { return recentsPath_; }

    // The configuration to use; never fails. Writes a default configuration when there is
    // none, rewrites versions 3 and below as 4, and sets an undecodable file aside as
    // config.json.corrupt (config.json.corrupt-2 ... when earlier copies are there). A file that
    // cannot be read at all is left alone.
    ConfigFile loadConfig() const;
    // A fresh configuration with the installed openers and their default keys.
    ConfigFile defaultConfig() const;
    // Writes the whole configuration, through a symbolic link to the file it names, keeping the
    // file's permissions; the reason when it was not written (the old file then stays as it
    // was). A file that cannot be read, or is undecodable and cannot be set aside, is never
    // written over.
    std::error_code saveConfig(const ConfigFile& config) const;

    // The recents to use; never fails. Merges duplicates, runs the one-time launch-history
    // migration and saves when either changed something. An undecodable file is set aside
    // as recents.json.corrupt (or -2 ...) instead of being overwritten by the next save.
    RecentsFile loadRecents() const;
    // Writes the first 50 entries like saveConfig, with the same care for what is there.
    std::error_code saveRecents(const RecentsFile& recents) const;

    static std::string encodeConfig(const ConfigFile& config);
    static ConfigFile decodeConfig(std::string_view bytes);  // throws JsonError
    static std::string encodeRecents(const RecentsFile& recents);
    static RecentsFile decodeRecents(std::string_view bytes);  // throws JsonError

    // At most one entry per folder (by resolved path), each at its first position. `resolved`
    // (when given) receives each kept entry's resolved path, in the result's order.
    static RecentsFile mergeDuplicateRecents(RecentsFile recents, std::vector<std::string>* resolved = nullptr);
    // The same, with the resolved paths told by `resolve` (a pass that knows most of them).
    static RecentsFile mergeDuplicateRecents(RecentsFile recents,
                                             const std::function<std::string(const std::string&)>& resolve,
                                             std::vector<std::string>* resolved = nullptr);
    // Moves the project to the front with one more launch; does not save.
    static RecentsFile recordLaunch(RecentsFile recents, const std::string& path,
                                    const std::optional<std::string>& rootID,
                                    const std::optional<std::string>& rootName, const std::string& visibleName,
                                    Timestamp at);

    // Old open-key names ("primary", "command", ...) to open-key text.
    static std::map<std::string, std::string> migrateLegacyKeymapKeys(const std::map<std::string, std::string>& keymap);
    static std::vector<ConnectiveApp> migrateLegacyLaunchTemplates(std::vector<ConnectiveApp> apps);

    static Timestamp launchHistoryCutoff();

private:
    std::string directory_;
    std::string configPath_;
    std::string recentsPath_;
    InstalledTest isInstalled_;
    Folders folders_ = Folders::create;
};

}  // namespace stackyard
