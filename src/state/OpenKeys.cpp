/*
 * Collects the key side of binding maps into the caller's set, which drops repeats.
 */
#include "state/OpenKeys.hpp"

namespace stackyard {

void insertKeys(const std::map<std::string, std::string>& bindings, std::set<std::string>& keys) {
    for (const auto& binding : bindings) keys.insert(binding.first);
}

}  // namespace stackyard
