// The list pane in a real launcher window, offscreen: the browse title line, the list's padding,
// names and path headers that take a second line, the tooltips of rows that may be cut, the
// field of the held keys, and what screen readers hear of the painted bars around the list.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>

#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <bit>
#include <chrono>
#include <functional>
#include <map>

#include "core/UIScale.hpp"
#include "launcher/BrowseTitleLine.hpp"
#include "launcher/FooterBar.hpp"
#include "launcher/LauncherListModel.hpp"
#include "launcher/LauncherNavigationBar.hpp"
#include "launcher/LauncherRowDelegate.hpp"
#include "launcher/RelativeTimeFormatter.hpp"
#include "support/LauncherViewFixture.hpp"
#include "support/ShownText.hpp"
#include "theme/KeyText.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeResolver.hpp"
#include "viewsupport/ThemeSettings.hpp"

using namespace stackyard;
using namespace stackyard::test;

namespace {

constexpr const char* longName = "a-really-long-project-name-that-goes-on-and-on-and-on-until-it-wraps";

class ListPaneTest : public LauncherViewTest {
protected:
    void SetUp() override {
        folder("Code/alpha");
        folder("Code/web/shop");
        folder(std::string("Code/") + longName);
        folder("Notes/web/draft");
        config.roots = {location("code", "Code Projects", "~/Code"), location("notes", "Notes", "~/Notes")};
        config.apps = {opener("zed", "Zed"), opener("vim", "Vim")};
        for (const auto& app : config.apps) fakes.workspace.bundles[*app.bundleID] = "/apps/" + app.id + ".desktop";
        config.keymap = {{"return", "zed"}, {"cmd+return", "vim"}};
        showView(640, 480);
    }
    void TearDown() override {
        setCurrentUIScale(defaultUIScale);
        LauncherViewTest::TearDown();
    }
    LauncherListModel& model() { return *static_cast<LauncherListModel*>(list().model()); }
    QRect cellRect(int row) { return list().visualRect(model().index(row)); }
    QRectF rowRect(int row) { return view->delegate()->rowRect(cellRect(row), model().index(row)); }
    int rowOf(const std::string& relative) { return model().rowOfID(path(relative)); }
    // The tooltip the list shows for a point of its viewport.
    QString tooltipAt(QPoint point) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, point, list().viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(list().viewport(), &help);
        // What the tooltip shows, as characters.
        return QToolTip::isVisible() ? shownCharacters(QToolTip::text(), Qt::AutoText) : QString();
    }
};

}  // namespace

TEST_F(ListPaneTest, ABrowsedFolderShowsItsTitleLineAndBackGoesOut) {
    BrowseTitleLine& line = *view->browseTitle();
    EXPECT_TRUE(line.isHidden());
    state->browseInto(project(path("Code/web")), std::nullopt);
    settle();
    EXPECT_FALSE(line.isHidden());
    EXPECT_EQ(line.title().toStdString(), "Code \u203a web");
    EXPECT_EQ(line.backButton()->toolTip(), "Back (Ctrl+[)");
    EXPECT_EQ(line.backButton()->accessibleName(), "Back");
    // Its title follows the UI scale both ways, as the rest of the panel does; the button keeps
    // its size.
    ThemeResolver theme;
    followThemeSettings(theme, *bridge);
    const int height = line.height();
    for (int step = 0; step < 5; ++step) state->adjustUIScale(0.1);
    settle();
    EXPECT_GT(line.height(), height);
    EXPECT_EQ(line.backButton()->width(), 20);
    state->adjustUIScale(std::nullopt);
    settle();
    EXPECT_EQ(line.height(), height);

    QTest::mouseClick(line.backButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(state->browseStack().empty());
    EXPECT_TRUE(line.isHidden());
}

TEST_F(ListPaneTest, TheListIsPaddedButNotAboveAHeader) {
    // A location's list starts with a project: 8 above it, 10 below the last row, 3 between.
    ASSERT_FALSE(state->cachedItems().front().isHeader());
    const int last = model().rowCount() - 1;
    EXPECT_EQ(rowRect(0).top() - cellRect(0).top(), 8);
    EXPECT_EQ(cellRect(0).bottom() + 1 - rowRect(0).bottom(), 3);
    EXPECT_EQ(cellRect(last).bottom() + 1 - rowRect(last).bottom(), 10);
    // The All scope's list starts with a header, which brings its own room.
    state->setScope(Scope::all());
    settle();
    ASSERT_TRUE(state->cachedItems().front().isHeader());
    EXPECT_EQ(rowRect(0).top(), cellRect(0).top());
}

// Revealing the first row under a section header reveals the header too.
TEST_F(ListPaneTest, TheFirstRowIsRevealedWithItsSectionHeader) {
    for (int i = 0; i < 20; ++i) folder("Code/more-" + std::to_string(i));
    state->setScope(Scope::all());
    view->resize(640, 300);
    settle();
    ASSERT_TRUE(state->cachedItems().front().isHeader());
    list().verticalScrollBar()->setValue(list().verticalScrollBar()->maximum());
    ASSERT_GT(list().verticalScrollBar()->value(), 0);
    state->setScrollSelectionIntoView(true);
    state->setSelectionID(state->cachedItems()[1].id());
    settle();
    EXPECT_EQ(list().verticalScrollBar()->value(), 0);
}

TEST_F(ListPaneTest, ALongNameTakesASecondLineAndAShortOneKeepsItsRow) {
    view->resize(520, 480);
    settle();
    const int shortRow = rowOf("Code/alpha"), longRow = rowOf(std::string("Code/") + longName);
    const double oneLine = std::ceil(LauncherRowDelegate::projectRowHeight());
    EXPECT_NEAR(rowRect(shortRow).height(), oneLine, 1);
    EXPECT_GT(rowRect(longRow).height(), oneLine + 10);
    // Selected, the name gives room to the opening controls; the row grows if it must and
    // every row below moves with it.
    state->setSelectionID(path(std::string("Code/") + longName));
    settle();
    EXPECT_GT(rowRect(longRow).height(), oneLine + 10);
    for (int row = 1; row < model().rowCount(); ++row) EXPECT_EQ(cellRect(row).top(), cellRect(row - 1).bottom() + 1);
}

TEST_F(ListPaneTest, RowsThatMayBeCutTellTheirWholeTextAsATooltip) {
    state->setScope(Scope::all());
    // The row of the first item that `wanted` picks.
    const auto rowWhere = [&](const std::function<bool(const ListItem&)>& wanted) {
        const auto& items = state->cachedItems();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (wanted(items[i])) return static_cast<int>(i);
        return -1;
    };
    const auto tooltipOf = [&](int row) { return tooltipAt(rowRect(row).center().toPoint()); };

    // Two folders named web: each is a suggestion to browse into.
    state->setQuery("web/");
    settle();
    const int suggestion = rowWhere([](const ListItem& item) {
        const auto* folder = std::get_if<ListItem::PathFolder>(&item.value);
        return folder && folder->folder->rootID == "code";
    });
    ASSERT_GE(suggestion, 0);
    EXPECT_EQ(tooltipOf(suggestion), "Continue in ~/Code/web");

    state->setQuery("web/s");
    settle();
    const int header = rowWhere(
        [](const ListItem& item) { return item.isHeader() && item.id().find("~/Code/web") != std::string::npos; });
    ASSERT_GE(header, 0);
    EXPECT_EQ(tooltipOf(header), "~/Code/web");

    state->setQuery("web/api");
    settle();
    const int create =
        rowWhere([](const ListItem& item) { return std::holds_alternative<ListItem::PathCreate>(item.value); });
    ASSERT_GE(create, 0);
    const PathCreateChoice& choice =
        *std::get<ListItem::PathCreate>(state->cachedItems()[static_cast<std::size_t>(create)].value).choice;
    EXPECT_EQ(tooltipOf(create).toStdString(), choice.preview + " \u00b7 " + choice.subtitle);
}

// The field of the held keys holds the longest combination's text at every UI scale without
// crowding the chevron; at rest and with one modifier held the button holds the file manager's
// title whole.
TEST_F(ListPaneTest, TheHeldKeysFieldAndTheOpenButtonHoldTheirTexts) {
    LauncherRowDelegate& delegate = *view->delegate();
    for (const double scale : {1.0, largestUIScale}) {
        setCurrentUIScale(scale);
        const QRectF row(0, 0, 600, 52 * scale);
        const QFont title = appQFont(false, FontWeight::medium, 11.5 * scale);
        const double fileManager = QFontMetricsF(title).horizontalAdvance(QStringLiteral("Open in File Manager"));
        for (const KeyCombo combo : KeyCombo::all()) {
            const QString keys = QString::fromStdString(combo.symbols());
            const auto layout = delegate.openingLayout(row, keys);
            const double text = KeyText::measure(layout.keyFont, keys, 10.5 * scale).width;
            EXPECT_LE(text, layout.keys.width() - 2 * 6 * scale + 0.5) << keys.toStdString() << " at " << scale;
            EXPECT_GE(layout.keys.left(), layout.menu.right()) << keys.toStdString();
            EXPECT_GE(layout.button.width(), (5 + 21 + 5) * scale) << keys.toStdString();
            if (std::popcount(combo.rawValue) <= 1) {
                EXPECT_GE(layout.button.width() - (5 + 21 + 7 + 5) * scale, fileManager)
                    << keys.toStdString() << " at " << scale;
            }
        }
    }
}

// At every UI scale and panel width the footer's hints lie apart and inside it, the widest set of
// hints included.
TEST_F(ListPaneTest, TheFooterHintsFitAtEveryScale) {
    state->setSpotlight(true);
    state->browseInto(project(path("Code/web")), std::nullopt);
    auto* footer = view->findChild<FooterBar*>();
    for (const double scale : {1.0, defaultUIScale, largestUIScale}) {
        setCurrentUIScale(scale);
        for (const int width : {720, 600}) {
            view->resize(width, 480);
            settle();
            const auto placed = footer->layoutHints();
            ASSERT_FALSE(placed.empty());
            for (std::size_t i = 0; i < placed.size(); ++i) {
                EXPECT_GE(placed[i].rect.left(), 0) << scale << " " << width;
                EXPECT_LE(placed[i].rect.right(), footer->width()) << scale << " " << width;
                if (i > 0) {
                    EXPECT_LT(placed[i - 1].rect.right(), placed[i].rect.left()) << scale << " " << width;
                }
            }
        }
    }
}

// At the largest UI scale in the 720-wide panel, a selected row's short name keeps to one line
// and its subtitle stays whole: the opening controls give way to them.
TEST_F(ListPaneTest, ASelectedRowAtTheLargestScaleKeepsAShortNameOnOneLineAndItsSubtitleWhole) {
    for (const char* name : {"design-system", "api-server"}) folder(std::string("Code/") + name);
    view.reset();
    bridge.reset();
    showView(720, 560);
    setCurrentUIScale(largestUIScale);
    state->setScope(Scope::all());
    state->setQuery("s");
    settle();
    LauncherRowDelegate& delegate = *view->delegate();
    const QFontMetricsF nameFont(appQFont(false, FontWeight::medium, 13.5 * largestUIScale));
    const QFontMetricsF subtitleFont(appQFont(true, FontWeight::regular, 10.5 * largestUIScale));
    const RelativeTimeFormatter times;
    const std::vector<const char*> names{"design-system", "api-server"};
    std::map<std::string, int> unselected;
    for (const char* name : names) unselected[name] = cellRect(rowOf(std::string("Code/") + name)).height();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const int row = rowOf(std::string("Code/") + name);
        ASSERT_GE(row, 0);
        state->setSelectionID(path(std::string("Code/") + name));
        settle();
        EXPECT_EQ(cellRect(row).height(), unselected[name]) << "the name keeps to one line";
        const QRectF rect = rowRect(row);
        const double textLeft = delegate.chipRect(rect).right() + 8 * largestUIScale;
        const double controls = delegate.openingControlsRect(rect, delegate.openingWidth(model(), row, rect)).left();
        const auto pieces = model()
                                .rows()
                                .project(static_cast<std::size_t>(row))
                                .subtitleTexts(std::chrono::system_clock::now(), times);
        const QString subtitle = QString::fromStdString(pieces.at(0) + " \u00b7 " + pieces.at(1));
        EXPECT_LE(textLeft + subtitleFont.horizontalAdvance(subtitle), controls);
        EXPECT_LE(textLeft + nameFont.horizontalAdvance(name), controls);
    }
}

TEST_F(ListPaneTest, ScreenReadersHearTheNavigationBarAndTheFooter) {
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(view->findChild<LauncherNavigationBar*>());
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->childCount(), 2);
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name), "Locations, Code");
    EXPECT_EQ(bar->child(0)->role(), QAccessible::ButtonMenu);
    QAccessibleInterface* favorites = bar->child(1);
    EXPECT_EQ(favorites->text(QAccessible::Name), "Filter Favorites");
    EXPECT_EQ(favorites->text(QAccessible::Value), "Off");
    favorites->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    settle();
    EXPECT_TRUE(state->favoritesOnly());
    EXPECT_EQ(favorites->text(QAccessible::Value), "On");
    EXPECT_TRUE(favorites->state().checked);
    state->setFavoritesOnly(false);

    // Every hint is heard whole, also where the footer shows the glyph alone; the button is
    // pressable only while a project is selected.
    auto* footerBar = view->findChild<FooterBar*>();
    QAccessibleInterface* footer = QAccessible::queryAccessibleInterface(footerBar);
    ASSERT_TRUE(footer);
    const auto names = [&] {
        QStringList all;
        for (int i = 0; i < footer->childCount(); ++i) all << footer->child(i)->text(QAccessible::Name);
        return all;
    };
    const auto otherApplication = [&]() -> QAccessibleInterface* {
        for (int i = 0; i < footer->childCount(); ++i)
            if (footer->child(i)->role() == QAccessible::Button) return footer->child(i);
        return nullptr;
    };
    // Nothing matches: the create row is selected.
    state->setQuery("fresh");
    settle();
    EXPECT_EQ(names(), (QStringList{"↑↓ move", "Tab panel", "Other application…", "Ctrl+K actions"}));
    ASSERT_TRUE(otherApplication());
    EXPECT_TRUE(otherApplication()->state().disabled);
    EXPECT_TRUE(otherApplication()->actionInterface()->actionNames().isEmpty());
    footerBar->resize(120, footerBar->height());
    ASSERT_EQ(footerBar->chosenVariant(), 2);
    EXPECT_EQ(names(), (QStringList{"↑↓ move", "Tab panel", "Other application…", "Ctrl+K actions"}));

    state->setQuery("");
    state->setSelectionID(path("Code/alpha"));
    settle();
    fakes.applicationChooser.answer = "/apps/files.desktop";
    otherApplication()->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    fakes.scheduler.runDue();
    EXPECT_EQ(fakes.applicationChooser.shown.size(), 1u);
}
