// The launcher window offscreen, over a real state with fake platform services: typing, the
// list's scrolling and clicks, the toast, the sheets of the overlays and the search field's caret.
#include <gtest/gtest.h>

#include <QAccessible>

#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "StateFixture.hpp"
#include "core/ProjectScanner.hpp"
#include "core/UIScale.hpp"
#include "launcher/ContextMenuHost.hpp"
#include "launcher/EmptyStateView.hpp"
#include "launcher/FeedbackToast.hpp"
#include "launcher/FocusedOpenLadderView.hpp"
#include "launcher/FooterBar.hpp"
#include "launcher/HeaderBar.hpp"
#include "launcher/LauncherListModel.hpp"
#include "launcher/LauncherNavigationBar.hpp"
#include "launcher/LauncherRootView.hpp"
#include "launcher/LauncherRowDelegate.hpp"
#include "launcher/OpenRowView.hpp"
#include "launcher/SearchField.hpp"
#include "launcher/WindowDragHandle.hpp"
#include "platform/FakeMotionPreference.hpp"
#include "sheets/EditRootSheetView.hpp"
#include "sheets/NewProjectAddLocationWell.hpp"
#include "sheets/NewProjectSheet.hpp"
#include "support/LauncherViewFixture.hpp"
#include "theme/MenuRowView.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeResolver.hpp"
#include "viewsupport/SheetHost.hpp"
#include "viewsupport/StateBridge.hpp"
#include "viewsupport/ThemeSettings.hpp"

using namespace stackyard;
using namespace stackyard::test;

namespace {

class LauncherRootViewTest : public LauncherViewTest {
protected:
    void SetUp() override {
        for (int i = 0; i < 40; ++i) folder("Code/project-" + std::to_string(100 + i));
        folder("Code/alpha");
        config.roots = {location("code", "Code", "~/Code")};
        config.apps = {opener("zed", "Zed"), opener("vim", "Vim")};
        for (const auto& app : config.apps) fakes.workspace.bundles[*app.bundleID] = "/apps/" + app.id + ".desktop";
        config.keymap = {{"return", "zed"}, {"cmd+return", "vim"}};
        showView(640, 480);
    }
    // A double click as the window system delivers it, at a point of the window: the first click
    // is handled (and whatever it shows is shown) before the second press comes, which Qt turns
    // into a double click on whatever lies under the pointer by then.
    void doubleClickInWindow(QPoint at) {
        QTest::mouseClick(view->windowHandle(), Qt::LeftButton, {}, at);
        settle();
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        QTest::mouseClick(view->windowHandle(), Qt::LeftButton, {}, at);
        settle();
    }
    int scrollValue() { return list().verticalScrollBar()->value(); }
    LauncherNavigationBar* bar() { return view->findChild<LauncherNavigationBar*>(); }
    DesignedMenuView* openScopeMenu() {
        QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->scopeButtonRect().center().toPoint());
        settle();
        return bar()->scopeMenu();
    }
    static QStringList rowTitles(const QWidget* card) {
        QStringList titles;
        for (const auto* row : card->findChildren<MenuRowView*>()) titles << QString::fromStdString(row->entry().title);
        return titles;
    }
    // The row's rectangle in the list's viewport.
    QRect cellRect(const std::string& id) {
        auto* model = static_cast<LauncherListModel*>(list().model());
        return list().visualRect(model->index(model->rowOfID(id)));
    }
    // Where the row is painted in its cell.
    QRectF rowRect(const std::string& id) {
        auto* model = static_cast<LauncherListModel*>(list().model());
        const QModelIndex index = model->index(model->rowOfID(id));
        return view->delegate()->rowRect(list().visualRect(index), index);
    }
    // A point in the row's free part: its middle, between the name and the actions button.
    QPoint freePoint(const std::string& id) {
        const QRectF r = rowRect(id);
        return QPointF(r.center().x(), r.top() + 10).toPoint();
    }
};

}  // namespace

TEST_F(LauncherRootViewTest, TypingNarrowsTheRows) {
    const int before = list().model()->rowCount();
    EXPECT_GE(before, 41);
    QTest::keyClicks(view->searchField(), "alph");
    settle();
    EXPECT_EQ(state->query(), "alph");
    EXPECT_EQ(list().model()->rowCount(), static_cast<int>(state->cachedItems().size()));
    EXPECT_LT(list().model()->rowCount(), before);
    EXPECT_GE(static_cast<LauncherListModel*>(list().model())->rowOfID(path("Code/alpha")), 0);
}

// A summon clears the query in the same turn of the event loop as the letter typed right after
// it may arrive: the letter starts a new query instead of going on with the old one.
TEST_F(LauncherRootViewTest, ALetterTypedInTheTurnOfAResetStartsANewQuery) {
    QTest::keyClicks(view->searchField(), "alph");
    settle();
    state->resetLauncherState();
    QTest::keyClick(view->windowHandle(), Qt::Key_B);
    EXPECT_EQ(view->searchField()->text().toStdString(), "b");
    settle();
    EXPECT_EQ(state->query(), "b");
}

TEST_F(LauncherRootViewTest, ASelectionChangeScrollsItsRowIntoViewOnce) {
    ASSERT_EQ(scrollValue(), 0);
    const std::string last = state->cachedItems().back().id();
    state->setScrollSelectionIntoView(true);
    state->setSelectionID(last);
    settle();
    EXPECT_GT(scrollValue(), 0);
    EXPECT_TRUE(list().viewport()->rect().contains(cellRect(last)));
    EXPECT_FALSE(state->scrollSelectionIntoView());
    // Without the flag a selection elsewhere leaves the list where it is.
    const int scrolled = scrollValue();
    state->setSelectionID(state->cachedItems()[1].id());
    settle();
    EXPECT_EQ(scrollValue(), scrolled);
}

TEST_F(LauncherRootViewTest, APressSelectsWithoutScrolling) {
    list().verticalScrollBar()->setValue(40);
    settle();
    const int scrolled = scrollValue();
    const QModelIndex partlyHidden = list().indexAt(QPoint(50, 2));
    const std::string id = list().model()->data(partlyHidden).toString().toStdString();
    ASSERT_FALSE(id.empty());
    QTest::mousePress(list().viewport(), Qt::LeftButton, {}, freePoint(id));
    settle();
    EXPECT_EQ(state->selectionID(), id);
    EXPECT_EQ(state->focusedPanel(), FocusPanel::projects);
    EXPECT_EQ(scrollValue(), scrolled);
    EXPECT_TRUE(fakes.workspace.launches.empty());
}

TEST_F(LauncherRootViewTest, ADoubleClickOpensWithReturnsApplicationButNotOnAControl) {
    const std::string alpha = path("Code/alpha");
    state->setScrollSelectionIntoView(true);
    state->setSelectionID(alpha);
    settle();
    const QRectF row = rowRect(alpha);
    const QRectF local(0, 0, row.width(), row.height());
    const QPoint chip = (view->delegate()->chipRect(local).center() + row.topLeft()).toPoint();
    const QPoint actions = (view->delegate()->actionsRect(local).center() + row.topLeft()).toPoint();
    for (const QPoint control : {chip, actions}) {
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, control);
        QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, control);
        state->setOverlay(std::nullopt);
        settle();
    }
    fakes.scheduler.runDue();
    EXPECT_TRUE(fakes.workspace.launches.empty());

    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, freePoint(alpha));
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, freePoint(alpha));
    fakes.scheduler.runDue();
    ASSERT_EQ(fakes.workspace.launches.size(), 1u);
    EXPECT_EQ(fakes.workspace.launches[0].application, "/apps/zed.desktop");
    EXPECT_EQ(fakes.workspace.launches[0].items, std::vector<std::string>{alpha});
}

TEST_F(LauncherRootViewTest, TheSelectedRowsOpeningControlsOpenWithTheirApplication) {
    const std::string alpha = path("Code/alpha");
    const std::string other = path("Code/project-101");
    state->setScrollSelectionIntoView(true);
    state->setSelectionID(alpha);
    settle();
    LauncherRowDelegate& delegate = *view->delegate();
    // A part of the opening controls as they stand for the held keys.
    const auto at = [&](const std::string& id, QRectF LauncherRowDelegate::OpeningLayout::*part) {
        const QRectF row = rowRect(id);
        const QRectF local(0, 0, row.width(), row.height());
        const QString keys = toQString(state->heldModifiers().symbols());
        return ((delegate.openingLayout(local, keys).*part).center() + row.topLeft()).toPoint();
    };

    // The button follows the held keys; a double click on it (a press, then the double click's
    // event in place of the second press) opens once and never with Return's application.
    state->setHeldModifiers(KeyCombo::cmd());
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, at(alpha, &LauncherRowDelegate::OpeningLayout::button));
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, at(alpha, &LauncherRowDelegate::OpeningLayout::button));
    fakes.scheduler.runDue();
    ASSERT_EQ(fakes.workspace.launches.size(), 1u);
    EXPECT_EQ(fakes.workspace.launches[0].application, "/apps/vim.desktop");
    EXPECT_EQ(fakes.workspace.launches[0].items, std::vector<std::string>{alpha});

    // Keys bound to nothing: the button does nothing.
    state->setHeldModifiers(KeyCombo::shift());
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, at(alpha, &LauncherRowDelegate::OpeningLayout::button));
    fakes.scheduler.runDue();
    EXPECT_EQ(fakes.workspace.launches.size(), 1u);

    // The chevron's menu lists the ladder, then "Other application…"; a choice opens with it.
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, at(alpha, &LauncherRowDelegate::OpeningLayout::menu));
    settle();
    QMenu* menu = list().openingMenu();
    ASSERT_TRUE(menu);
    QStringList titles;
    for (QAction* action : menu->actions()) titles << action->text();
    EXPECT_EQ(titles, (QStringList{"zed app  ↵", "vim app  Ctrl+↵", "", "Other application…"}));
    EXPECT_TRUE(menu->actions()[2]->isSeparator());
    menu->actions()[0]->trigger();
    fakes.scheduler.runDue();
    ASSERT_EQ(fakes.workspace.launches.size(), 2u);
    EXPECT_EQ(fakes.workspace.launches[1].application, "/apps/zed.desktop");
    EXPECT_TRUE(fakes.applicationChooser.shown.empty());
    menu->actions()[3]->trigger();
    fakes.scheduler.runDue();
    EXPECT_EQ(fakes.applicationChooser.shown.size(), 1u);
    EXPECT_EQ(fakes.workspace.launches.size(), 2u);
    menu->close();

    // Another row shows no controls: a press where they would be selects it.
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, at(other, &LauncherRowDelegate::OpeningLayout::button));
    fakes.scheduler.runDue();
    EXPECT_EQ(state->selectionID(), other);
    EXPECT_EQ(fakes.workspace.launches.size(), 2u);
}

// A click on a create row, a typed path's create row or the add-folder row does what Return
// does on it: the same sheet, the same place, the same confirmation.
class RowClickTest : public LauncherRootViewTest {
protected:
    void clickFirst(const std::function<bool(const ListItem&)>& wanted) {
        settle();
        for (const auto& item : state->cachedItems())
            if (wanted(item)) {
                QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, rowRect(item.id()).center().toPoint());
                settle();
                fakes.scheduler.runDue();
                return;
            }
        ADD_FAILURE() << "no such row";
    }
    template <typename Kind>
    static bool is(const ListItem& item) {
        return std::holds_alternative<Kind>(item.value);
    }
};

TEST_F(RowClickTest, ATypedPathsCreateRowOpensTheSheetPlannedAtThatPath) {
    folder("Code/web");
    state->setQuery("web/newsub");
    clickFirst(is<ListItem::PathCreate>);
    ASSERT_TRUE(state->overlay());
    const auto* sheet = state->overlay()->as<Overlay::NewProject>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->prefillName, "web/newsub");
    EXPECT_EQ(sheet->rootID, "code");
    ASSERT_TRUE(sheet->pathChoice);
    EXPECT_EQ(sheet->pathChoice->baseDirectory, path("Code"));
    EXPECT_FALSE(ProjectScanner::exists(path("Code/web_newsub")));
    EXPECT_TRUE(fakes.workspace.launches.empty());
    EXPECT_EQ(state->query(), "web/newsub");
}

TEST_F(RowClickTest, TheCreateRowOpensTheSheetInAllAndCreatesInALocation) {
    state->setScope(Scope::all());
    state->setQuery("fresh");
    clickFirst(is<ListItem::Create>);
    EXPECT_EQ(state->overlay(), (Overlay{Overlay::NewProject{.prefillName = "fresh"}}));
    state->setOverlay(std::nullopt);

    state->setScope(Scope::root("code"));
    state->setQuery("fresh");
    clickFirst(is<ListItem::Create>);
    EXPECT_TRUE(ProjectScanner::exists(path("Code/fresh")));
    ASSERT_EQ(fakes.workspace.launches.size(), 1u);
    EXPECT_EQ(fakes.workspace.launches[0].items, std::vector<std::string>{path("Code/fresh")});
    EXPECT_EQ(state->query(), "");
}

TEST_F(RowClickTest, TheAddFolderRowAsksTheChooserToConfirmTheFolderFirst) {
    state->setScope(Scope::all());
    state->setQuery("~/Nowhere/new");
    clickFirst(is<ListItem::AddFolder>);
    ASSERT_EQ(fakes.folderChooser.shown.size(), 1u);
    EXPECT_EQ(fakes.folderChooser.shown[0].selectedName, "new");
    // Cancelled: nothing more, and no complaint about a folder that does not exist yet.
    EXPECT_FALSE(state->overlay());
    EXPECT_EQ(toast(), "");
}

// A double click on a row's folder chip or actions button, as the window delivers it: the
// second press arrives as a double click on whatever lies under the pointer by then.
TEST_F(LauncherRootViewTest, ADoubleClickOnARowControlLeavesItsPickerOrMenuOpen) {
    const std::string alpha = path("Code/alpha");
    state->setScrollSelectionIntoView(true);
    state->setSelectionID(alpha);
    settle();
    const QRectF row = rowRect(alpha);
    const QRectF local(0, 0, row.width(), row.height());
    const auto inWindow = [&](const QRectF& control) {
        return list().viewport()->mapTo(view.get(), (control.center() + row.topLeft()).toPoint());
    };
    struct Case {
        const char* name;
        QPoint at;
        bool (*shown)(const Overlay&);
    };
    const Case cases[] = {
        {"folder chip", inWindow(view->delegate()->chipRect(local)),
         [](const Overlay& o) { return o.as<Overlay::IconPicker>() != nullptr; }},
        {"actions", inWindow(view->delegate()->actionsRect(local)),
         [](const Overlay& o) { return o.as<Overlay::ContextMenu>() != nullptr; }},
    };
    for (const auto& c : cases) {
        doubleClickInWindow(c.at);
        ASSERT_TRUE(state->overlay()) << c.name;
        EXPECT_TRUE(c.shown(*state->overlay())) << c.name;
        state->setOverlay(std::nullopt);
        settle();
    }
    fakes.scheduler.runDue();
    EXPECT_TRUE(fakes.workspace.launches.empty());
}

// The first press of a double click on a folder suggestion browses into it; the second lands
// on a row of the folder and opens nothing.
TEST_F(LauncherRootViewTest, ADoubleClickOnAFolderSuggestionBrowsesInAndOpensNothing) {
    for (int i = 0; i < 8; ++i) folder("Code/web/part-" + std::to_string(i));
    state->setScope(Scope::all());
    folder("Notes/web");
    config.roots.push_back(location("notes", "Notes", "~/Notes"));
    state->setConfig(config);
    state->setQuery("web/");
    settle();
    std::string suggestion;
    for (const auto& item : state->cachedItems())
        if (const auto* row = std::get_if<ListItem::PathFolder>(&item.value))
            if (row->folder->absolutePath == path("Code/web")) suggestion = item.id();
    ASSERT_FALSE(suggestion.empty());
    doubleClickInWindow(list().viewport()->mapTo(view.get(), rowRect(suggestion).center().toPoint()));
    fakes.scheduler.runDue();
    EXPECT_FALSE(state->browseStack().empty());
    EXPECT_TRUE(fakes.workspace.launches.empty());
}

TEST_F(LauncherRootViewTest, TheOpenLadderFollowsTheOpenCursorAndOpensTheClickedRow) {
    // Eight keys and "Other application…": more rows than the card's 280 points hold.
    const char* keys[] = {"return",      "cmd+return",     "opt+return",       "shift+return",
                          "ctrl+return", "cmd+opt+return", "cmd+shift+return", "opt+shift+return"};
    state->editConfig([&](auto& c) {
        c.apps.clear();
        c.keymap.clear();
        for (int i = 0; i < 8; ++i) {
            const std::string id = "app" + std::to_string(i);
            c.apps.push_back(opener(id, "App " + std::to_string(i)));
            fakes.workspace.bundles[*c.apps.back().bundleID] = "/apps/" + id + ".desktop";
            c.keymap[keys[i]] = id;
        }
    });
    const std::string alpha = path("Code/alpha");
    state->setSelectionID(alpha);
    settle();
    auto* ladder = view->findChild<FocusedOpenLadderView*>();
    ASSERT_TRUE(ladder);
    EXPECT_FALSE(ladder->isVisible());

    state->setFocusedPanel(FocusPanel::open);
    settle();
    ASSERT_TRUE(ladder->isVisible());
    const int margin = static_cast<int>(FocusedOpenLadderView::shadowMargin());
    EXPECT_EQ(ladder->geometry().right() + 1 - margin, view->width() - 24);
    EXPECT_EQ(ladder->geometry().bottom() + 1 - margin, view->height() - 58);
    const auto& rows = ladder->rows();
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_TRUE(rows[0]->isCursor());
    QScrollBar& bar = *ladder->scrollArea()->verticalScrollBar();
    EXPECT_EQ(ladder->scrollArea()->height(), 280);
    EXPECT_EQ(bar.value(), 0);

    // Down to the last row brings it into view; Down at the end leaves the list where it is.
    for (int i = 0; i < 8; ++i) state->moveSelection(+1);
    settle();
    EXPECT_EQ(state->openCursor(), 8);
    EXPECT_TRUE(rows[8]->isCursor());
    EXPECT_FALSE(rows[0]->isCursor());
    const int scrolled = bar.value();
    EXPECT_GT(scrolled, 0);
    const QRect last(rows[8]->mapTo(ladder->scrollArea()->viewport(), QPoint(0, 0)), rows[8]->size());
    EXPECT_TRUE(ladder->scrollArea()->viewport()->rect().contains(last));
    state->moveSelection(+1);
    settle();
    EXPECT_EQ(bar.value(), scrolled);
    // Up by one: the row is in view already, nothing scrolls.
    state->moveSelection(-1);
    settle();
    EXPECT_EQ(bar.value(), scrolled);

    // A click opens the clicked row, whatever the cursor and the held keys name.
    state->setHeldModifiers(KeyCombo::cmd());
    QTest::mouseClick(rows[6], Qt::LeftButton);
    fakes.scheduler.runDue();
    ASSERT_EQ(fakes.workspace.launches.size(), 1u);
    EXPECT_EQ(fakes.workspace.launches[0].application, "/apps/app6.desktop");
    QTest::mouseClick(rows[8], Qt::LeftButton);
    fakes.scheduler.runDue();
    EXPECT_EQ(fakes.applicationChooser.shown.size(), 1u);

    // Any overlay hides the card, as does a focus elsewhere.
    state->setOverlay(Overlay{Overlay::NewProject{}});
    settle();
    EXPECT_FALSE(ladder->isVisible());
    state->setOverlay(std::nullopt);
    settle();
    EXPECT_TRUE(ladder->isVisible());
    state->setFocusedPanel(FocusPanel::projects);
    settle();
    EXPECT_FALSE(ladder->isVisible());
}

TEST_F(LauncherRootViewTest, TheHeadersButtonsAct) {
    HeaderBar& header = *view->header();
    // Pin: the flag flips and is written each time, and the window controller is asked.
    std::vector<bool> asked;
    state->setRequestPinnedChange([&](bool pinned) { asked.push_back(pinned); });
    const QPoint centre = header.pinButton()->rect().center();
    QTest::mouseClick(header.pinButton(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(state->config().pinned);
    EXPECT_TRUE(storedConfig().pinned);
    QTest::mouseClick(header.pinButton(), Qt::LeftButton, {}, centre);
    EXPECT_FALSE(storedConfig().pinned);
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    // The round buttons answer inside their circle only.
    QTest::mouseClick(header.pinButton(), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(asked.size(), 2u);

    // Settings does nothing until the app gives it something to run.
    QTest::mouseClick(header.settingsButton(), Qt::LeftButton, {}, header.settingsButton()->rect().center());
    int settings = 0;
    view->setOpenSettings([&] { ++settings; });
    QTest::mouseClick(header.settingsButton(), Qt::LeftButton, {}, header.settingsButton()->rect().center());
    EXPECT_EQ(settings, 1);

    // Clear shows with the first character, a space too, and empties the query.
    EXPECT_FALSE(header.clearButton()->isVisible());
    QTest::keyClicks(view->searchField(), " ");
    settle();
    ASSERT_TRUE(header.clearButton()->isVisible());
    QTest::mouseClick(header.clearButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(state->query(), "");
    EXPECT_EQ(view->searchField()->text(), "");
    EXPECT_FALSE(header.clearButton()->isVisible());

    // "New project" opens the sheet named after the query, in the scope's location; it makes
    // no folder itself.
    QTest::keyClicks(view->searchField(), "fresh");
    settle();
    QTest::mouseClick(header.newProjectButton(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(state->overlay());
    EXPECT_EQ(*state->overlay(), (Overlay{Overlay::NewProject{.prefillName = "fresh", .rootID = "code"}}));
    EXPECT_FALSE(ProjectScanner::exists(path("Code/fresh")));
}

// Ctrl+= and Ctrl+0 (the state's scale steps, which the key router runs) reach the header
// through the app's theme as they reach the list: the brand and "New project" are never cut,
// and the search field's face grows, and comes back to the default after Ctrl+0. So do the
// navigation bar and the footer.
TEST_F(LauncherRootViewTest, TheHeaderFollowsTheUIScaleBothWays) {
    ThemeResolver theme;
    followThemeSettings(theme, *bridge);
    HeaderBar* header = view->header();
    const auto expectFits = [&](double scale) {
        const QFont brandFont = appQFont(false, FontWeight::semibold, 14 * scale);
        EXPECT_GE(header->brand()->width(), 32 + measureText(brandFont, "Stackyard").width) << scale;
        const QFont buttonFont = appQFont(false, FontWeight::medium, 12.5 * scale);
        EXPECT_GE(header->newProjectButton()->width(),
                  14 + 10 * scale + 6 + measureText(buttonFont, "New project").width + 14)
            << scale;
        EXPECT_DOUBLE_EQ(header->searchField()->font().pointSizeF(),
                         appQFont(false, FontWeight::regular, 13.5 * scale, screenDpiY()).pointSizeF())
            << scale;
    };
    expectFits(defaultUIScale);
    const int defaultWidth = header->newProjectButton()->width();
    auto* bar = view->findChild<LauncherNavigationBar*>();
    auto* footer = view->findChild<FooterBar*>();
    const int barHeight = bar->height(), footerHeight = footer->height();
    for (int step = 0; step < 5; ++step) state->adjustUIScale(0.1);
    settle();
    ASSERT_EQ(currentUIScale(), largestUIScale);
    expectFits(largestUIScale);
    EXPECT_GT(header->newProjectButton()->width(), defaultWidth);
    EXPECT_GT(bar->height(), barHeight);
    EXPECT_GT(footer->height(), footerHeight);
    state->adjustUIScale(std::nullopt);
    settle();
    ASSERT_EQ(currentUIScale(), defaultUIScale);
    expectFits(defaultUIScale);
    EXPECT_EQ(header->newProjectButton()->width(), defaultWidth);
    EXPECT_EQ(bar->height(), barHeight);
    EXPECT_EQ(footer->height(), footerHeight);
}

TEST_F(LauncherRootViewTest, TheBrandDragsThePanelInSummonModeOnly) {
    HeaderBar& header = *view->header();
    QWidget& brand = *header.brand();
    const auto drag = [&](QWidget& target, QPoint by) {
        const QPoint from = target.rect().center();
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, target.mapToGlobal(at),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
            QApplication::sendEvent(&target, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, from + by, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    };
    state->setSpotlight(true);
    settle();
    EXPECT_EQ(brand.toolTip(), "Drag to move window");
    const QPoint start = view->pos();
    WindowDragHandle& handle = *header.dragHandle();
    EXPECT_EQ(handle.geometry(), brand.rect());
    drag(handle, QPoint(30, 20));
    EXPECT_EQ(view->pos(), start + QPoint(30, 20));

    // Pinned: the handle takes no clicks, so a press reaches the brand beneath and nothing moves.
    state->setSpotlight(false);
    settle();
    EXPECT_EQ(brand.toolTip(), "Stackyard");
    EXPECT_TRUE(handle.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_NE(brand.childAt(brand.rect().center()), &handle);
    drag(handle, QPoint(30, 20));
    EXPECT_EQ(view->pos(), start + QPoint(30, 20));
}

TEST_F(LauncherRootViewTest, TheFootersOtherApplicationHintOpensTheSelectedProjectOnly) {
    auto* footer = view->findChild<FooterBar*>();
    ASSERT_TRUE(footer);
    const auto clickButton = [&] {
        for (const auto& placed : footer->layoutHints())
            if (placed.hint.isButton)
                return QTest::mouseClick(footer, Qt::LeftButton, {}, placed.rect.center().toPoint());
        ADD_FAILURE() << "no button among the hints";
    };
    state->setSelectionID(path("Code/alpha"));
    settle();
    clickButton();
    fakes.scheduler.runDue();
    EXPECT_EQ(fakes.applicationChooser.shown.size(), 1u);

    // The create row selected: the button is there but does nothing.
    QTest::keyClicks(view->searchField(), "brand new idea");
    settle();
    ASSERT_FALSE(state->selectedProject());
    clickButton();
    fakes.scheduler.runDue();
    EXPECT_EQ(fakes.applicationChooser.shown.size(), 1u);
}

TEST_F(LauncherRootViewTest, TheNavigationBarsScopeMenuAndFavoritesFilter) {
    auto* bar = view->findChild<LauncherNavigationBar*>();
    ASSERT_TRUE(bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->favoritesRect().center().toPoint());
    EXPECT_TRUE(state->favoritesOnly());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->favoritesRect().center().toPoint());
    EXPECT_FALSE(state->favoritesOnly());

    state->setFocusedPanel(FocusPanel::projects);
    DesignedMenuView* menu = openScopeMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->accessibleName(), "Locations, Code");
    EXPECT_EQ(rowTitles(menu->card()),
              (QStringList{"All locations", "Code", "Add folder…", "Add location…", "Manage Code"}));
    // Hovering a location's Manage row opens its menu beside the card; another row closes it.
    const auto rows = menu->card()->findChildren<MenuRowView*>();
    QTest::mouseMove(rows[4]);
    settle();
    ASSERT_TRUE(menu->openWithShown());
    EXPECT_EQ(rowTitles(menu->flyout()).first(), "New project here…");
    QTest::mouseMove(rows[0]);
    settle();
    EXPECT_FALSE(menu->openWithShown());
    // Choosing the current scope again still moves the focus to Locations and selects the first row.
    state->setSelectionID(path("Code/alpha"));
    QTest::mouseClick(rows[1], Qt::LeftButton);
    settle();
    EXPECT_EQ(bar->scopeMenu(), nullptr) << "the menu closes as its entry runs";
    EXPECT_EQ(state->scope(), Scope::root("code"));
    EXPECT_EQ(state->focusedPanel(), FocusPanel::roots);
    EXPECT_EQ(state->selectionID(), state->firstSelectableItemID());
}

// The keys choose in the scope menu: an entry of a location's menu, reached by Right.
TEST_F(LauncherRootViewTest, TheScopeMenusKeysReachALocationsMenu) {
    DesignedMenuView* menu = openScopeMenu();
    ASSERT_TRUE(menu);
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Right}) QTest::keyClick(QApplication::focusWidget(), key);
    settle();
    ASSERT_TRUE(menu->keysInFlyout());
    ASSERT_TRUE(menu->currentRow());
    EXPECT_EQ(menu->currentRow()->entry().title, "New project here…");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_FALSE(menu->openWithShown());
    EXPECT_EQ(menu->currentRow()->entry().title, "Manage Code");
    // Return opens the submenu as Right does; Down and Return choose its second entry.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
        QTest::keyClick(QApplication::focusWidget(), key);
    settle();
    EXPECT_EQ(bar()->scopeMenu(), nullptr);
    ASSERT_TRUE(state->overlay());
    EXPECT_EQ(*state->overlay(), Overlay{Overlay::IconPicker{IconTarget::root("code")}});
}

// An "&" in a title shows as itself.
TEST_F(LauncherRootViewTest, MenuTitlesShowTheirAmpersands) {
    folder("Lab/notes");
    state->editConfig(
        [&](ConfigStore::ConfigFile& edited) { edited.roots.push_back(location("rd", "R&D Projects", "~/Lab")); });
    settle();
    DesignedMenuView* menu = openScopeMenu();
    ASSERT_TRUE(menu);
    const QStringList shown = rowTitles(menu->card());
    EXPECT_TRUE(shown.contains("R&D")) << shown.join(", ").toStdString();
    EXPECT_TRUE(shown.contains("Manage R&D"));
    QTest::mouseMove(menu->card()->findChildren<MenuRowView*>().last());
    settle();
    ASSERT_TRUE(menu->flyout());
    EXPECT_TRUE(rowTitles(menu->flyout()).contains(QStringLiteral("Set icon & color…")));
}

TEST_F(LauncherRootViewTest, TheNoticesButtonsAct) {
    // No location: the prompt's button opens the sheet for a new location.
    state->editConfig([](auto& c) { c.roots.clear(); });
    state->setScope(Scope::all());
    settle();
    auto* empty = view->findChild<EmptyStateView*>();
    ASSERT_TRUE(empty);
    ASSERT_TRUE(empty->isVisible());
    QTest::mouseClick(empty, Qt::LeftButton, {}, empty->buttonRect().center().toPoint());
    settle();
    ASSERT_TRUE(state->overlay());
    EXPECT_EQ(*state->overlay(), Overlay{Overlay::EditRoot{}});
    state->setOverlay(std::nullopt);

    // An unreadable location: its card asks for access to that location.
    state->editConfig([](auto& c) { c.roots = {location("gone", "Gone", "~/Missing")}; });
    state->setScope(Scope::root("gone"));
    settle();
    ASSERT_TRUE(empty->isVisible());
    QTest::mouseClick(empty, Qt::LeftButton, {}, empty->buttonRect().center().toPoint());
    EXPECT_EQ(fakes.folderChooser.shown.size(), 1u);
}

TEST_F(LauncherRootViewTest, ARightPressOpensTheContextMenuAtThePressPoint) {
    const std::string id = path("Code/project-101");
    const QPoint at = freePoint(id) + QPoint(-100, 5);
    QTest::mousePress(list().viewport(), Qt::RightButton, {}, at);
    settle();
    EXPECT_EQ(state->selectionID(), id);
    ASSERT_TRUE(state->overlay());
    const auto* menu = state->overlay()->as<Overlay::ContextMenu>();
    ASSERT_TRUE(menu);
    const QPoint inWindow = list().viewport()->mapTo(view.get(), at);
    EXPECT_EQ(menu->location, (MenuPoint{double(inWindow.x()), double(inWindow.y())}));
    EXPECT_EQ(menu->target, MenuTarget::project(project(id)));
}

TEST_F(LauncherRootViewTest, TheToastFollowsTheFeedback) {
    FakeMotionPreference motion(true);
    view->setMotionPreference(&motion);
    auto& toast = *static_cast<FeedbackToast*>(view->toast());
    const auto capsuleBottom = [&] { return toast.mapTo(view.get(), toast.capsuleRect().bottomLeft()).y(); };
    EXPECT_FALSE(toast.isVisible());
    state->showFeedback(Feedback::Kind::success, "Opened in Zed");
    settle();
    ASSERT_TRUE(toast.isVisible());
    EXPECT_NEAR(capsuleBottom(), view->height() - 54, 1);
    const int firstWidth = toast.width();
    state->showFeedback(Feedback::Kind::error, "Could not open the folder in Zed, it is gone");
    settle();
    EXPECT_TRUE(toast.isVisible());
    EXPECT_EQ(toast.feedback().kind, Feedback::Kind::error);
    EXPECT_GT(toast.width(), firstWidth);
    EXPECT_NEAR(capsuleBottom(), view->height() - 54, 1);
    fakes.scheduler.advance(AppState::feedbackDuration);
    settle();
    EXPECT_FALSE(state->feedback());
    EXPECT_FALSE(toast.isVisible());
}

TEST_F(LauncherRootViewTest, WithMotionTheToastSlidesInAndOutButChangesInPlace) {
    FakeMotionPreference motion(false);
    view->setMotionPreference(&motion);
    auto& toast = *static_cast<FeedbackToast*>(view->toast());
    const double rest = view->height() - 54;
    const auto capsuleBottom = [&] { return toast.mapTo(view.get(), toast.capsuleRect().bottomLeft()).y(); };
    // The animation takes 0.12 seconds; a busy machine may take longer to run it.
    const auto waitForTheEnd = [&](bool shown) {
        (void)settleUntil([&] { return shown ? toast.progress() == 1 : !toast.isVisible(); },
                          shown ? "the toast fully shown" : "the toast hidden");
    };

    state->showFeedback(Feedback::Kind::success, "Opened in Zed");
    settle();
    // It starts below its place, transparent, and rises while it fades in.
    EXPECT_TRUE(toast.isVisible());
    EXPECT_LT(toast.progress(), 1);
    EXPECT_GT(capsuleBottom(), rest + 1);
    waitForTheEnd(true);
    EXPECT_EQ(toast.progress(), 1);
    EXPECT_NEAR(capsuleBottom(), rest, 1);

    // A newer message replaces the text where it stands.
    state->showFeedback(Feedback::Kind::error, "Could not open");
    settle();
    EXPECT_EQ(toast.progress(), 1);
    EXPECT_NEAR(capsuleBottom(), rest, 1);

    // Cleared, it slides down while it fades out, then hides.
    fakes.scheduler.advance(AppState::feedbackDuration);
    settle();
    ASSERT_FALSE(state->feedback());
    EXPECT_TRUE(toast.isVisible());
    waitForTheEnd(false);
    EXPECT_EQ(toast.progress(), 0);
    EXPECT_FALSE(toast.isVisible());
}

TEST_F(LauncherRootViewTest, AConfirmationAnswersEscapeAndReturn) {
    const std::string alpha = path("Code/alpha");
    state->setOverlay(Overlay{Overlay::ConfirmTrash{project(alpha)}});
    settle();
    QWidget* sheet = view->sheetHost()->topmostSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClick(sheet, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(state->overlay());
    EXPECT_FALSE(view->sheetHost()->hasAttachedSheet());
    EXPECT_TRUE(fakes.trash.trashed.empty());

    state->setOverlay(Overlay{Overlay::ConfirmTrash{project(alpha)}});
    settle();
    sheet = view->sheetHost()->topmostSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClick(sheet, Qt::Key_Return);
    fakes.scheduler.runDue();
    settle();
    EXPECT_EQ(fakes.trash.trashed, std::vector<std::string>{alpha});
    EXPECT_FALSE(state->overlay());
}

TEST_F(LauncherRootViewTest, ALongConfirmationMessageWrapsInsideTheSheet) {
    const std::string longName = folder("Code/quarterly planning notes for the northern region and its partners");
    state->setOverlay(Overlay{Overlay::ConfirmTrash{project(longName)}});
    settle();
    QWidget* sheet = view->sheetHost()->topmostSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->width(), 380);
    auto* message = sheet->findChild<QLabel*>("confirmMessage");
    ASSERT_TRUE(message);
    EXPECT_GT(message->heightForWidth(message->width()), 2 * message->fontMetrics().height());
    EXPECT_GE(message->height(), message->heightForWidth(message->width()));
}

TEST_F(LauncherRootViewTest, TheOverlaysShowTheirSheetsAndReturnCreatesTheProject) {
    SheetHost& host = *view->sheetHost();
    state->setOverlay(Overlay{Overlay::NewProject{}});
    settle();
    EXPECT_EQ(host.ids(), std::vector<std::string>{"new"});
    EXPECT_TRUE(dynamic_cast<NewProjectSheet*>(host.topmostSheet()));
    state->setOverlay(std::nullopt);
    settle();
    EXPECT_FALSE(host.hasAttachedSheet());

    state->setOverlay(Overlay{Overlay::NewProject{.rootID = "code"}});
    settle();
    auto* sheet = dynamic_cast<NewProjectSheet*>(host.topmostSheet());
    ASSERT_TRUE(sheet);
    sheet->nameField()->setFocus();
    QTest::keyClicks(sheet->nameField(), "Fresh Idea");
    // Return as the window delivers it: the shortcut override first, then the press.
    QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier, QString("\r"));
    QApplication::sendEvent(sheet->nameField(), &over);
    if (!over.isAccepted()) QTest::keyClick(sheet->nameField(), Qt::Key_Return);
    fakes.scheduler.runDue();
    settle();
    EXPECT_TRUE(ProjectScanner::exists(path("Code/fresh_idea")));
    EXPECT_FALSE(state->overlay());
    EXPECT_FALSE(host.hasAttachedSheet());

    state->setOverlay(Overlay{Overlay::EditRoot{.rootID = "code"}});
    settle();
    EXPECT_EQ(host.ids(), std::vector<std::string>{"editRoot-code"});
    auto* edit = dynamic_cast<EditRootSheetView*>(host.topmostSheet());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->sheet().rootID(), std::optional<std::string>("code"));
    // Another overlay's sheet takes the place of this one.
    state->setOverlay(Overlay{Overlay::EditRootOpenKeys{"code"}});
    settle();
    EXPECT_EQ(host.ids(), std::vector<std::string>{"editRootKeys-code"});
    ASSERT_TRUE(dynamic_cast<EditRootSheetView*>(host.topmostSheet()));
    EXPECT_TRUE(static_cast<EditRootSheetView*>(host.topmostSheet())->sheet().moreExpanded());
}

TEST_F(LauncherRootViewTest, AddingALocationFromTheNewProjectSheetLiesOverItAndGoesWithIt) {
    state->editConfig([](auto& c) { c.roots.clear(); });
    state->setOverlay(Overlay{Overlay::NewProject{.prefillName = "First"}});
    settle();
    SheetHost& host = *view->sheetHost();
    auto* sheet = dynamic_cast<NewProjectSheet*>(host.topmostSheet());
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->addLocationWell()->isVisible());
    QTest::mouseClick(sheet->addLocationWell(), Qt::LeftButton);
    settle();
    EXPECT_EQ(host.ids(), (std::vector<std::string>{"new", "editRoot-add"}));
    auto* edit = dynamic_cast<EditRootSheetView*>(host.topmostSheet());
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->sheet().isNew());
    // Cancelling the location leaves the New Project sheet and its overlay in place.
    edit->sheet().cancelEditLocation();
    settle();
    EXPECT_EQ(host.ids(), std::vector<std::string>{"new"});
    ASSERT_TRUE(state->overlay());
    EXPECT_TRUE(state->overlay()->as<Overlay::NewProject>());

    // Clearing the overlay takes a nested sheet along.
    QTest::mouseClick(sheet->addLocationWell(), Qt::LeftButton);
    settle();
    ASSERT_EQ(host.ids().size(), 2u);
    state->setOverlay(std::nullopt);
    settle();
    EXPECT_FALSE(host.hasAttachedSheet());
}

TEST_F(LauncherRootViewTest, TheCaretGoesToTheEndWhenAskedButNeverDuringAComposition) {
    SearchField& field = *view->searchField();
    field.setText("web");
    field.setCursorPosition(1);
    state->requestFocusSearchEnd();
    settle();
    EXPECT_EQ(field.cursorPosition(), 3);

    field.setCursorPosition(1);
    QInputMethodEvent compose(QStringLiteral("ka"), {});
    QCoreApplication::sendEvent(&field, &compose);
    EXPECT_TRUE(field.isComposing());
    const int during = field.cursorPosition();
    state->requestFocusSearchEnd();
    settle();
    EXPECT_EQ(field.cursorPosition(), during);

    // Return ends the composition and opens nothing.
    QTest::keyClick(&field, Qt::Key_Return);
    settle();
    fakes.scheduler.runDue();
    EXPECT_FALSE(field.isComposing());
    EXPECT_EQ(field.text(), "wkaeb");
    EXPECT_TRUE(fakes.workspace.launches.empty());
}

TEST_F(LauncherRootViewTest, AFolderDropGoesToTheStateAndAnythingElseChangesNothing) {
    const std::string loose = folder("Loose/notes");
    auto drop = [&](const QByteArray& uriList) {
        QMimeData data;
        data.setData("text/uri-list", uriList);
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view.get(), &enter);
        const bool targeted = view->folderDropTargeted();
        QDropEvent dropped(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view.get(), &dropped);
        settle();
        EXPECT_FALSE(view->folderDropTargeted());
        return std::pair{targeted, dropped.isAccepted()};
    };
    const auto before = state->overlay();
    EXPECT_EQ(drop("https://example.com/notes\r\n").second, false);
    EXPECT_EQ(state->overlay(), before);

    const auto [targeted, accepted] =
        drop(QByteArray("file://") + QByteArray::fromStdString(loose).replace(" ", "%20") + "\r\n");
    EXPECT_TRUE(targeted);
    EXPECT_TRUE(accepted);
    // One folder outside every location: the launcher asks what it is.
    ASSERT_TRUE(state->overlay());
    const auto* classify = state->overlay()->as<Overlay::ClassifyFolder>();
    ASSERT_TRUE(classify);
    EXPECT_EQ(classify->candidate.path, "~/Loose/notes");
}

TEST_F(LauncherRootViewTest, ScreenReadersHearEachRowAndTheSelectedRowsOpeningControls) {
    // The rows are painted, not widgets: the list's cells carry each row's spoken texts.
    const std::string alpha = path("Code/alpha");
    state->setSelectionID(alpha);
    settle();
    QAccessibleInterface* listInterface = QAccessible::queryAccessibleInterface(&list());
    ASSERT_TRUE(listInterface);
    auto* model = static_cast<LauncherListModel*>(list().model());
    QAccessibleInterface* cell = listInterface->child(model->rowOfID(alpha));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text(QAccessible::Name), "alpha");
    EXPECT_TRUE(cell->text(QAccessible::Description).contains("Open alpha in zed app, Return"));
    const std::string other = path("Code/project-100");
    QAccessibleInterface* otherCell = listInterface->child(model->rowOfID(other));
    ASSERT_TRUE(otherCell);
    EXPECT_EQ(otherCell->text(QAccessible::Name), "project-100");
    EXPECT_FALSE(otherCell->text(QAccessible::Description).contains("Open"));
}

TEST_F(LauncherRootViewTest, OtherApplicationWrapsInANarrowRowInsteadOfBeingCut) {
    const ProjectFolder alpha = project(path("Code/alpha"));
    OpenRowView other(*state, alpha, OpenPanelRow::openWith(), false, true, false);
    OpenRowView ladder(*state, alpha, state->openPanelRows(alpha).front(), true, true, false);
    const int oneLine = other.heightForWidth(400);
    EXPECT_EQ(oneLine, other.sizeHint().height());
    EXPECT_GT(other.heightForWidth(90), oneLine);
    // An application's name keeps its one line.
    EXPECT_FALSE(ladder.hasHeightForWidth());
    EXPECT_TRUE(other.sizePolicy().hasHeightForWidth());
}
