/*
 * Turns the page addresses that are set into titled links in a fixed order, and derives the
 * product's own from one base.
 */
#include "core/SupportPages.hpp"

namespace stackyard {

std::vector<SupportLink> SupportPages::links() const {
    std::vector<SupportLink> out;
    if (privacy) out.push_back({"Privacy Policy", *privacy});
    if (support) out.push_back({"Support", *support});
    if (website) out.push_back({"Website", *website});
    return out;
}

SupportPages SupportPages::builtIn() {
    const std::string home(productWebsite);
    // Filled by position, so the order must stay that of the fields: privacy, support, website.
    return {home + "/privacy", home + "/support", home};
}

}  // namespace stackyard
