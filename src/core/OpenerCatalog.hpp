#pragma once
// The built-in openers: six standard ones a fresh configuration is drawn from, three extras
// that are only offered, and the open keys a fresh configuration starts with.
#include <functional>
#include <map>
#include <set>
#include <string>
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

}  // namespace stackyard
