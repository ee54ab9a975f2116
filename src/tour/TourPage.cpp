/*
 * Keeps the tour's page order and, for an updated tour, cuts it down to the pages newer than the
 * version already seen.
 */
#include "tour/TourPage.hpp"

namespace stackyard {

const std::vector<TourPage>& allTourPages() {
    static const std::vector<TourPage> pages{TourPage::welcome, TourPage::location, TourPage::returnApp,
                                             TourPage::search,  TourPage::openKeys, TourPage::newProject};
    return pages;
}

namespace {

// The tour version that first had the page.
std::int64_t versionIntroducing(TourPage page) {
    return page == TourPage::welcome || page == TourPage::location ? 1 : 2;
}

}  // namespace

std::vector<TourPage> pagesForMode(const TourMode& mode) {
    if (!mode.isUpdated()) return allTourPages();
    std::vector<TourPage> pages;
    // For example, seenVersion 1 leaves the four pages introduced with 2, seenVersion 0 leaves all
    // six, and 2 leaves none.
    for (TourPage page : allTourPages())
        if (mode.seenVersion < versionIntroducing(page)) pages.push_back(page);
    return pages;
}

}  // namespace stackyard
