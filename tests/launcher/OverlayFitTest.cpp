// Every overlay of the launcher in the panel as the app shows it: 720 × 560, and the smallest
// the panel allows, 600 × 440, at interface scales 1.0, 1.15 and 1.6. Each lies inside the
// panel, and each of its controls and entries can be reached: one reached by Tab or the arrow
// keys is scrolled into view; one reached by the pointer is shown whole once its list is
// scrolled to it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/UIScale.hpp"
#include "launcher/CommandPaletteView.hpp"
#include "launcher/ContextMenuHost.hpp"
#include "launcher/HeaderBar.hpp"
#include "launcher/LauncherNavigationBar.hpp"
#include "launcher/LauncherOverlayHost.hpp"
#include "launcher/OpenRowView.hpp"
#include "launcher/ProjectDetailsSheetView.hpp"
#include "launcher/SearchField.hpp"
#include "sheets/IconPickerView.hpp"
#include "sheets/NewProjectSheet.hpp"
#include "sheets/OpenerMenuCard.hpp"
#include "sheets/OverlayCardLayer.hpp"
#include "support/LauncherViewFixture.hpp"
#include "theme/MenuRowView.hpp"
#include "theme/ThemeResolver.hpp"
#include "viewsupport/SheetHost.hpp"
#include "viewsupport/StateBridge.hpp"
#include "viewsupport/ThemeSettings.hpp"

using namespace stackyard;
using namespace stackyard::test;

namespace {

class OverlayFitTest : public LauncherViewTest {
protected:
    std::unique_ptr<ThemeResolver> theme;

    void SetUp() override {
        folder("Code/site");
        folder("Code/design-system");
        folder("Sketches");
        auto code = location("code", "Code Projects", "~/Code");
        // Three exceptions to the open keys.
        code.openerOverrides = OpenerOverrides{{"cmd+return", "nano"}, {"opt+return", "vim"}, {"shift+return", ""}};
        config.roots = {code};
        config.individualFolders = {IndividualFolderConfig{.id = "sketches", .path = "~/Sketches"}};
        for (const char* id : {"zed", "vim", "nano", "helix", "kate", "terminal"}) config.apps.push_back(opener(id));
        for (const auto& app : config.apps) fakes.workspace.bundles[*app.bundleID] = "/apps/" + app.id + ".desktop";
        config.keymap = {{"return", "zed"}, {"cmd+return", "vim"}, {"opt+return", "terminal"}};
        recents.recents = {RecentEntry{.path = "~/Code/site", .rootID = "code", .projectName = "site"}};
    }
    void TearDown() override {
        theme.reset();
        LauncherViewTest::TearDown();
        setCurrentUIScale(defaultUIScale);
    }

    // The launcher as the panel shows it, at this size and scale (the state sets the scale from
    // its configuration, as it does at launch), in the app's theme and style.
    void showPanel(QSize size, double scale) {
        theme.reset();
        view.reset();
        bridge.reset();
        config.uiScale = scale;
        showView(size.width(), size.height());
        theme = std::make_unique<ThemeResolver>();
        followThemeSettings(*theme, *bridge);
        settle();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    void open(Overlay overlay) {
        state->setOverlay(std::nullopt);
        settle();
        state->setOverlay(std::move(overlay));
        settle();
    }
    void settle() { test::settle(fakes.scheduler); }

    QRect inPanel(const QWidget* widget) const { return {widget->mapTo(view.get(), QPoint(0, 0)), widget->size()}; }
    // What the panel shows of a widget: its rectangle cut by each of its ancestors'.
    QRect shownPart(const QWidget* widget) const {
        QRect shown = inPanel(widget);
        for (const QWidget* up = widget->parentWidget(); up && up != view.get(); up = up->parentWidget())
            shown &= inPanel(up);
        return shown & view->rect();
    }
    bool shownWhole(const QWidget* widget) const {
        return widget && widget->isVisible() && shownPart(widget) == inPanel(widget);
    }
    static std::string nameOf(const QWidget* widget) {
        if (!widget) return "nothing";
        const QString name = widget->objectName().isEmpty() ? widget->accessibleName() : widget->objectName();
        return std::string(widget->metaObject()->className()) + " " + name.toStdString();
    }

    void expectInsidePanel(const QWidget* card) const {
        ASSERT_TRUE(card);
        EXPECT_TRUE(view->rect().contains(inPanel(card)))
            << nameOf(card) << " at " << inPanel(card).x() << "," << inPanel(card).y() << " " << inPanel(card).width()
            << "×" << inPanel(card).height();
    }
    // Tab goes round the sheet's controls once: each is shown whole when it has the focus.
    void expectTabReachesEveryControl(QWidget* sheet) {
        const auto stops = SheetHost::tabStops(sheet);
        EXPECT_FALSE(stops.empty());
        for (std::size_t i = 0; i <= stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(sheet->isAncestorOf(focus)) << "Tab left the sheet for " << nameOf(focus);
            EXPECT_TRUE(shownWhole(focus)) << nameOf(focus) << " is shown only in part";
        }
    }
    // A list's entry the pointer reaches: shown whole once its list is scrolled to it.
    void expectShownWhenScrolledTo(QScrollArea* list, QWidget* entry) {
        if (list) list->ensureWidgetVisible(entry, 0, 0);
        EXPECT_TRUE(shownWhole(entry)) << nameOf(entry) << " is shown only in part";
    }

    // Every control the pointer can press (Tab stops or not: a menu button, a check box) is
    // shown whole once the body it lies in is scrolled to it.
    void expectPointerReachesEveryControl(QWidget* sheet) {
        for (QWidget* control : sheet->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(sheet) || !control->isEnabled()) continue;
            if (!qobject_cast<QAbstractButton*>(control) && !(control->focusPolicy() & Qt::ClickFocus)) continue;
            QScrollArea* body = nullptr;
            for (QWidget* up = control->parentWidget(); up && up != sheet && !body; up = up->parentWidget())
                body = qobject_cast<QScrollArea*>(up);
            if (body && body->widget() && body->widget()->isAncestorOf(control))
                body->ensureWidgetVisible(control, 0, 0);
            settle();
            EXPECT_TRUE(shownWhole(control)) << nameOf(control) << " is shown only in part";
        }
    }

    void checkSheet(Overlay overlay) {
        open(std::move(overlay));
        QWidget* sheet = view->sheetHost()->topmostSheet();
        expectInsidePanel(sheet);
        if (!sheet) return;
        expectTabReachesEveryControl(sheet);
        expectPointerReachesEveryControl(sheet);
    }

    void checkOpenerMenu() {
        open(Overlay{Overlay::NewProject{.prefillName = "notes", .rootID = "code"}});
        auto* sheet = dynamic_cast<NewProjectSheet*>(view->sheetHost()->topmostSheet());
        ASSERT_TRUE(sheet);
        sheet->controller().setFocusedTarget(NewProjectSheetController::FocusTarget::opener);
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // opens the menu
        settle();
        OpenerMenuCard* card = sheet->menuCard();
        ASSERT_TRUE(card->isVisible());
        expectInsidePanel(card);
        EXPECT_TRUE(QRect(QPoint(0, 0), sheet->size()).contains(QRect(card->mapTo(sheet, QPoint()), card->size())));
        // The arrows reach every row: the highlighted one is shown whole, clear of the fade.
        for (std::size_t i = 0; i < card->rows().size(); ++i) {
            const auto highlighted = sheet->controller().displayedHighlight();
            ASSERT_TRUE(highlighted);
            const QWidget* row = card->rows()[std::size_t(*highlighted)];
            EXPECT_TRUE(shownWhole(row)) << "row " << *highlighted << " is shown only in part";
            if (card->fade()->isVisible()) {
                EXPECT_FALSE(inPanel(card->fade()).intersects(inPanel(row)))
                    << "row " << *highlighted << " under the fade";
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            settle();
        }
    }

    void checkIconPicker(IconTarget target) {
        const bool forProject = std::holds_alternative<IconTarget::Project>(target.value);
        open(Overlay{Overlay::IconPicker{std::move(target)}});
        IconPickerView* picker = view->overlayHost()->iconPicker();
        ASSERT_TRUE(picker);
        if (forProject) {
            ASSERT_TRUE(picker->favoritesToggle());
            picker->favoritesToggle()->click();
            settle();
            EXPECT_TRUE(shownWhole(picker->favoritesNote()));
        }
        expectInsidePanel(picker);
        for (auto* control : picker->findChildren<QAbstractButton*>())
            EXPECT_TRUE(shownWhole(control)) << nameOf(control) << " is shown only in part";
        EXPECT_TRUE(shownWhole(picker->searchField()));
        // The grid keeps at least a row of cells, and scrolls to its last.
        QListView* grid = picker->grid();
        ASSERT_TRUE(grid);
        EXPECT_TRUE(shownWhole(grid));
        const QModelIndex last = grid->model()->index(grid->model()->rowCount() - 1, 0);
        grid->scrollTo(last);
        settle();
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(last))) << "the last icon is out of reach";
    }

    void checkContextMenu(const ProjectFolder& project) {
        // Opened near the bottom-right corner, where the menu has to move most.
        open(
            Overlay{Overlay::ContextMenu{MenuTarget::project(project), {view->width() - 30.0, view->height() - 30.0}}});
        auto* menu = view->findChild<ContextMenuHost*>()->menu();
        ASSERT_TRUE(menu);
        expectInsidePanel(menu->card());
        MenuRowView* openWith = nullptr;
        for (auto* row : menu->card()->findChildren<MenuRowView*>()) {
            expectShownWhenScrolledTo(menu->cardRows(), row);
            if (row->entry().id == "openwith") openWith = row;
        }
        ASSERT_TRUE(openWith);
        QTest::mouseClick(openWith, Qt::LeftButton);
        settle();
        ASSERT_TRUE(menu->openWithShown());
        expectInsidePanel(menu->flyout());
        const auto flyoutRows = menu->flyout()->findChildren<MenuRowView*>();
        EXPECT_FALSE(flyoutRows.isEmpty());
        for (auto* row : flyoutRows) expectShownWhenScrolledTo(menu->flyoutRows(), row);
    }

    void checkDetails() {
        open(Overlay{Overlay::ProjectDetails{project(path("Code/site"))}});
        auto* details = dynamic_cast<ProjectDetailsSheetView*>(view->sheetHost()->topmostSheet());
        ASSERT_TRUE(details);
        expectInsidePanel(details);
        expectTabReachesEveryControl(details);
        expectPointerReachesEveryControl(details);
        const auto rows = details->findChildren<OpenRowView*>();
        EXPECT_FALSE(rows.isEmpty());
        for (auto* row : rows) expectShownWhenScrolledTo(details->details(), row);
    }

    // The header's texts and buttons are never cut: each is as wide as it asks to be.
    void checkHeader() {
        HeaderBar* header = view->header();
        for (QWidget* part :
             {header->brand(), header->settingsButton(), header->pinButton(), header->newProjectButton()}) {
            EXPECT_TRUE(shownWhole(part)) << nameOf(part) << " is shown only in part";
            EXPECT_GE(part->width(), part->sizeHint().width()) << nameOf(part) << " is narrower than its text";
        }
    }

    void pressKey(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        settle();
    }

    // The scope menu of twelve locations, opened by the pointer, lies inside the panel: the
    // arrows reach each of its rows, scrolled into view, the pointer each row once the card is
    // scrolled to it, and the last location's submenu, opened by the keys, lies inside too.
    // Escape closes the submenu, then the menu, and the keyboard is back in the search field.
    void checkScopeMenu() {
        state->editConfig([&](ConfigStore::ConfigFile& edited) {
            for (int i = 1; edited.roots.size() < 12; ++i)
                edited.roots.push_back(location("place" + std::to_string(i), "Place " + std::to_string(i) + " Projects",
                                                "~/Place" + std::to_string(i)));
        });
        auto* search = view->findChild<SearchField*>();
        ASSERT_TRUE(search);
        search->setFocus();
        settle();
        auto* bar = view->findChild<LauncherNavigationBar*>();
        ASSERT_TRUE(bar);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->scopeButtonRect().center().toPoint());
        settle();
        DesignedMenuView* menu = bar->scopeMenu();
        ASSERT_TRUE(menu);
        expectInsidePanel(menu->card());
        const auto rows = menu->card()->findChildren<MenuRowView*>();
        ASSERT_EQ(rows.size(), 1 + 12 + 2 + 12);
        for (auto* row : rows) expectShownWhenScrolledTo(menu->cardRows(), row);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            pressKey(Qt::Key_Down);
            ASSERT_EQ(menu->currentRow(), rows[i]);
            EXPECT_TRUE(shownWhole(rows[i])) << "row " << i << " is out of view";
        }
        EXPECT_EQ(rows.last()->entry().title, "Manage Place 11");
        pressKey(Qt::Key_Right);
        ASSERT_TRUE(menu->keysInFlyout());
        expectInsidePanel(menu->flyout());
        const auto manage = menu->flyout()->findChildren<MenuRowView*>();
        EXPECT_EQ(manage.size(), 7);
        for (qsizetype i = 0; i < manage.size(); ++i) {
            EXPECT_EQ(menu->currentRow(), manage[i]);
            EXPECT_TRUE(shownWhole(manage[i])) << "submenu row " << i << " is out of view";
            expectShownWhenScrolledTo(menu->flyoutRows(), manage[i]);
            pressKey(Qt::Key_Down);
        }
        pressKey(Qt::Key_Escape);
        EXPECT_FALSE(menu->openWithShown());
        EXPECT_EQ(bar->scopeMenu(), menu);
        pressKey(Qt::Key_Escape);
        EXPECT_EQ(bar->scopeMenu(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), search) << nameOf(QApplication::focusWidget());
    }

    // Edit Location's open keys, expanded as the sheet opens ("Edit open keys…") or by a click
    // on the section's header, are scrolled into view: the header and the section's first rows.
    void checkOpenKeysShownExpanded(bool byClick) {
        open(byClick ? Overlay{Overlay::EditRoot{"code"}} : Overlay{Overlay::EditRootOpenKeys{"code"}});
        QWidget* sheet = view->sheetHost()->topmostSheet();
        ASSERT_TRUE(sheet);
        if (byClick) {
            auto* disclosure = sheet->findChild<QWidget*>("openKeysDisclosure");
            ASSERT_TRUE(disclosure);
            auto* body = sheet->findChild<QScrollArea*>();
            if (body) body->ensureWidgetVisible(disclosure, 0, 0);
            settle();
            QTest::mouseClick(disclosure, Qt::LeftButton);
            settle();
        }
        auto* disclosure = sheet->findChild<QWidget*>("openKeysDisclosure");
        auto* content = sheet->findChild<QWidget*>("openKeysContent");
        ASSERT_TRUE(disclosure && content);
        EXPECT_TRUE(shownWhole(disclosure)) << "the open keys' header is out of view";
        const QRect shown = shownPart(content);
        EXPECT_GE(shown.height(), std::min(content->height(), 2 * disclosure->height()))
            << "the open keys are shown " << shown.height() << " of " << content->height() << " high";
    }

    void checkPalette() {
        state->setSelectionID(path("Code/site"));
        open(Overlay{Overlay::CommandPalette{}});
        CommandPaletteView* palette = view->overlayHost()->palette();
        ASSERT_TRUE(palette);
        expectInsidePanel(palette);
        for (int i = 0; i < palette->rowCount(); ++i) {
            state->setPaletteIndex(i);
            settle();
            EXPECT_TRUE(shownWhole(palette->row(i))) << "palette row " << i << " is shown only in part";
        }
    }
};

}  // namespace

TEST_F(OverlayFitTest, EveryOverlayFitsThePanelAtEveryScale) {
    const std::vector<std::pair<std::string, std::function<void()>>> overlays = {
        {"the header", [&] { checkHeader(); }},
        {"New Project", [&] { checkSheet(Overlay{Overlay::NewProject{.prefillName = "notes", .rootID = "code"}}); }},
        {"the opener menu", [&] { checkOpenerMenu(); }},
        {"Edit Location with three open-key exceptions",
         [&] { checkSheet(Overlay{Overlay::EditRootOpenKeys{"code"}}); }},
        {"Edit open keys…, the section in view", [&] { checkOpenKeysShownExpanded(false); }},
        {"Edit Location, the open keys expanded by a click", [&] { checkOpenKeysShownExpanded(true); }},
        {"Add location", [&] { checkSheet(Overlay{Overlay::EditRoot{std::nullopt}}); }},
        {"the icon picker of a project, About Favorites open",
         [&] { checkIconPicker(IconTarget::project(project(path("Code/site")))); }},
        {"the icon picker of a location", [&] { checkIconPicker(IconTarget::root("code")); }},
        {"a folder project's context menu and its open-with flyout",
         [&] { checkContextMenu(project(path("Code/site"))); }},
        {"an individual folder's context menu", [&] { checkContextMenu(project(path("Sketches"))); }},
        {"the details sheet", [&] { checkDetails(); }},
        {"the command palette", [&] { checkPalette(); }},
        {"the scope menu of twelve locations and a location's submenu",
         [&] {
             state->setOverlay(std::nullopt);
             settle();
             checkScopeMenu();
         }},
    };
    for (const QSize size : {QSize(720, 560), QSize(600, 440)}) {
        for (const double scale : {1.0, defaultUIScale, largestUIScale}) {
            showPanel(size, scale);
            const std::string at = std::to_string(size.width()) + "×" + std::to_string(size.height()) + " at " +
                                   std::to_string(scale).substr(0, 4);
            ASSERT_EQ(currentUIScale(), scale);
            for (const auto& [name, check] : overlays) {
                SCOPED_TRACE(name + ", " + at);
                check();
            }
        }
    }
}
