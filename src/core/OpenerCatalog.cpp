/*
 * Holds the built-in opener tables, draws a fresh configuration's openers and open keys from them,
 * and checks URL text. Both tables are built on first use and handed out by reference. The default
 * keymap depends on the ids it is given, not on the tables. The scheme probe passes through the
 * URL check, which first finds where the scheme and authority end and then tests each character
 * against those bounds.
 */
#include "core/OpenerCatalog.hpp"

#include <algorithm>
#include <optional>

#include "core/KeyCombo.hpp"

namespace stackyard {

// The order here is the order in which defaultApps returns the openers. The ids are also named in
// defaultKeymap, so a changed id must be changed there too.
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
    // The reveal test comes first, so that opener is kept without calling `isInstalled`. An empty
    // function counts as "not installed", since calling it would throw.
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
    // The plain Return entry is set without looking at `openerIds`; the rows below are added only
    // when their id is present. Given just "codex", the result holds "return" for "finder" and
    // "opt+return" for "codex".
    Keymap keymap{{KeyCombo::none().keymapKey(), "finder"}};
    for (const auto& row : rows)
        if (openerIds.count(row.openerId)) keymap[row.combo.keymapKey()] = row.openerId;
    return keymap;
}

std::optional<std::string> launchURLScheme(const ConnectiveApp& app) {
    if (!app.launch.isDeepLink()) return std::nullopt;
    const std::string& text = app.launch.templateText;
    const std::string scheme = text.substr(0, text.find("://"));
    if (scheme.empty()) return std::nullopt;
    std::string probe = scheme + "://";
    // Only the probe is checked: the braces of a placeholder are not URL characters, so a whole
    // template holding one would fail.
    if (!isValidURL(probe)) return std::nullopt;
    return probe;
}

namespace {

// Plain ASCII ranges keep these tests independent of the locale and well defined for negative char
// values, which the standard isalpha family does not accept.
bool isAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isAsciiDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool isURLCharacter(char c) {
    return isAlpha(c) || isAsciiDigit(c) ||
           std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}
bool isSchemeCharacter(char c) { return isAlpha(c) || isAsciiDigit(c) || c == '+' || c == '-' || c == '.'; }

// Where the text after the scheme starts (0 without one), or nothing for a malformed scheme: a
// ":" before the first "/", "?" or "#" ends a scheme.
std::optional<size_t> afterScheme(std::string_view text) {
    // When nothing is found this is npos, the largest size_t, so a colon anywhere then counts as
    // coming first. In "a/b:c" the slash comes before the colon, so the text has no scheme and the
    // answer is 0.
    const size_t firstDelimiter = text.find_first_of("/?#");
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon >= firstDelimiter) return 0;
    // A scheme needs a letter first, so ":x" and "1a:b" are malformed rather than without a
    // scheme.
    if (colon == 0 || !isAlpha(text[0])) return std::nullopt;
    if (!std::all_of(text.begin() + 1, text.begin() + static_cast<std::ptrdiff_t>(colon), isSchemeCharacter))
        return std::nullopt;
    return colon + 1;
}

// Where the authority ("//…") that starts at `rest` ends; `rest` when there is none.
size_t authorityEnd(std::string_view text, size_t rest) {
    if (text.substr(rest, 2) != "//") return rest;
    const size_t end = text.find_first_of("/?#", rest + 2);
    return end == std::string_view::npos ? text.size() : end;
}

bool isPercentEscapeAt(std::string_view text, size_t i) {
    // The bound is tested before the two digits are read, so a "%" or "%4" at the end of the text
    // is refused without reading past it.
    return i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2]);
}

}  // namespace

bool isValidURL(std::string_view text) {
    if (text.empty()) return false;
    const std::optional<size_t> rest = afterScheme(text);
    if (!rest) return false;
    // Square brackets belong to an IP literal in the authority and nowhere else.
    const size_t authorityEndsAt = authorityEnd(text, *rest);
    bool inFragment = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The accepted characters are all ASCII, so a space, a control character or any byte of a
        // UTF-8 sequence fails; such text has to be percent-encoded beforehand.
        if (!isURLCharacter(c)) return false;
        if (c == '%' && !isPercentEscapeAt(text, i)) return false;
        if ((c == '[' || c == ']') && (i < *rest + 2 || i >= authorityEndsAt)) return false;
        if (c == '#' && inFragment) return false;
        if (c == '#') inFragment = true;
    }
    return true;
}

}  // namespace stackyard
