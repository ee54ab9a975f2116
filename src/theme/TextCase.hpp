#pragma once
#include <string>
#include <string_view>

namespace stackyard {

// Full Unicode upper-casing, the same in every locale ("straße" → "STRASSE").
std::string uppercasedText(std::string_view text);

}  // namespace stackyard
