#include "core/OpenerCatalog.hpp"

#include "core/KeyCombo.hpp"

namespace stackyard {

const std::vector<ConnectiveApp>& standardKnownApps() {
    static const std::vector<ConnectiveApp> apps{
        {.id = "cursor",
         .title = "Cursor",
         .compactTitle = "Cursor",
         .badge = "C",
         .aliases = {"cursor"},
         .launch = LaunchKind::app(),
         .bundleID = "com.todesktop.230313mzl4w4u92",
         .appName = "Cursor"},
        {.id = "claude-code",
         .title = "Claude",
         .compactTitle = "Claude",
         .badge = "Cl",
         .aliases = {"claude", "claude code", "claude desktop"},
         .launch = LaunchKind::deepLink("claude://code/new?folder={physicalPath}"),
         .bundleID = "com.anthropic.claudefordesktop",
         .appName = "Claude"},
        {.id = "codex",
         .title = "Codex",
         .compactTitle = "Codex",
         .badge = "Cx",
         .aliases = {"codex", "codex desktop"},
         .launch = LaunchKind::deepLink("codex://new?path={path}"),
         .bundleID = "com.openai.codex",
         .appName = "Codex"},
        {.id = "vscode",
         .title = "VS Code",
         .compactTitle = "VS Code",
         .badge = "{}",
         .aliases = {"vscode", "visual studio code", "code"},
         .launch = LaunchKind::app(),
         .bundleID = "com.microsoft.VSCode",
         .appName = "Visual Studio Code"},
        {.id = "zed",
         .title = "Zed",
         .compactTitle = "Zed",
         .badge = "Z",
         .aliases = {"zed"},
         .launch = LaunchKind::app(),
         .bundleID = "dev.zed.Zed",
         .appName = "Zed"},
        {.id = "finder",
         .title = "File Manager",
         .compactTitle = "File Manager",
         .badge = "F",
         .aliases = {"finder", "reveal"},
         .launch = LaunchKind::reveal(),
         .bundleID = "com.apple.finder",
         .appName = "Finder"},
    };
    return apps;
}

const std::vector<ConnectiveApp>& extraKnownApps() {
    static const std::vector<ConnectiveApp> apps{
        {.id = "claude-cowork",
         .title = "Claude Cowork",
         .compactTitle = "Cowork",
         .badge = "Cw",
         .aliases = {"cowork", "claude cowork"},
         .launch = LaunchKind::app(),
         .bundleID = "com.anthropic.claudefordesktop",
         .appName = "Claude"},
        {.id = "sublime",
         .title = "Sublime Text",
         .compactTitle = "Sublime",
         .badge = "S",
         .aliases = {"sublime", "sublime text"},
         .launch = LaunchKind::app(),
         .bundleID = "com.sublimetext.4",
         .appName = "Sublime Text"},
        {.id = "terminal",
         .title = "Terminal",
         .compactTitle = "Terminal",
         .badge = "\u203A_",
         .aliases = {"terminal"},
         .launch = LaunchKind::app(),
         .bundleID = "com.apple.Terminal",
         .appName = "Terminal"},
    };
    return apps;
}

std::vector<ConnectiveApp> defaultApps(const InstalledTest& isInstalled) {
    std::vector<ConnectiveApp> out;
    for (const auto& app : standardKnownApps())
        if (app.launch.isReveal() || (isInstalled && isInstalled(app))) out.push_back(app);
    return out;
}

Keymap defaultKeymap(const std::set<std::string>& openerIds) {
    struct Row {
        KeyCombo combo;
        const char* openerId;
    };
    static const Row rows[] = {
        {KeyCombo::cmd(), "claude-code"}, {KeyCombo::opt(), "codex"}, {KeyCombo::ctrl(), "vscode"}};
    Keymap keymap{{KeyCombo::none().keymapKey(), "finder"}};
    for (const auto& row : rows)
        if (openerIds.count(row.openerId)) keymap[row.combo.keymapKey()] = row.openerId;
    return keymap;
}

bool isAppInstalled(const ConnectiveApp& app, const Workspace& workspace) {
    if (app.launch.isReveal()) return true;
    if (app.bundleID && !app.bundleID->empty()) return workspace.applicationForBundleID(*app.bundleID).has_value();
    const auto probe = launchURLScheme(app);
    return probe && workspace.applicationForURL(*probe).has_value();
}

std::optional<std::string> launchURLScheme(const ConnectiveApp& app) {
    if (!app.launch.isDeepLink()) return std::nullopt;
    const std::string& text = app.launch.templateText;
    const std::string scheme = text.substr(0, text.find("://"));
    if (scheme.empty()) return std::nullopt;
    std::string probe = scheme + "://";
    if (!isValidURL(probe)) return std::nullopt;
    return probe;
}

std::vector<ConnectiveApp> availableKnownApps(const std::vector<ConnectiveApp>& configured,
                                              const Workspace& workspace) {
    std::set<std::string> configuredIds;
    for (const auto& app : configured) configuredIds.insert(app.id);
    std::vector<ConnectiveApp> out;
    for (const auto* list : {&standardKnownApps(), &extraKnownApps()})
        for (const auto& app : *list)
            if (!configuredIds.count(app.id) && (app.launch.isReveal() || isAppInstalled(app, workspace)))
                out.push_back(app);
    return out;
}

bool isValidURL(std::string_view text) {
    if (text.empty()) return false;
    const auto isAlpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isHex = [&](char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); };
    const auto isURLCharacter = [&](char c) {
        return isAlpha(c) || isDigit(c) ||
               std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
    };

    // A ":" before the first "/", "?" or "#" ends a scheme, which must be well formed.
    const size_t firstDelimiter = text.find_first_of("/?#");
    const size_t colon = text.find(':');
    size_t rest = 0;
    if (colon != std::string_view::npos && colon < firstDelimiter) {
        if (colon == 0 || !isAlpha(text[0])) return false;
        for (size_t i = 1; i < colon; ++i)
            if (!isAlpha(text[i]) && !isDigit(text[i]) && text[i] != '+' && text[i] != '-' && text[i] != '.')
                return false;
        rest = colon + 1;
    }
    // Square brackets belong to an IP literal in the authority and nowhere else.
    size_t authorityEnd = rest;
    if (text.substr(rest, 2) == "//") {
        authorityEnd = text.find_first_of("/?#", rest + 2);
        if (authorityEnd == std::string_view::npos) authorityEnd = text.size();
    }
    bool inFragment = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!isURLCharacter(c)) return false;
        if (c == '%' && (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))) return false;
        if ((c == '[' || c == ']') && (i < rest + 2 || i >= authorityEnd)) return false;
        if (c == '#') {
            if (inFragment) return false;
            inFragment = true;
        }
    }
    return true;
}

}  // namespace stackyard
