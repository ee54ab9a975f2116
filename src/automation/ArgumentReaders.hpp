#pragma once
// Loosely written arguments of the automation operations turned into stored values: path or
// name, name keys of locations and openers, template names, openers, open keys, icons and
// colours. Nothing here reads the disk or holds state, so the command line (before it sends
// a request) and the app (when it carries one out) judge arguments by the same rules.
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConfigStore.hpp"
#include "core/ConnectiveApp.hpp"
#include "core/KeyCombo.hpp"
#include "core/RecentEntry.hpp"
#include "core/RootConfig.hpp"

namespace stackyard {

// The text between double quotation marks, as failure messages show a person's text.
std::string inQuotes(std::string_view text);

// The text without white space and line breaks at either end.
std::string trimmingWhitespace(std::string_view text);

// A text that begins with "/", is "~", begins with "~/" or (in any letter case) with
// "file://" names a path; anything else is a name.
bool isPathForm(std::string_view text);

// The absolute, standardised path an argument in path form names: a "file://" URL is read as
// one (percent escapes decoded), "~" is expanded, a relative text counts from the current
// folder, "." and ".." are resolved lexically, and there is no trailing slash. Symbolic links
// are kept.
std::string normalizedPathArgument(std::string_view text);

// The per-project overrides keyed by the resolved path of their stored keys.
std::map<std::string, ProjectOverride> overridesByResolvedPath(const std::map<std::string, ProjectOverride>& overrides);

// The search form without spaces, less one final "s" when at least two characters are left:
// "Code", "codes" and "co-de" all give "code".
std::string nameKey(std::string_view text);

// "code — Code Projects (~/Code)": the line that stands for a location among a failure's choices.
std::string rootChoiceLine(const RootConfig& root);
std::vector<std::string> rootChoices(const ConfigStore::ConfigFile& config);

// Whether the process may read the folder (or file) at `path`.
bool isReadable(const std::string& path);

// The first location whose expanded folder is `path` or contains it, compared as texts.
std::optional<RootConfig> rootConfigContaining(const std::string& path, const ConfigStore::ConfigFile& config);

// The pieces between the key separators "+", "-" and " ", splitting at most `maxSplits` times.
std::vector<std::string> splitOnKeySeparators(std::string_view text,
                                              std::size_t maxSplits = std::numeric_limits<std::size_t>::max(),
                                              bool omitEmpty = true);

// An open key typed loosely: words ("cmd", "Command", "opt", "alt", "ctrl", "super", "shift",
// "return", ...) between separators, and the key cap symbols "⌘⌥⌃⇧↵" anywhere. Nothing for an empty text or
// a word that is no key; "return" alone is plain Return.
std::optional<KeyCombo> parseOpenKeyText(std::string_view text);

namespace Automation {

// Nothing (use the location's default) for an absent or blank text, "none" for "none" in any
// letter case, else the known template id it names ignoring case, as stored. Throws Failure
// "unknown_template" listing "none" and the known ids.
std::optional<std::string> resolveTemplateName(const std::optional<std::string>& text,
                                               const std::vector<std::string>& templateIDs);

// The opener named by its exact id, else the first whose id, title, compact title or alias
// has the text's name key.
std::optional<ConnectiveApp> resolveOpener(std::string_view text, const std::vector<ConnectiveApp>& apps);

// Throw Failure "unknown_icon" / "unknown_color" for an id that is not in the catalogue
// (exact, case-sensitive); an absent id passes.
void validateIconName(const std::optional<std::string>& icon);
void validateColorName(const std::optional<std::string>& color);

}  // namespace Automation

}  // namespace stackyard
