/*
 * Drives the context menu as real widgets. A test puts a menu overlay into the launcher state,
 * lets Qt process its events, and then inspects or clicks the rows that the host shows; clicks
 * travel back and end as a changed overlay in the state. The state has to exist before the bridge
 * and both before the host, since each is built from what precedes it.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <cmath>

#include "StateFixture.hpp"
#include "core/UIScale.hpp"
#include "launcher/ContextMenuHost.hpp"
#include "theme/MenuRowView.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "viewsupport/StateBridge.hpp"

using namespace stackyard;
using namespace stackyard::test;

namespace {

class ContextMenuHostTest : public StateTest {
protected:
    // The host gets this widget as its parent, and the fixture does not delete the plain pointer
    // itself.
    QWidget content;
    std::unique_ptr<StateBridge> bridge;
    ContextMenuHost* host = nullptr;

    void SetUp() override {
        folder("Code/site");
        config.roots = {location("code", "Code", "~/Code")};
        config.apps = {opener("zed", "Zed"), opener("vim", "Vim")};
        config.keymap = {{"return", "zed"}, {"cmd+return", "vim"}};
        makeState();
        content.resize(600, 450);
        bridge = std::make_unique<StateBridge>(*state);
        host = new ContextMenuHost(*state, *bridge, &content);
        content.show();
    }
    void openMenu(MenuPoint at) {
        state->setOverlay(Overlay{Overlay::ContextMenu{MenuTarget::project(project(path("Code/site"))), at}});
        QCoreApplication::processEvents();
    }
    // Searches the menu anew on each call and skips hidden rows, so null means that the row cannot
    // be seen, whether it is hidden or does not exist. The host must already have a menu.
    MenuRowView* row(const std::string& id) {
        for (auto* r : host->menu()->findChildren<MenuRowView*>())
            if (r->entry().id == id && r->isVisible()) return r;
        return nullptr;
    }
};

}  // namespace

TEST_F(ContextMenuHostTest, ShowsTheMenuMovedInsideThePanelAndClosesOnAClickOutside) {
    EXPECT_FALSE(host->isVisible());
    openMenu({500, 400});
    ASSERT_TRUE(host->isVisible());
    ASSERT_TRUE(host->menu());
    const QPoint card = host->menu()->card()->mapTo(host, QPoint(0, 0));
    // At scale 1 this is 600 − 456 − 12 = 132 instead of the requested 500.
    EXPECT_EQ(card.x(), static_cast<int>(std::lround(600 - 456 * currentUIScale() - 12)));
    // The whole card lies inside the panel, 12 points from its bottom edge.
    const int extent = std::max(host->menu()->card()->height(), static_cast<int>(std::lround(360 * currentUIScale())));
    // A card shorter than the scaled 360 is measured as if it had that height. One pixel of slack
    // covers the rounding.
    EXPECT_NEAR(card.y() + extent, 450 - 12, 1);

    // (3, 3) lies within the margin of 12 kept around the card, so the click cannot land on the
    // menu.
    QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(state->overlay(), std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_FALSE(host->isVisible());
}

TEST_F(ContextMenuHostTest, OpenWithTogglesTheFlyoutAndAnEntryReplacesTheMenu) {
    openMenu({10, 10});
    ASSERT_TRUE(row("openwith"));
    // Zed holds plain Return and gets no flyout row, which makes Vim row 0.
    EXPECT_EQ(row("ow-0-vim"), nullptr);
    QTest::mouseClick(row("openwith"), Qt::LeftButton);
    EXPECT_TRUE(host->menu()->openWithShown());
    ASSERT_TRUE(row("ow-0-vim"));
    QTest::mouseClick(row("openwith"), Qt::LeftButton);
    EXPECT_FALSE(host->menu()->openWithShown());

    QTest::mouseClick(row("rename"), Qt::LeftButton);
    ASSERT_TRUE(state->overlay());
    EXPECT_TRUE(state->overlay()->as<Overlay::Rename>());
}

// A card is as wide as its longest title needs, so that no title is cut at any UI scale.
TEST_F(ContextMenuHostTest, EveryTitleOfTheMenusFitsItsRow) {
    const std::vector<MenuTarget> targets = {MenuTarget::root("code"), MenuTarget::project(project(path("Code/site")))};
    for (const double scale : {1.0, largestUIScale}) {
        // The scale applies beyond this test's widgets, so the default is put back at the end.
        setCurrentUIScale(scale);
        for (const auto& target : targets) {
            state->setOverlay(Overlay{Overlay::ContextMenu{target, {10, 10}}});
            QCoreApplication::processEvents();
            ASSERT_TRUE(host->menu());
            int rows = 0;
            for (auto* r : host->menu()->findChildren<MenuRowView*>()) {
                const MenuEntry& entry = r->entry();
                const QRectF title = MenuRowView::titleRect(QRectF(r->rect()), entry, ThemeEnvironment::tokensFor(r),
                                                            scale, r->logicalDpiY());
                const QFont font = MenuRowView::titleFont(entry.prominent, scale, r->logicalDpiY());
                // Half a pixel allows for fractional font measures.
                EXPECT_GE(title.width() + 0.5,
                          QFontMetricsF(font).horizontalAdvance(QString::fromStdString(entry.title)))
                    << entry.title << " at " << scale;
                ++rows;
            }
            // Without this a menu with no rows would pass, as the loop would have nothing to
            // check.
            EXPECT_GT(rows, 3);
            state->setOverlay(std::nullopt);
            QCoreApplication::processEvents();
        }
    }
    setCurrentUIScale(defaultUIScale);
}
