#pragma once
// The built-in openers: six standard ones a fresh configuration is drawn from, three extras
// that are only offered, and the open keys a fresh configuration starts with.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConnectiveApp.hpp"

namespace stackyard {

using InstalledTest = std::function<bool(const ConnectiveApp&)>;
using Keymap = std::map<std::string, std::string>;  // open-key text -> opener id

const std::vector<ConnectiveApp>& standardKnownApps();
const std::vector<ConnectiveApp>& extraKnownApps();

// The standard openers that are installed; Finder (a reveal) always, without asking the test.
std::vector<ConnectiveApp> defaultApps(const InstalledTest& isInstalled);
// "return" -> "finder", plus Command, Option and Control for Claude, Codex and VS Code
// when their ids are given.
Keymap defaultKeymap(const std::set<std::string>& openerIds);

// The scheme probe of a deep-link opener: the template's text before its first "://" (all of
// it when there is none) followed by "://". Nothing for other kinds, an empty scheme, or a
// text that is no valid URL.
std::optional<std::string> launchURLScheme(const ConnectiveApp& app);

// Whether `text` is a URL by RFC 3986: only its characters, "%" before two hex digits, one "#"
// at most, "[" and "]" only in the authority, and a well-formed scheme when the first path
// segment holds a ":". A space anywhere makes it invalid.
bool isValidURL(std::string_view text);

}  // namespace stackyard
