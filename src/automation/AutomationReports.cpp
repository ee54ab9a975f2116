// Read-only reports of the person's set-up: locations and folders, templates, openers with
// their open keys, the icon catalogue, and the state of the installation.
#include <cstdlib>

#include "automation/ArgumentReaders.hpp"
#include "automation/AutomationService.hpp"
#include "automation/ProjectRecord.hpp"
#include "core/BuildInfo.hpp"
#include "core/FileIO.hpp"
#include "core/FolderNaming.hpp"
#include "core/IconCatalog.hpp"
#include "core/KeyCombo.hpp"
#include "core/Paths.hpp"

namespace stackyard {

namespace {

// Set inside a Flatpak sandbox, where the app and the command line may see different files.
constexpr const char* sandboxVariable = "FLATPAK_ID";

// Gives the report's word for how an app is launched; a value outside the three enumerators falls
// past the switch and reads as "app".
std::string launchText(const LaunchKind& launch) {
    switch (launch.kind) {
        case LaunchKind::Kind::app: return "app";
        case LaunchKind::Kind::deepLink: return "deep-link";
        case LaunchKind::Kind::reveal: return "reveal";
    }
    return "app";
}

bool keymapValueIsNotEmpty(const std::pair<const std::string, std::string>& entry) { return !entry.second.empty(); }

// Compares with the exact id, so a keymap value that holds an alias or the id in another case
// doesn't count as this app's key.
bool keymapValueNamesApp(const std::pair<const std::string, std::string>& entry, const ConnectiveApp& app) {
    return entry.second == app.id;
}

// The text in double quotes, with the characters a shell still reads inside them escaped.
std::string shellDoubleQuoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // The backslash goes in before the character itself, so a$b becomes "a\$b" and the shell
        // doesn't expand $b.
        if (c == '"' || c == '\\' || c == '$' || c == '`') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

Automation::RootsReport AutomationService::listRoots() {
    // Throws a Failure when there is no readable configuration, and starts access to bookmarked
    // folders, so it has to come before the locations are looked at.
    const ConfigFile config = loadConfiguration();
    Automation::RootsReport report;
    for (const auto& root : config.roots) report.roots.push_back(Automation::rootRecord(root, scanner_));
    for (const auto& folder : config.individualFolders) report.folders.push_back(Automation::folderRecord(folder));
    return report;
}

Automation::TemplatesReport AutomationService::listTemplates() {
    const ConfigFile config = loadConfiguration();
    Automation::TemplatesReport report{.directory = abbreviatingTilde(templateStore_.directory())};
    for (const auto& info : templateStore_.list()) {
        Automation::Template record{.id = info.id, .itemCount = info.itemCount};
        // Matches on the exact template id. A template that no location uses is still listed, with
        // usedBy empty, while a location naming a template that isn't in the store shows up
        // nowhere here.
        for (const auto& root : config.roots)
            if (root.templateID && *root.templateID == info.id) record.usedBy.push_back(root.id);
        report.templates.push_back(std::move(record));
    }
    return report;
}

Automation::App AutomationService::appRecord(const ConnectiveApp& app, const ConfigFile& config) {
    std::vector<KeyCombo> combos;
    for (const auto& entry : config.keymap) {
        if (!keymapValueNamesApp(entry, app)) continue;
        // A key stored in a short form ("cmd") is reported in full ("cmd+return"); a text
        // that is no open key is left out here (the report's keymap still shows it).
        if (const auto combo = KeyCombo::fromOpenKey(entry.first)) combos.push_back(*combo);
    }
    // The keymap's order is that of its stored texts, so the parsed combinations are sorted before
    // they are written out as keys.
    sortKeyCombos(combos);
    Automation::App record{.id = app.id, .title = app.title, .aliases = app.aliases, .launch = launchText(app.launch)};
    for (const auto& combo : combos) record.keys.push_back(combo.keymapKey());
    return record;
}

Automation::AppsReport AutomationService::listApps() {
    const ConfigFile config = loadConfiguration();
    Automation::AppsReport report;
    for (const auto& app : config.apps) report.apps.push_back(appRecord(app, config));
    // Unlike an app's own keys, these entries are copied as stored, including those naming an app
    // that isn't configured; only entries with an empty value are dropped.
    for (const auto& entry : config.keymap)
        if (keymapValueIsNotEmpty(entry)) report.keymap.insert(entry);
    return report;
}

// A missing query searches with empty text but stays unset in the report. The total counts the
// icons found, not the whole catalogue, and the colors are the full palette whatever the query.
Automation::IconsReport AutomationService::listIcons(const std::optional<std::string>& query) {
    Automation::IconsReport report{.query = query};
    for (const auto* icon : IconCatalog::searchIcons(query.value_or(""))) report.icons.push_back(icon->id);
    report.total = static_cast<std::int64_t>(report.icons.size());
    for (const auto& color : IconCatalog::palette) report.colors.emplace_back(color.id);
    return report;
}

std::string AutomationService::mcpCommandLine(std::string_view executable) {
    // Only the path is quoted, so /opt/my app/stackyard gives "/opt/my app/stackyard" mcp, and the
    // shell reads mcp as a separate argument.
    return shellDoubleQuoted(executable) + " mcp";
}

// Reads the configuration file directly instead of through loadConfiguration, which would throw
// without a usable configuration and start folder access; this report has to work in just that
// state.
Automation::StatusReport AutomationService::status() const {
    std::optional<ConfigFile> config;
    try {
        if (const auto bytes = readFile(store_.configPath())) config = ConfigStore::decodeConfig(*bytes);
    } catch (const std::exception&) {
        // A file that can't be decoded is reported like an absent one: configFound is false and
        // roots and folders are 0. The template count comes from the template store, so it can
        // still be above 0.
        config.reset();
    }
    const std::string executable = executablePath();
    // Asked once, so appRunning and appProcessID rest on the same answer: the process id is looked
    // up only when this is true and a lookup function is set.
    const bool running = isAppRunning_();
    return Automation::StatusReport{
        .version = versionText(buildVersion(), buildNumber()),
        .executable = executable,
        .store = abbreviatingTilde(store_.directory()),
        .configFound = config.has_value(),
        .sandboxed = std::getenv(sandboxVariable) != nullptr,
        .appRunning = running,
        .roots = config ? static_cast<std::int64_t>(config->roots.size()) : 0,
        .folders = config ? static_cast<std::int64_t>(config->individualFolders.size()) : 0,
        .templates = static_cast<std::int64_t>(templateStore_.count()),
        .mcpCommand = mcpCommandLine(executable),
        .appProcessID = running && appProcessID_ ? appProcessID_() : std::nullopt,
    };
}

}  // namespace stackyard
