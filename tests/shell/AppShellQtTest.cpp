// The shell's own windows and keys offscreen: the About dialog's texts, What's New over the
// notes built into the app, and the application shortcuts.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/UIScale.hpp"
#include "platform/FakeSystemAppearance.hpp"
#include "platform/FakeWindowTranslucency.hpp"
#include "shell/AboutDialog.hpp"
#include "shell/AppMenu.hpp"
#include "shell/BundledReleaseNotes.hpp"
#include "shell/ThemedRoot.hpp"
#include "shell/TrayController.hpp"
#include "shell/WhatsNewWindow.hpp"
#include "state/AppState.hpp"
#include "state/FakeAppServices.hpp"
#include "support/Settle.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "theme/ThemeResolver.hpp"
#include "theme/Tokens.hpp"
#include "viewsupport/StateBridge.hpp"
#include "viewsupport/ThemeSettings.hpp"

using namespace stackyard;

namespace {

// Collects the labels at any depth, hidden ones included. For a rich text label this is its HTML
// source, not the text as displayed.
QStringList labelTexts(const QWidget& widget) {
    QStringList texts;
    for (const auto* label : widget.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

// For literals that are known to parse: the result is dereferenced without a check.
AppVersion version(const char* text) { return *AppVersion::parse(text); }

}  // namespace

TEST(AboutDialog, NameVersionAndTheCreditsLine) {
    AboutDialog about(version("1.2.0"), SupportPages::builtIn().links());
    EXPECT_EQ(about.windowTitle(), "About Stackyard");
    EXPECT_TRUE(labelTexts(about).contains("Stackyard"));
    // The trailing zero is dropped for display, so 1.2.0 reads as 1.2.
    EXPECT_EQ(about.versionLabel()->text(), "Version 1.2");
    ASSERT_NE(about.creditsLabel(), nullptr);
    const QString credits = about.creditsLabel()->text();
    EXPECT_LT(credits.indexOf("Privacy Policy"), credits.indexOf("Support"));
    EXPECT_LT(credits.indexOf("Support"), credits.indexOf("Website"));
    // Three links are parted by two dots.
    EXPECT_EQ(credits.count(QStringLiteral("·")), 2);
    // alignment() also carries the vertical flags, so the horizontal one is masked out before
    // comparing.
    EXPECT_EQ(about.creditsLabel()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    // What ships inside, each with its licence linked.
    ASSERT_NE(about.componentsLabel(), nullptr);
    const QString inside = about.componentsLabel()->text();
    for (const char* part : {"Qt ", "GNU LGPL 3.0", "Hanken Grotesk", "IBM Plex Mono", "SIL Open Font License 1.1",
                             "Phosphor", "MIT License"})
        EXPECT_TRUE(inside.contains(QString::fromUtf8(part))) << part;
    // qVersion() is the version of the Qt library loaded at run time, which is the one the dialog
    // has to name.
    EXPECT_TRUE(inside.contains(QString::fromUtf8(qVersion())));
    EXPECT_EQ(inside.count(QStringLiteral("<a ")), 3);
    // Without this flag QLabel only emits a signal for a clicked link and opens nothing.
    EXPECT_TRUE(about.componentsLabel()->openExternalLinks());

    // With no links the label isn't created at all, so creditsLabel() may be null and callers have
    // to check it.
    AboutDialog bare(std::nullopt, {});
    EXPECT_EQ(bare.creditsLabel(), nullptr);
}

TEST(BundledReleaseNotes, TheShippedNoteIsAResource) {
    const auto running = AppVersion::bundleVersion();
    ASSERT_TRUE(running);
    const auto notes = loadBundledReleaseNotes(*running);
    ASSERT_FALSE(notes.empty());
    // Notes newer than the given version are left out: the first may equal the running version but
    // not exceed it, and for 0.1 nothing remains.
    EXPECT_FALSE(*running < notes.front().version);
    EXPECT_FALSE(notes.front().blocks.empty());
    EXPECT_TRUE(loadBundledReleaseNotes(version("0.1")).empty());
}

TEST(WhatsNewWindow, NewAgainstInstalledAndTheEmptyState) {
    const auto note = [](const char* v) {
        return ReleaseNote{version(v), "", std::string("Announced ") + v, {ReleaseNote::Bullet{"**Bold** rest"}}};
    };
    // The second argument lists the versions to mark as new. 1.3 is both new and the running
    // version; it gets NEW alone, which is why INSTALLED is counted as 0 below.
    WhatsNewWindow window({note("1.3"), note("1.2"), note("1.1")}, {version("1.3"), version("1.2")}, version("1.3"),
                          [] {});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("What's New"));
    const QStringList texts = labelTexts(window);
    EXPECT_EQ(texts.count("NEW"), 2);
    EXPECT_EQ(texts.count("INSTALLED"), 0);
    EXPECT_TRUE(texts.contains(QStringLiteral("You're on Stackyard 1.3")));
    // The bullet's lead is semibold, its rest regular.
    const auto bullet = std::find_if(texts.begin(), texts.end(), [](const QString& t) { return t.endsWith(" rest"); });
    ASSERT_NE(bullet, texts.end());
    // The HTML is parsed into a document so that the weights are checked as they would be
    // rendered, whatever tags produce them.
    QTextDocument shown;
    shown.setHtml(*bullet);
    QTextCursor at(&shown);
    // A cursor's charFormat() describes the character before it, so position 2 reads the "o" of
    // "Bold".
    at.setPosition(2);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::DemiBold);
    // characterCount() includes the closing paragraph separator: "Bold rest" counts as 10, and
    // position 9 reads its last letter.
    at.setPosition(shown.characterCount() - 1);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Normal);
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("Bold rest"));

    // Nothing is marked as new here, so the running version's card says INSTALLED. 1.3.0 has to
    // match the note's 1.3 for that.
    WhatsNewWindow fromMenu({note("1.3"), note("1.2")}, {}, version("1.3.0"), [] {});
    EXPECT_EQ(labelTexts(fromMenu).count("NEW"), 0);
    EXPECT_EQ(labelTexts(fromMenu).count("INSTALLED"), 1);

    WhatsNewWindow empty({}, {}, std::nullopt, [] {});
    EXPECT_TRUE(labelTexts(empty).contains("No release notes in this build."));
    EXPECT_TRUE(labelTexts(empty).contains("Notes are built into the app."));
}

// Every text of the window is sized × the UI scale, and a new scale reaches it while it is open.
TEST(WhatsNewWindow, FollowsTheUIScale) {
    ThemeResolver theme;
    // The scale is set apart from the theme and the window, and each change is followed by
    // setTheme(), after which the sizes are expected to have arrived.
    setCurrentUIScale(1.0);
    theme.setTheme(ThemePreference::system);
    const std::vector<ReleaseNote> notes{
        {version("1.3"), "", "Announced", {ReleaseNote::Paragraph{"A paragraph."}, ReleaseNote::Bullet{"A bullet."}}}};
    WhatsNewWindow window(notes, {}, version("1.3"), [] {});
    // Finds a label by its exact text. isVisibleTo() works although the window is never shown: it
    // asks whether the label would be visible if the window were. A text not found gives a default
    // font, so the size comparison is made against that instead of a null pointer.
    const auto fontOf = [&](const QString& text) {
        for (const auto* label : window.findChildren<QLabel*>())
            if (label->text() == text && label->isVisibleTo(&window)) return label->font();
        return QFont();
    };
    const auto expectSized = [&](double scale) {
        // The expected size goes through the same appQFont() conversion and screen resolution as
        // the app's fonts, so any rounding falls on both sides. "A paragraph." at scale 1.0 is
        // asked for at 12.5 points.
        const auto size = [&](FontWeight weight, double points, bool mono = false) {
            return appQFont(mono, weight, points * scale, screenDpiY()).pointSizeF();
        };
        EXPECT_DOUBLE_EQ(fontOf(QStringLiteral("What's New")).pointSizeF(), size(FontWeight::bold, 21)) << scale;
        EXPECT_DOUBLE_EQ(fontOf("Announced").pointSizeF(), size(FontWeight::semibold, 16)) << scale;
        EXPECT_DOUBLE_EQ(fontOf("A paragraph.").pointSizeF(), size(FontWeight::regular, 12.5)) << scale;
        EXPECT_DOUBLE_EQ(fontOf("A bullet.").pointSizeF(), size(FontWeight::regular, 13)) << scale;
        EXPECT_DOUBLE_EQ(fontOf("1.3").pointSizeF(), size(FontWeight::semibold, 12, true)) << scale;
        EXPECT_DOUBLE_EQ(fontOf("Notes are built into the app.").pointSizeF(), size(FontWeight::regular, 11)) << scale;
    };
    expectSized(1.0);
    setCurrentUIScale(largestUIScale);
    theme.setTheme(ThemePreference::system);
    // Widgets given to deleteLater() can still be found until this event is delivered, and
    // fontOf() could then return an old label with the same text at the old size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    expectSized(largestUIScale);
    // Puts the default back, so that the largest scale doesn't carry over into tests that run
    // later in this process.
    setCurrentUIScale(defaultUIScale);
    theme.setTheme(ThemePreference::system);
}

TEST(WhatsNewWindow, ReturnEnterAndEscapeCloseOnceAndCtrlPasses) {
    int done = 0;
    // The callback only counts, so the same window can take all the keys in turn.
    WhatsNewWindow window({}, {}, std::nullopt, [&done] { ++done; });
    window.show();
    QTest::keyClick(&window, Qt::Key_Return);
    // The keypad's Enter arrives with KeypadModifier set, so a check for no modifiers at all would
    // refuse it. Shift is let through as well.
    QTest::keyClick(&window, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(done, 4);
    // With Ctrl held the same keys must not close the window, and neither must an ordinary letter:
    // the count stays at 4.
    QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Escape, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_EQ(done, 4);
    // Held down: the repeats are swallowed.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"), true);
    // The event's last argument marks it as an auto-repeat, which keyClick() has no parameter for.
    // sendEvent() delivers it at once and doesn't take ownership, so it can live on the stack.
    QApplication::sendEvent(&window, &repeat);
    EXPECT_EQ(done, 4);
}

TEST(WhatsNewWindow, OnlyTheNewestCardShowsItsPictureNamedByTheFullVersion) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const auto note = [](const char* v) { return ReleaseNote{version(v), "", std::nullopt, {}}; };
    // Pictures are found by object name, so renaming the widget would make the two zero counts
    // below pass without proving anything.
    const auto pictures = [&](const WhatsNewWindow& window) {
        return window.findChildren<QWidget*>("notePicture").size();
    };

    ASSERT_TRUE(picture.save(folder.filePath("WhatsNew-1.2.0.png")));  // an older release's
    // Each step adds a file to the same folder and builds a new window, so the names that must not
    // match are still there when the right one arrives.
    WhatsNewWindow olderOnly(
        {note("1.3.0"), note("1.2.0")}, {}, version("1.3"), [] {}, nullptr, folder.path());
    EXPECT_EQ(pictures(olderOnly), 0);

    ASSERT_TRUE(picture.save(folder.filePath("WhatsNew-1.3.png")));  // not the full description
    // The note's version is 1.3.0, so a file named with the short 1.3 isn't taken, even though the
    // running version is given that way.
    WhatsNewWindow shortName(
        {note("1.3.0"), note("1.2.0")}, {}, version("1.3"), [] {}, nullptr, folder.path());
    EXPECT_EQ(pictures(shortName), 0);

    ASSERT_TRUE(picture.save(folder.filePath("WhatsNew-1.3.0.png")));
    WhatsNewWindow newest(
        {note("1.3.0"), note("1.2.0")}, {}, version("1.3"), [] {}, nullptr, folder.path());
    const auto shown = newest.findChildren<QWidget*>("notePicture");
    // One picture, although the folder also holds one for the 1.2.0 card.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->accessibleName(), "Example of the change");
    // The picture is 40 by 20, twice as wide as high, so a width of 400 needs a height of 200.
    EXPECT_EQ(shown[0]->heightForWidth(400), 200) << "fitted to the width, its aspect kept";
}

TEST(AuxiliaryWindows, AboutAndWhatsNewTakeNewTokensWhileOpen) {
    const Tokens dark = makeTokens(ThemePreference::dark, true);
    // True if at least one unhidden label draws its text in the given colour; which label it is
    // doesn't matter.
    const auto writesIn = [](const QWidget& window, const Color& colour) {
        for (const QLabel* label : window.findChildren<QLabel*>())
            if (label->isVisibleTo(&window) && label->palette().color(QPalette::WindowText) == toQColor(colour))
                return true;
        return false;
    };

    AboutDialog about(version("1.2.0"), SupportPages::builtIn().links());
    WhatsNewWindow whatsNew({ReleaseNote{version("1.2"), "", "Announced", {}}}, {}, version("1.2"), [] {});
    about.show();
    whatsNew.show();
    // The dark text colour must be absent beforehand, or finding it later would not show that the
    // new tokens arrived.
    ASSERT_FALSE(writesIn(whatsNew, dark.text()));

    ThemeEnvironment::install(&about, dark);
    ThemeEnvironment::install(&whatsNew, dark);
    // Delivers pending deletions first, so that replaced labels can't be counted among the
    // window's current ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(about.palette().color(QPalette::Window), toQColor(dark.base()));
    EXPECT_EQ(about.versionLabel()->palette().color(QPalette::WindowText), toQColor(dark.muted()));
    // The link colour is written into the HTML itself, so new tokens have to produce the text
    // again; a new palette alone would not change it.
    EXPECT_TRUE(about.creditsLabel()->text().contains(toQColor(dark.accent()).name()));
    EXPECT_TRUE(writesIn(whatsNew, dark.text()));
    EXPECT_TRUE(labelTexts(whatsNew).contains("Announced"));
}

TEST(WhatsNewWindow, BulletTextsSplitAtTheirBoldPair) {
    struct Case {
        const char* text;
        std::optional<std::string> bold;
        const char* rest;
    };
    // Only a pair that opens the text is split off, and only the first: a second pair stays in the
    // rest as typed. "****" is a closed pair around nothing, so its bold part is an empty string,
    // while an unclosed or later pair gives no bold part at all.
    const Case cases[] = {
        {"**Fast** search", "Fast", " search"},
        {"**Open** with **two**", "Open", " with **two**"},
        {"**unclosed bold", std::nullopt, "**unclosed bold"},
        {"plain **not** first", std::nullopt, "plain **not** first"},
        {"****", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(noteLineParts(c.text), (NoteLineParts{c.bold, c.rest})) << c.text;
    // The flags are new, then installed. When both are set, new wins, as on the cards themselves.
    EXPECT_EQ(whatsNewCardLabel(version("1.3"), true, true), "Version 1.3, new");
    EXPECT_EQ(whatsNewCardLabel(version("1.3"), false, true), "Version 1.3, installed");
    EXPECT_EQ(whatsNewCardLabel(version("1.2"), false, false), "Version 1.2");
}

TEST(AppMenu, EachKeyRunsItsActionOnce) {
    std::vector<MenuAction> ran;
    AppMenu menu([&ran](MenuAction action) { ran.push_back(action); });
    QWidget window;
    // The menu's keys work through the window it is attached to, which has to be active before Qt
    // delivers them.
    menu.attach(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_H, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    // Exact equality also catches a key that runs its action twice or runs another one as well.
    EXPECT_EQ(ran, (std::vector<MenuAction>{MenuAction::settings, MenuAction::close, MenuAction::minimize,
                                            MenuAction::hide, MenuAction::quit}));
}

TEST(TrayController, TheMenusItemsRunTheirActions) {
    std::vector<MenuAction> ran;
    TrayController tray([&ran](MenuAction action) { ran.push_back(action); });
    QStringList titles;
    for (QAction* action : tray.menu().actions()) {
        titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
        // trigger() runs the action before it returns, so the order in which actions ran follows
        // the order of the menu.
        if (!action->isSeparator()) action->trigger();
    }
    EXPECT_EQ(titles, (QStringList{"About Stackyard", "-", "Open Stackyard", "New Project…", "-", "Settings…",
                                   "Welcome Tour…", QStringLiteral("What's New…"), "-", "Quit Stackyard"}));
    EXPECT_EQ(ran, (std::vector<MenuAction>{MenuAction::about, MenuAction::summon, MenuAction::newProject,
                                            MenuAction::settings, MenuAction::welcome, MenuAction::whatsNew,
                                            MenuAction::quit}));
    EXPECT_FALSE(tray.isShown()) << "offscreen has no tray";
    EXPECT_FALSE(tray.icon().isNull()) << "the brand mark the app carries, where no icon theme has one";
}

// The panel's root reads the app's theme: "system" follows the desktop, a chosen theme stands
// on any desktop, and the window takes the theme's ground either way. Summon mode draws the
// rounded edge, pinned mode leaves it to the window's frame; without a compositor the window
// is shaped to the outline, so its corners are not black.
TEST(ThemedRoot, TokensFollowTheThemeTheDesktopAndTheModeShapesTheWindow) {
    QTemporaryDir dir;
    FakeAppServices fakes;
    // The state, bridge, theme and desktop are declared before the window, so they are destroyed
    // after it and outlive the root that refers to them.
    AppState state(ConfigStore(dir.filePath("data").toStdString()), fakes.services());
    state.setSpotlight(true);
    StateBridge bridge(state);
    FakeSystemAppearance desktop(true);
    ThemeResolver theme(&desktop);
    followThemeSettings(theme, bridge);
    FakeWindowTranslucency compositor(false);
    QWidget window;
    auto* content = new QWidget;
    // The content paints its whole rectangle, corners included. A clear corner in the picture
    // therefore shows that the root clipped it, not that nothing was drawn there.
    content->setAutoFillBackground(true);
    auto* root = new ThemedRoot(state, bridge, content);
    (new QVBoxLayout(&window))->setContentsMargins(0, 0, 0, 0);
    // Adding the root to the layout makes it a child of the window, which deletes it.
    window.layout()->addWidget(root);
    window.resize(300, 200);
    window.show();
    EXPECT_TRUE(root->resolvedTokens().isDark);
    EXPECT_EQ(window.palette().color(QPalette::Window), toQColor(root->resolvedTokens().base()))
        << "the system theme's window stands on the theme's ground too";
    desktop.setDark(false);
    // Checked without waiting: a change of the desktop has to reach the tokens within the call.
    EXPECT_FALSE(root->resolvedTokens().isDark);
    EXPECT_EQ(window.palette().color(QPalette::Window), toQColor(root->resolvedTokens().base()));

    // Chooses a theme by way of the config, as a setting would. The change may arrive in a later
    // turn of the event loop, so this waits until the root's tokens equal those made directly for
    // that theme and the current desktop.
    const auto choose = [&](ThemePreference chosen) {
        state.editConfig([&](ConfigStore::ConfigFile& config) { config.theme = chosen; });
        EXPECT_TRUE(test::settleUntil([&] { return root->resolvedTokens() == makeTokens(chosen, desktop.isDark()); },
                                      "the chosen theme's tokens"));
    };
    desktop.setDark(true);
    choose(ThemePreference::sand);
    EXPECT_FALSE(root->resolvedTokens().isDark) << "a light theme on a dark desktop";
    EXPECT_EQ(window.palette().color(QPalette::Window), toQColor(root->resolvedTokens().base()));
    choose(ThemePreference::dark);
    EXPECT_EQ(window.palette().color(QPalette::Window), toQColor(makeTokens(ThemePreference::dark, true).base()));

    // Draws the root's children onto a transparent image and leaves out the window background, so
    // a pixel nobody paints keeps an alpha of 0.
    const auto picture = [&] {
        QImage image(root->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        root->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    };
    QImage summon = picture();
    EXPECT_EQ(qAlpha(summon.pixel(1, 1)), 0) << "the corner outside the outline is clear";
    // The middle of the top edge lies on the outline, clear of the rounded corners. The mask drops
    // alpha, so only the colours are compared.
    EXPECT_EQ(QColor(summon.pixel(root->width() / 2, 0)).rgb() & 0xffffff,
              toQColor(root->resolvedTokens().border()).rgb() & 0xffffff);

    // The compositor starts as not running, so the window has to be shaped as soon as it is set,
    // without waiting for a change.
    root->setTranslucency(&compositor);
    const QPoint corner(0, 0), middle(root->width() / 2, root->height() / 2);
    EXPECT_FALSE(window.mask().contains(corner)) << "without a compositor the corner is cut away";
    EXPECT_TRUE(window.mask().contains(middle));
    compositor.setCompositorRunning(true);
    // An empty mask means that the window has no shape of its own, not that all of it is hidden.
    EXPECT_TRUE(window.mask().isEmpty()) << "with one, the corners are translucent";
    compositor.setCompositorRunning(false);
    EXPECT_FALSE(window.mask().contains(corner));

    state.setSpotlight(false);
    // The mode travels from the state to the root by way of the event loop, so both the outline
    // and the clipping are waited for. The compositor is still off here, so the empty mask below
    // comes from the mode alone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !root->showsOutline(); }, 2000));
    EXPECT_TRUE(test::settleUntil([&] { return qAlpha(picture().pixel(1, 1)) != 0; }, "pinned: no clip"));
    EXPECT_TRUE(window.mask().isEmpty()) << "pinned: the frame surrounds the window";
    state.setSpotlight(true);
    EXPECT_TRUE(test::settleUntil([&] { return qAlpha(picture().pixel(1, 1)) == 0; }, "the corner clipped again"));
    EXPECT_FALSE(window.mask().contains(corner));
}

int main(int argc, char** argv) {
    // Offscreen even when run by hand or listed by the build.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform while this object is constructed, so the variable has to be set before
    // it. Widgets can't be created until it exists.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
