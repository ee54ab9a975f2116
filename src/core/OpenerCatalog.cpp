#include "core/OpenerCatalog.hpp"

#include "core/KeyCombo.hpp"

namespace stackyard {

const std::vector<ConnectiveApp>& standardKnownApps() {
    static const std::vector<ConnectiveApp> apps{
        {.id = "cursor", .title = "Cursor", .compactTitle = "Cursor", .badge = "C", .aliases = {"cursor"},
         .launch = LaunchKind::app(), .bundleID = "com.todesktop.230313mzl4w4u92", .appName = "Cursor"},
        {.id = "claude-code", .title = "Claude", .compactTitle = "Claude", .badge = "Cl",
         .aliases = {"claude", "claude code", "claude desktop"},
         .launch = LaunchKind::deepLink("claude://code/new?folder={physicalPath}"),
         .bundleID = "com.anthropic.claudefordesktop", .appName = "Claude"},
        {.id = "codex", .title = "Codex", .compactTitle = "Codex", .badge = "Cx", .aliases = {"codex", "codex desktop"},
         .launch = LaunchKind::deepLink("codex://new?path={path}"), .bundleID = "com.openai.codex", .appName = "Codex"},
        {.id = "vscode", .title = "VS Code", .compactTitle = "VS Code", .badge = "{}",
         .aliases = {"vscode", "visual studio code", "code"}, .launch = LaunchKind::app(),
         .bundleID = "com.microsoft.VSCode", .appName = "Visual Studio Code"},
        {.id = "zed", .title = "Zed", .compactTitle = "Zed", .badge = "Z", .aliases = {"zed"}, .launch = LaunchKind::app(),
         .bundleID = "dev.zed.Zed", .appName = "Zed"},
        {.id = "finder", .title = "Finder", .compactTitle = "Finder", .badge = "F", .aliases = {"finder", "reveal"},
         .launch = LaunchKind::reveal(), .bundleID = "com.apple.finder", .appName = "Finder"},
    };
    return apps;
}

const std::vector<ConnectiveApp>& extraKnownApps() {
    static const std::vector<ConnectiveApp> apps{
        {.id = "claude-cowork", .title = "Claude Cowork", .compactTitle = "Cowork", .badge = "Cw",
         .aliases = {"cowork", "claude cowork"}, .launch = LaunchKind::app(),
         .bundleID = "com.anthropic.claudefordesktop", .appName = "Claude"},
        {.id = "sublime", .title = "Sublime Text", .compactTitle = "Sublime", .badge = "S",
         .aliases = {"sublime", "sublime text"}, .launch = LaunchKind::app(), .bundleID = "com.sublimetext.4",
         .appName = "Sublime Text"},
        {.id = "terminal", .title = "Terminal", .compactTitle = "Terminal", .badge = "\u203A_", .aliases = {"terminal"},
         .launch = LaunchKind::app(), .bundleID = "com.apple.Terminal", .appName = "Terminal"},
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
    static const Row rows[] = {{KeyCombo::cmd(), "claude-code"}, {KeyCombo::opt(), "codex"}, {KeyCombo::ctrl(), "vscode"}};
    Keymap keymap{{KeyCombo::none().keymapKey(), "finder"}};
    for (const auto& row : rows)
        if (openerIds.count(row.openerId)) keymap[row.combo.keymapKey()] = row.openerId;
    return keymap;
}

}  // namespace stackyard
