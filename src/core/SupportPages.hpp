#pragma once
// The product's web pages that the About dialog and the Help tab link to.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stackyard {

struct SupportLink {
    std::string title;
    std::string url;
    bool operator==(const SupportLink&) const = default;
};

// The product's home page, the one place its web address is written: the About dialog's
// links are this page and its pages at the paths privacy and support.
inline constexpr std::string_view productWebsite = "https://stackyard.app";

struct SupportPages {
    std::optional<std::string> privacy;
    std::optional<std::string> support;
    std::optional<std::string> website;
    bool operator==(const SupportPages&) const = default;

    // "Privacy Policy", "Support" and "Website", each only when its address is present.
    std::vector<SupportLink> links() const;
    // The product's own pages: the home page and its pages at the paths privacy and support.
    static SupportPages builtIn();
};

}  // namespace stackyard
