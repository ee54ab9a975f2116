#pragma once
// What the build knows about itself: the program's version, set by the build system.
#include <optional>
#include <string>

namespace stackyard {

// The release version ("1.0.0"); empty in a build that was given none.
std::string buildVersion();
// The build number, when the build was given one.
std::optional<std::string> buildNumber();

// "1.4 (57)" from a version and a build number; either part alone stands alone; "dev" when
// there is neither.
std::string versionText(const std::optional<std::string>& version, const std::optional<std::string>& build);

}  // namespace stackyard
