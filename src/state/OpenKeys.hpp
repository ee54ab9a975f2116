#pragma once
// Gathering the open keys that a key map and the exceptions of a location or project bind,
// before they are read as key combinations: the open ladder, the New Project opener menu and
// the tour each collect them the same way.
#include <map>
#include <set>
#include <string>

namespace stackyard {

// Adds every open-key text of `bindings` (open-key text to opener id) to `keys`.
void insertKeys(const std::map<std::string, std::string>& bindings, std::set<std::string>& keys);

}  // namespace stackyard
