#include <gtest/gtest.h>

#include <QTest>

#include <cmath>

#include "StateFixture.hpp"
#include "core/UIScale.hpp"
#include "launcher/ContextMenuHost.hpp"
#include "theme/MenuRowView.hpp"
#include "viewsupport/StateBridge.hpp"

using namespace stackyard;
using namespace stackyard::test;

namespace {

class ContextMenuHostTest : public StateTest {
protected:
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
    const QPoint card = host->menu()->pos() + QPoint(DesignedMenuView::shadowMargin, DesignedMenuView::shadowMargin);
    EXPECT_EQ(card.x(), static_cast<int>(std::lround(600 - 456 * currentUIScale() - 12)));
    // The whole card lies inside the panel, 12 points from its bottom edge.
    const int extent = std::max(host->menu()->cardHeight(), static_cast<int>(std::lround(360 * currentUIScale())));
    EXPECT_NEAR(card.y() + extent, 450 - 12, 1);

    QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(state->overlay(), std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_FALSE(host->isVisible());
}

TEST_F(ContextMenuHostTest, OpenWithTogglesTheFlyoutAndAnEntryReplacesTheMenu) {
    openMenu({10, 10});
    ASSERT_TRUE(row("openwith"));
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
