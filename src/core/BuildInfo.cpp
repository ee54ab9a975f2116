/*
 * Hands out the version and build number compiled in as macros, with fallbacks when the build
 * system defines none, and joins such a pair into one text.
 */
#include "core/BuildInfo.hpp"

#ifndef STACKYARD_VERSION
#define STACKYARD_VERSION ""
#endif
#ifndef STACKYARD_BUILD_NUMBER
#define STACKYARD_BUILD_NUMBER ""
#endif

namespace stackyard {

std::string buildVersion() { return STACKYARD_VERSION; }

std::optional<std::string> buildNumber() {
    const std::string number = STACKYARD_BUILD_NUMBER;
    if (number.empty()) return std::nullopt;
    return number;
}

std::string versionText(const std::optional<std::string>& version, const std::optional<std::string>& build) {
    std::string text;
    if (version && !version->empty()) text = *version;
    // The space is added only after a version, so build 57 alone gives "(57)".
    if (build && !build->empty()) text += (text.empty() ? "(" : " (") + *build + ")";
    return text.empty() ? "dev" : text;
}

}  // namespace stackyard
