// Every kind of window the app opens, drawn offscreen in Ember Paper and Ember Dark through the
// app's one theme: the tour's page, a dialog, a menu, a drop-down list and a sheet. The ground
// under the text is the theme's colour, and the heading stands out from it by at least 4.5:1.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>

#include "launcher/ContextMenuHost.hpp"
#include "launcher/LauncherNavigationBar.hpp"
#include "launcher/LauncherRootView.hpp"
#include "platform/FakeAutoStartService.hpp"
#include "platform/FakeKeyboardLayout.hpp"
#include "platform/FakeSystemAppearance.hpp"
#include "settings/ConnectiveAppsSection.hpp"
#include "settings/SettingsWindow.hpp"
#include "settings/TemplatesSettingsSection.hpp"
#include "sheets/CheckChip.hpp"
#include "state/AppState.hpp"
#include "state/FakeAppServices.hpp"
#include "support/Settle.hpp"
#include "support/TestEnvironment.hpp"
#include "theme/AppFontRegistry.hpp"
#include "theme/MenuRowView.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeResolver.hpp"
#include "theme/WindowLook.hpp"
#include "tour/OnboardingWindow.hpp"
#include "tour/TourControls.hpp"
#include "viewsupport/SheetHost.hpp"
#include "viewsupport/StateBridge.hpp"
#include "viewsupport/ThemeSettings.hpp"

using namespace stackyard;

namespace stackyard {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in namespace stackyard
// and not in the unnamed one below. Failure messages and parameter listings then show the theme's
// raw value.
void PrintTo(ThemePreference theme, std::ostream* out) { *out << rawValue(theme); }
}  // namespace stackyard

namespace {

// Alpha is dropped, so the result is the plain red, green and blue of the grabbed pixel.
Color colorAt(const QImage& image, QPoint at) {
    const QRgb pixel = image.pixel(at);
    return Color::rgb255(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// The ink of a heading: its pixel that stands out most from the ground.
double headingContrast(const QImage& image, QRect heading, const Color& ground) {
    // Clipped first, because QImage::pixel() must not be asked for a point outside the picture. A
    // heading wholly outside leaves an empty rectangle, the loops do not run and the result stays
    // 1, which fails the 4.5 check.
    heading &= image.rect();
    // 1 is the lowest contrast ratio there is, that of a colour against itself.
    double best = 1;
    for (int y = heading.top(); y <= heading.bottom(); ++y)
        for (int x = heading.left(); x <= heading.right(); ++x)
            best = std::max(best, contrastRatio(colorAt(image, {x, y}), ground));
    return best;
}

// The widget's rectangle in the coordinates of `window`, which must be an ancestor of it for
// mapTo(). The result can index a grab of that window as long as one logical pixel is one picture
// pixel.
QRect rectIn(const QWidget* widget, const QWidget* window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// SetUp() writes a config with the theme under test to a temporary folder and builds state, bridge
// and theme resolver on it, in that order. The tests then open real widgets on these and look at
// their pixels.
class ThemedWindows : public ::testing::TestWithParam<ThemePreference> {
protected:
    // The order of the members matters: they are destroyed from the last to the first, so the
    // resolver goes before the bridge, the bridge before the state, and the state before the fakes
    // and the folder it was built on.
    QTemporaryDir home;
    FakeAppServices fakes;
    FakeAutoStartService autoStart;
    FakeKeyboardLayout layout;
    FakeSystemAppearance desktop{false};
    std::unique_ptr<AppState> state;
    std::unique_ptr<StateBridge> bridge;
    std::unique_ptr<ThemeResolver> theme;

    void SetUp() override {
        const std::string root = home.path().toStdString();
        std::filesystem::create_directories(root + "/Code/website");
        // Made before the template list is read further down, so that the list has an entry to
        // find.
        std::filesystem::create_directories(root + "/data/Templates/web-app");
        ConfigStore store(root + "/data");
        ConfigStore::ConfigFile config;
        config.theme = GetParam();
        config.uiScale = 1.0;
        config.roots = {RootConfig{
            .id = "code", .name = "Code Projects", .icon = "folder", .colorID = "teal", .rootDir = root + "/Code"}};
        config.apps = {
            ConnectiveApp{
                .id = "files", .title = "File Manager", .compactTitle = "Files", .launch = LaunchKind::reveal()},
            ConnectiveApp{.id = "cursor",
                          .title = "Cursor",
                          .compactTitle = "Cursor",
                          .launch = LaunchKind::deepLink("cursor://file/{path}")}};
        config.keymap = {{"return", "files"}};
        // Saved before the state is built on the same store, so the theme under test reaches the
        // windows by way of the config and not by a direct call to the resolver.
        store.saveConfig(config);
        state = std::make_unique<AppState>(store, fakes.services());
        state->setTemplates(state->templateStore().list());
        bridge = std::make_unique<StateBridge>(*state);
        theme = std::make_unique<ThemeResolver>(&desktop);
        // Ties the resolver to the bridge: a later setConfig() with another theme changes what
        // tokens() returns, which the theme change test relies on.
        followThemeSettings(*theme, *bridge);
    }
    // The UI scale is not held by the fixture, so it outlives a test. The theme change test sets
    // 1.6, and without this the next test would start with it.
    void TearDown() override { setCurrentUIScale(defaultUIScale); }

    const Tokens& tokens() const { return theme->tokens(); }
    std::string what() const { return std::string(rawValue(GetParam())); }

    SettingsContext settingsContext() {
        return SettingsContext{.state = *state,
                               .autoStart = autoStart,
                               .keyboardLayout = layout,
                               .hotkeyChanged = [] {},
                               .summonCaptureChanged = [](bool) {},
                               .summonKeyAvailability = [] { return SummonKeyAvailability::registered; }};
    }

    // The sampled point must lie on bare ground, off any text or border, since it has to match the
    // theme's colour exactly. Contrast is then measured against the theme's colour, not the
    // sampled one. Both are EXPECTs, so a wrong ground does not hide a weak heading.
    void expectGroundAndHeading(const QImage& picture, QPoint groundAt, QRect heading, const Color& ground,
                                const char* kind) {
        // Compared as colour names, which rounds both sides to eight bits a channel and makes a
        // failure readable.
        EXPECT_EQ(toQColor(colorAt(picture, groundAt)).name(), toQColor(ground).name()) << kind << " in " << what();
        EXPECT_GE(headingContrast(picture, heading, ground), 4.5) << kind << " in " << what();
    }
};

TEST_P(ThemedWindows, TheToursPagesStandOnTheThemesBase) {
    ASSERT_EQ(tokens().theme, GetParam());
    OnboardingWindow window(*state, TourMode::replay(), {});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The loop below can only go forward through the tour, so the pages must be listed in the
    // tour's own order.
    for (const auto page : {TourPage::welcome, TourPage::location}) {
        while (window.model().currentPage() != page) window.model().advance();
        // Lets the page change be laid out before the window is grabbed.
        QApplication::processEvents();
        const QImage picture = window.grab().toImage();
        const auto* heading = window.findChild<QWidget*>("tourTitle");
        ASSERT_NE(heading, nullptr);
        // The page's side padding, beside the heading.
        const QRect title = rectIn(heading, &window);
        expectGroundAndHeading(picture, {12, title.center().y()}, title, tokens().base(), "the tour's page");
    }
}

// The timer is armed before the dialog is opened. If opening blocks in the dialog's own loop, the
// timer fires in there; if it returns at once, the timer fires during the wait that follows.
TEST_P(ThemedWindows, TheLaunchTemplateDialogStandsOnTheThemesBase) {
    SettingsContext context = settingsContext();
    SettingsWindow window(context, *bridge);
    window.selectTab(SettingsTab::applications);
    window.show();
    // Declared outside the lambda because the checks run after the dialog is rejected: the picture
    // and the rectangle are copies that do not need it any more.
    QImage picture;
    QRect heading;
    // The dialog may wait in a loop of its own: it is looked at from inside. It is found before
    // the events are handled, which may delete windows an earlier test left to deferred deletion.
    QTimer::singleShot(0, [&] {
        QDialog* dialog = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QDialog*>(top); shown && shown->isVisible()) dialog = shown;
        // Without a visible dialog the picture stays null, and the wait below fails the test after
        // its two seconds.
        if (dialog == nullptr) return;
        QApplication::processEvents();
        picture = dialog->grab().toImage();
        if (const auto labels = dialog->findChildren<QLabel*>(); !labels.isEmpty())
            heading = rectIn(labels.first(), dialog);
        // Ends the dialog's own loop if it has one; otherwise the call that opened it would not
        // return.
        dialog->reject();
    });
    // The cast is unchecked and holds because the applications tab was selected above.
    static_cast<ConnectiveAppsSection*>(window.section())->editLaunchTemplate("cursor");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picture.isNull(); }, 2000));
    // Empty when the dialog had no label to measure.
    ASSERT_FALSE(heading.isEmpty());
    expectGroundAndHeading(picture, {6, heading.center().y()}, heading, tokens().base(), "the dialog");
}

TEST_P(ThemedWindows, TheScopeMenuIsTheDesignedCard) {
    LauncherRootView root(*state, *bridge);
    root.resize(720, 480);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    auto* bar = root.findChild<LauncherNavigationBar*>();
    // The click goes to a rectangle the bar reports, as the test has no button widget of its own
    // to aim at.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->scopeButtonRect().center().toPoint());
    DesignedMenuView* menu = bar->scopeMenu();
    ASSERT_NE(menu, nullptr);
    QApplication::processEvents();
    const QImage picture = root.grab().toImage();
    // The menu's card lies inside the root view, not in a window of its own, so the row is
    // measured in the root's coordinates and found in the root's picture.
    const QRect first = rectIn(menu->card()->findChildren<MenuRowView*>().first(), &root);
    expectGroundAndHeading(picture, {first.left() + 2, first.center().y()}, first, tokens().surface(), "the menu");
}

TEST_P(ThemedWindows, ADropDownListIsTheKitsCard) {
    SettingsContext context = settingsContext();
    SettingsWindow window(context, *bridge);
    window.selectTab(SettingsTab::templates);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QComboBox* picker = static_cast<TemplatesSettingsSection*>(window.section())->templatePicker("code");
    ASSERT_NE(picker, nullptr);
    // The second entry is the one looked at below, so one entry is not enough.
    ASSERT_GE(picker->count(), 2);
    // The closed box is checked by its palette; pixels are looked at only for the open list.
    EXPECT_EQ(picker->palette().color(QPalette::Button), toQColor(tokens().surface2())) << "closed, in " << what();
    EXPECT_EQ(picker->palette().color(QPalette::ButtonText), toQColor(tokens().text()));
    picker->showPopup();
    // Qt shows the list in a window of its own, so a grab of the settings window would not contain
    // it.
    QWidget* list = picker->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    const QImage picture = list->grab().toImage();
    // The second entry: not the current one, so without the highlight.
    const QRect item = picker->view()->visualRect(picker->model()->index(1, 0));
    // visualRect() counts from the view's viewport, while the picture counts from the popup
    // window. Without the mapping, the frame around the viewport would shift the sampled point.
    const QRect row(picker->view()->viewport()->mapTo(list, item.topLeft()), item.size());
    expectGroundAndHeading(picture, {row.left() + 2, row.center().y()}, row, popupGround(tokens()),
                           "the drop-down list");
    picker->hidePopup();
}

TEST_P(ThemedWindows, ASheetLiesOnTheSheetHostsCard) {
    LauncherRootView root(*state, *bridge);
    root.resize(720, 480);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    ProjectFolder project;
    project.path = project.absolutePath = home.filePath("Code/website").toStdString();
    project.folderName = "website";
    // Setting the overlay does not hand back a sheet; the test waits until the host has attached
    // one.
    state->setOverlay(Overlay{Overlay::Rename{project}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.sheetHost()->hasAttachedSheet(); }, 2000));
    QWidget* sheet = root.sheetHost()->topmostSheet();
    QApplication::processEvents();
    QLabel* title = nullptr;
    for (auto* label : sheet->findChildren<QLabel*>())
        if (label->text() == "Rename") title = label;
    ASSERT_NE(title, nullptr);
    const QImage picture = root.grab().toImage();
    const QRect heading = rectIn(title, &root);
    // The ground is sampled 8 pixels inside the sheet's left edge, level with the title.
    // Everything is mapped to the root, since the picture is of the root with the sheet in it.
    expectGroundAndHeading(picture, {rectIn(sheet, &root).left() + 8, heading.center().y()}, heading, tokens().base(),
                           "the sheet");
    EXPECT_FALSE(sheet->mask().contains(QPoint(0, 0))) << "the sheet's corners are the card's";
    // Needed beside the corner check: a sheet with no mask at all has an empty region, which
    // contains no corner either and would pass that check alone.
    EXPECT_TRUE(sheet->mask().contains(sheet->rect().center()));
}

// The check chip and the tour's own large buttons take the Tab focus and show it with the kit's
// ring; a click leaves no ring behind.
TEST_P(ThemedWindows, ControlsTheKeyboardReachesShowTheKitsRing) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    bool git = true;
    column->addWidget(new CheckChip(
        "Git repo", "Git repository (includes .gitignore)", [&] { return git; }, [&](bool on) { git = on; }, false));
    column->addWidget(new TourButton(TourButton::Style::primary,
                                     QString::fromUtf8("Create \u201CStackyard\u201D in Documents"), {},
                                     "folder.badge.plus"));
    column->addWidget(new TourButton(TourButton::Style::outline, "Choose a folder I already have\u2026", {}));
    // A place to park the focus, so that each control can be seen without it and can receive it
    // anew.
    auto* elsewhere = new QLineEdit;
    column->addWidget(elsewhere);
    window.show();
    window.activateWindow();
    // A widget has the focus only while its window is active, so hasFocus() below would otherwise
    // fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (auto* control : window.findChildren<QAbstractButton*>()) {
        SCOPED_TRACE(control->text().toStdString() + " in " + what());
        elsewhere->setFocus(Qt::OtherFocusReason);
        // The picture without focus, against which both later pictures are compared pixel by
        // pixel.
        const QImage resting = control->grab().toImage();
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus());
        EXPECT_NE(control->grab().toImage(), resting) << "no ring for the keyboard";
        // The focus must leave first: setFocus() on a widget that already has it sends no new
        // focus event, and the mouse reason would go unnoticed.
        elsewhere->setFocus(Qt::OtherFocusReason);
        control->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(control->grab().toImage(), resting) << "a ring after a click";
    }
}

// Counts the children a widget is given: a view drawn again puts a new drawing in its place.
struct NewDrawings : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) ++count;
        // False passes the event on to the widget, so counting changes nothing.
        return false;
    }
};

// A new theme or UI scale draws Settings and the tour again once each, and the launcher's rows
// at most once; a key typed in the launcher draws neither window again.
TEST_P(ThemedWindows, AThemeChangeDrawsEachWindowOnceAndALauncherKeyNone) {
    SettingsContext context = settingsContext();
    SettingsWindow settings(context, *bridge);
    OnboardingWindow tour(*state, TourMode::replay(), {});
    LauncherRootView launcher(*state, *bridge);
    for (QWidget* window : std::initializer_list<QWidget*>{&settings, &tour, &launcher}) window->show();
    // The first drawings must be over before the counters are attached, or they would be counted
    // too.
    test::settle();
    // Direct children only, so a scroll area deeper inside a page cannot be taken for the tour's
    // own.
    auto* tourScroll = tour.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(tourScroll, nullptr);
    NewDrawings settingsDrawings, tourDrawings;
    // The filter sits on the section shown now. A redraw has to fill this same widget again;
    // putting another section in its place would leave the count at 0.
    settings.section()->installEventFilter(&settingsDrawings);
    tourScroll->viewport()->installEventFilter(&tourDrawings);
    // A reset of the model stands for drawing the launcher's rows again.
    QSignalSpy launcherResets(launcher.listView()->model(), &QAbstractItemModel::modelReset);

    const auto expectDrawnOnce = [&](const char* change) {
        test::settle();
        // Exactly one for Settings and the tour: 0 means the change was missed, 2 that the work
        // was done twice. The launcher's rows may also do without a reset.
        EXPECT_EQ(settingsDrawings.count, 1) << "Settings, after " << change;
        EXPECT_EQ(tourDrawings.count, 1) << "the tour, after " << change;
        EXPECT_LE(launcherResets.count(), 1) << "the launcher, after " << change;
        // Back to zero, so that the next change is counted by itself.
        settingsDrawings.count = tourDrawings.count = 0;
        launcherResets.clear();
    };
    // One copy is edited twice. The second setConfig() still carries the new theme, so the scale
    // is all that differs then.
    auto config = state->config();
    config.theme = GetParam() == ThemePreference::light ? ThemePreference::dark : ThemePreference::light;
    state->setConfig(config);
    expectDrawnOnce("a new theme");
    // Makes sure the new theme really arrived, not just that something was drawn.
    ASSERT_NE(tokens().theme, GetParam());
    config.uiScale = 1.6;
    state->setConfig(config);
    expectDrawnOnce("a new UI scale");

    // The counters were cleared after the scale change, so 0 below means that typing drew nothing
    // in either window.
    state->setQuery("web");
    test::settle();
    EXPECT_EQ(settingsDrawings.count, 0);
    EXPECT_EQ(tourDrawings.count, 0);
}

INSTANTIATE_TEST_SUITE_P(EmberPaperAndEmberDark, ThemedWindows,
                         ::testing::Values(ThemePreference::light, ThemePreference::dark), [](const auto& test) {
                             // Becomes the end of each test's name, where GoogleTest takes only
                             // letters, digits and underscores and wants no name twice.
                             return test.param == ThemePreference::light ? "EmberPaper" : "EmberDark";
                         });

}  // namespace

int main(int argc, char** argv) {
    // Only when unset, so a platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Made before the application and, being a local, destroyed after it.
    const test::TempHome home;
    QApplication app(argc, argv);
    // Comes after the application object, which Qt's font database needs.
    registerAppFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
