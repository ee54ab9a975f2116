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
#include "platform/Workspace.hpp"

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

// Whether the opener can be used here. A reveal always can. An opener with a bundle id can
// when the workspace knows that application; a miss is final, the scheme is not tried. Only
// an opener without one (or with an empty one) is judged by a handler of its deep link's
// scheme, so an app opener without a bundle id never counts as installed.
bool isAppInstalled(const ConnectiveApp& app, const Workspace& workspace);

// The scheme probe of a deep-link opener: the template's text before its first "://" (all of
// it when there is none) followed by "://". Nothing for other kinds, an empty scheme, or a
// text that is no valid URL.
std::optional<std::string> launchURLScheme(const ConnectiveApp& app);

// The standard openers, then the extras, whose ids are not configured and which can be used
// here (a reveal always), leaving out those whose desktop file a configured opener of the same
// launch kind already reaches (one made from the picked entry of that application, say).
std::vector<ConnectiveApp> availableKnownApps(const std::vector<ConnectiveApp>& configured, const Workspace& workspace);

// Whether `text` is a URL by RFC 3986: only its characters, "%" before two hex digits, one "#"
// at most, "[" and "]" only in the authority, and a well-formed scheme when the first path
// segment holds a ":". A space anywhere makes it invalid.
bool isValidURL(std::string_view text);

}  // namespace stackyard
