// The settings window over a real launcher state on a temporary data folder, offscreen: keys,
// clicks and typing in each tab reach config.json, the disk and the shell as the person means.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "../state/StateFixture.hpp"
#include "core/Json.hpp"
#include "core/UIScale.hpp"
#include "platform/FakeHotkeyBackend.hpp"
#include "platform/FakeKeyboardLayout.hpp"
#include "platform/LinuxAutoStartService.hpp"
#include "settings/ConnectiveAppsSection.hpp"
#include "settings/GeneralSection.hpp"
#include "settings/HelpSection.hpp"
#include "settings/HotkeyCaptureView.hpp"
#include "settings/KeyCaptureView.hpp"
#include "settings/RootsSettingsSection.hpp"
#include "settings/SettingsControls.hpp"
#include "settings/SettingsWindow.hpp"
#include "settings/TemplatesSettingsSection.hpp"
#include "settings/ThemeStrandView.hpp"
#include "sheets/EditRootSheetView.hpp"
#include "shell/HotkeyManager.hpp"
#include "support/MacWords.hpp"
#include "support/Settle.hpp"
#include "support/ShownText.hpp"
#include "support/TestEnvironment.hpp"
#include "theme/KeyCap.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeResolver.hpp"
#include "viewsupport/SheetHost.hpp"
#include "viewsupport/StateBridge.hpp"
#include "viewsupport/ThemeSettings.hpp"

namespace stackyard::test {
namespace {

class SettingsWindowTest : public StateTest {
protected:
    FakeHotkeyBackend backend;
    std::unique_ptr<HotkeyManager> hotkey;
    FakeKeyboardLayout layout;
    LinuxAutoStartService autoStart{std::string("/opt/stackyard/stackyard")};
    std::unique_ptr<StateBridge> bridge;
    std::unique_ptr<ThemeResolver> theme;
    std::unique_ptr<SettingsWindow> window;
    int hotkeyAnnouncements = 0;

    // The shell's side as the app wires it: the summon key is let go during a capture and the
    // stored one held afterwards; an announcement registers the stored key again.
    void holdStoredKey() { hotkey->registerHotKey(state->config().hotkeyKeyCode, state->config().hotkeyModifiers); }

    SettingsWindow& open(SettingsTab tab = SettingsTab::general) {
        // A window opened before goes first: it reads the state it was made over, which a new
        // state replaces.
        window.reset();
        theme.reset();
        makeState();
        hotkey = std::make_unique<HotkeyManager>(backend, fakes.scheduler, HotkeyID{fourCharCode("STKY"), 1});
        holdStoredKey();
        bridge = std::make_unique<StateBridge>(*state);
        layout.keys = {{40, "k"}, {12, "q"}};
        SettingsContext context{
            .state = *state,
            .autoStart = autoStart,
            .keyboardLayout = layout,
            .hotkeyChanged =
                [this] {
                    ++hotkeyAnnouncements;
                    holdStoredKey();
                },
            .summonCaptureChanged =
                [this](bool capturing) {
                    if (capturing)
                        hotkey->unregister();
                    else
                        holdStoredKey();
                },
            .summonKeyAvailability = [this] { return summonKeyAvailability(hotkey->lastStatus()); },
        };
        // The app's theme follows the configuration, as the shell wires it.
        theme = std::make_unique<ThemeResolver>();
        followThemeSettings(*theme, *bridge);
        window = std::make_unique<SettingsWindow>(std::move(context), *bridge);
        window->selectTab(tab);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        settle();
        return *window;
    }
    void settle() { test::settle(fakes.scheduler); }
    void click(QWidget* widget, QPoint at = {}) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
        settle();
    }
    void key(int k, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, static_cast<Qt::Key>(k), modifiers);
        settle();
    }
    template <typename Section>
    Section& section() {
        auto* shown = dynamic_cast<Section*>(window->section());
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    // A choice in a pop-up picker as the person makes it.
    void choose(QComboBox* picker, int index) {
        picker->setCurrentIndex(index);
        emit picker->activated(index);
        settle();
    }
    // The titles of a menu's entries, "-" for a divider, and the entry with a title.
    static QStringList titles(QMenu* menu) {
        QStringList all;
        for (QAction* action : menu->actions()) all << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return all;
    }
    static QAction* entry(QMenu* menu, const QString& title) {
        for (QAction* action : menu->actions())
            if (action->text() == title) return action;
        return nullptr;
    }
    // Pops the menu up and clicks the entry, so that the menu's own code runs around it.
    void chooseFromMenu(QMenu* menu, const QString& title) {
        ASSERT_NE(menu, nullptr);
        QAction* action = entry(menu, title);
        ASSERT_NE(action, nullptr) << title.toStdString();
        menu->popup(window->mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        menuClicked_ = true;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        menuClicked_ = false;
        settle();
    }
    // Another program adds a location: the configuration changes under the open window.
    void addLocationElsewhere(const std::string& id) {
        state->saveRoot(location(id, id, "~/" + id));
        fakes.scheduler.runDue();
    }
    // What a modal dialog's exec() does while the person looks at it: a nested event loop, in
    // which the state changes and the change reaches the views. A menu whose click opened the
    // dialog must outlive that loop: its own code resumes once exec() returns.
    void runNestedLoop(const QPointer<QMenu>& opener, const std::function<void()>& meanwhile) const {
        const bool insideClick = menuClicked_;
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            meanwhile();
            QTimer::singleShot(0, &loop, [&] { QTimer::singleShot(0, &loop, &QEventLoop::quit); });
        });
        loop.exec();
        if (insideClick) {
            EXPECT_TRUE(opener) << "the menu was deleted inside the loop of the dialog it opened";
        }
    }
    bool menuClicked_ = false;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> heldKeys() const {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> held;
        for (const auto& r : backend.registrations) held.emplace_back(r.macKeyCode, r.carbonModifiers);
        return held;
    }
};

using Held = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

TEST_F(SettingsWindowTest, TheSummonCaptureTakesCtrlQAndCtrlShiftKStoresThemAndHoldsTheNewKey) {
    open();
    int quits = 0;
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window.get());
    QObject::connect(quit, &QShortcut::activated, [&] { ++quits; });
    ASSERT_EQ(heldKeys(), (Held{{49, 2048}}));

    click(section<GeneralSection>().shortcutButton());
    ASSERT_NE(section<GeneralSection>().capture(), nullptr);
    EXPECT_TRUE(section<GeneralSection>().capture()->capturing());
    EXPECT_TRUE(heldKeys().empty()) << "the summon key is let go while a new one is pressed";

    key(Qt::Key_K);  // no modifier: swallowed, still waiting
    EXPECT_NE(section<GeneralSection>().capture(), nullptr);
    key(Qt::Key_Q, Qt::ControlModifier);  // the app's own quit key is captured, not run
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(storedConfig().hotkeyKeyCode, 12u);
    EXPECT_EQ(storedConfig().hotkeyModifiers, 256u);

    click(section<GeneralSection>().shortcutButton());
    key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(storedConfig().hotkeyKeyCode, 40u);
    EXPECT_EQ(storedConfig().hotkeyModifiers, 768u);
    EXPECT_EQ(hotkeyAnnouncements, 2);
    EXPECT_EQ(heldKeys(), (Held{{40, 768}})) << "the new key held once, the old one released";
    auto* text = section<GeneralSection>().shortcutButton()->findChild<QLabel*>("shortcutText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Ctrl+Shift+K");

    // Escape gives up: nothing stored or announced, the window stays, the key is held again.
    forgetConfigFile();
    click(section<GeneralSection>().shortcutButton());
    key(Qt::Key_Escape);
    EXPECT_FALSE(configWritten());
    EXPECT_EQ(hotkeyAnnouncements, 2);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(section<GeneralSection>().capture(), nullptr);
    EXPECT_EQ(heldKeys(), (Held{{40, 768}}));
}

TEST_F(SettingsWindowTest, ATakenSummonKeyStaysStoredAndIsShownAsRefused) {
    backend.refused = {{40, 768}};
    open();
    EXPECT_EQ(window->section()->findChild<QLabel*>("summonKeyNote"), nullptr);
    click(section<GeneralSection>().shortcutButton());
    key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(storedConfig().hotkeyKeyCode, 40u);
    EXPECT_TRUE(heldKeys().empty());
    QLabel* note = nullptr;
    for (auto* label : window->section()->findChildren<QLabel*>("summonKeyNote"))
        if (label->isVisible()) note = label;
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().startsWith("Ctrl+Shift+K is taken")) << note->text().toStdString();
}

TEST_F(SettingsWindowTest, AnotherTabEndsTheCaptureAndTheKeysWorkAgain) {
    open();
    click(section<GeneralSection>().shortcutButton());
    ASSERT_TRUE(heldKeys().empty());
    click(window->tabButton(SettingsTab::templates));
    EXPECT_EQ(window->tab(), SettingsTab::templates);
    EXPECT_EQ(heldKeys(), (Held{{49, 2048}}));
    // Typing reaches the name field again instead of a capture.
    auto* name = section<TemplatesSettingsSection>().nameField();
    name->setFocus();
    key(Qt::Key_A);
    EXPECT_EQ(name->text(), "a");
    EXPECT_FALSE(configWritten() && storedConfig().hotkeyKeyCode != 49u);
}

TEST_F(SettingsWindowTest, TheStrandsChevronsAndArrowsWriteEachThemeAndRecolourTheWindow) {
    open();
    ASSERT_EQ(state->config().theme, ThemePreference::system);
    ThemeStrandView* strand = section<GeneralSection>().strand();
    EXPECT_FALSE(strand->previousButton()->isEnabled());
    click(strand->nextButton());
    EXPECT_EQ(storedConfig().theme, ThemePreference::light);
    key(Qt::Key_Right);
    EXPECT_EQ(storedConfig().theme, ThemePreference::cloud);
    key(Qt::Key_Up);  // nothing
    EXPECT_EQ(storedConfig().theme, ThemePreference::cloud);
    key(Qt::Key_Left);
    EXPECT_EQ(storedConfig().theme, ThemePreference::light);

    click(section<GeneralSection>().strand()->card(ThemePreference::cobalt));
    EXPECT_EQ(storedConfig().theme, ThemePreference::cobalt);
    EXPECT_TRUE(window->tokens().isDark);
    EXPECT_EQ(window->tokens().theme, ThemePreference::cobalt);
    // Standard widgets inside (the template pickers' drop-downs) take the theme's colours too.
    EXPECT_EQ(window->palette().color(QPalette::Window), toQColor(window->tokens().base()));
    EXPECT_EQ(window->palette().color(QPalette::Text), toQColor(window->tokens().text()));
    EXPECT_FALSE(section<GeneralSection>().strand()->nextButton()->isEnabled());
    key(Qt::Key_Right);  // the last theme: no wrap
    EXPECT_EQ(storedConfig().theme, ThemePreference::cobalt);
    key(Qt::Key_Escape);  // no capture or sheet: Escape closes the window
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SettingsWindowTest, TheOpenKeyCaptureMovesAKeyBetweenApplications) {
    config.apps = {opener("code"), opener("zed")};
    config.keymap = {{"return", "code"}, {"cmd+return", "zed"}};
    open(SettingsTab::applications);
    auto& apps = section<ConnectiveAppsSection>();
    click(apps.openKeyButton("code"));
    ASSERT_NE(section<ConnectiveAppsSection>().capture(), nullptr);
    key(Qt::Key_A);  // not Return: swallowed, still recording
    key(Qt::Key_Space);
    ASSERT_NE(section<ConnectiveAppsSection>().capture(), nullptr);
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(storedConfig().keymap, (std::map<std::string, std::string>{{"cmd+return", "code"}}));
    EXPECT_EQ(section<ConnectiveAppsSection>().capture(), nullptr);
    EXPECT_EQ(section<ConnectiveAppsSection>().openKeyButton("zed")->accessibleName(), QString::fromUtf8("＋ key"));

    // Escape while recording leaves the keys as they are; "clear" removes the app's key.
    click(section<ConnectiveAppsSection>().openKeyButton("code"));
    key(Qt::Key_Escape);
    EXPECT_EQ(storedConfig().keymap.size(), 1u);
    EXPECT_TRUE(window->isVisible());
    click(section<ConnectiveAppsSection>().openKeyButton("code"));
    click(section<ConnectiveAppsSection>().capture()->clearButton());
    EXPECT_TRUE(storedConfig().keymap.empty());
}

TEST_F(SettingsWindowTest, EditOpensTheEditLocationSheetAndTheSavedNameShowsInTheList) {
    folder("Code");
    config.roots = {location("code", "Code Projects", "~/Code"), location("notes", "Notes", "~/Notes")};
    open(SettingsTab::roots);
    auto& roots = section<RootsSettingsSection>();
    EXPECT_FALSE(roots.moveButton("code", -1)->isEnabled());
    click(roots.moveButton("code", +1));
    EXPECT_EQ(storedConfig().roots[0].id, "notes");

    click(section<RootsSettingsSection>().editButton("code"));
    ASSERT_TRUE(window->sheetHost()->hasAttachedSheet());
    auto* sheet = dynamic_cast<EditRootSheetView*>(window->sheetHost()->topmostSheet());
    ASSERT_NE(sheet, nullptr);
    auto* name = qobject_cast<QLineEdit*>(sheet->widgetFor(EditLocationField::Kind::name));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Work");
    key(Qt::Key_Return);
    EXPECT_EQ(storedConfig().roots[1].name, "Work");
    EXPECT_FALSE(window->sheetHost()->hasAttachedSheet());
    QStringList names;
    for (auto* label : window->section()->findChildren<QLabel*>("locationName"))
        if (label->isVisible()) names << label->text();
    EXPECT_EQ(names, (QStringList{"Notes", "Work"}));
}

// The Locations tab names each location and folder and shows its path, in full in a tooltip:
// markup in them shows as its characters there too.
TEST_F(SettingsWindowTest, TheLocationsTabShowsMarkupInNamesAndPathsAsItsCharacters) {
    const std::string markup = "<h1><font color=red>SPOOF";
    folder(markup);
    config.roots = {location("spoof", markup, "~/" + markup)};
    config.individualFolders = {{.id = "one", .path = "~/" + markup + "/inside"}};
    open(SettingsTab::roots);
    window->grab();
    const QString name = QString::fromStdString(markup);
    int tips = 0;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->toolTip().contains(QStringLiteral("SPOOF"))) continue;
        ++tips;
        EXPECT_TRUE(shownCharacters(widget->toolTip(), Qt::AutoText).contains(name)) << widget->toolTip().toStdString();
    }
    EXPECT_EQ(tips, 2);  // the location's path and the folder's
    EXPECT_TRUE(showsCharacters(*window->section(), name));
}

TEST_F(SettingsWindowTest, AFolderRowsMenuFollowsItsAvailabilityAndRemovalKeepsTheFolderOnDisk) {
    folder("Notes");
    config.individualFolders = {IndividualFolderConfig{.id = "notes", .path = "~/Notes"},
                                IndividualFolderConfig{.id = "gone", .path = "~/Gone"}};
    open(SettingsTab::roots);
    QMenu* gone = section<RootsSettingsSection>().folderMenu("gone");
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(titles(gone),
              (QStringList{QString::fromUtf8("Reconnect…"), "-", QString::fromUtf8("Remove from Stackyard…")}));
    QMenu* notes = section<RootsSettingsSection>().folderMenu("notes");
    EXPECT_EQ(titles(notes).size(), 5);

    fakes.prompter.answers = {false, true};
    entry(notes, QString::fromUtf8("Remove from Stackyard…"))->trigger();  // declined
    settle();
    EXPECT_EQ(storedConfig().individualFolders.size(), 2u);
    entry(section<RootsSettingsSection>().folderMenu("notes"), QString::fromUtf8("Remove from Stackyard…"))->trigger();
    settle();
    ASSERT_EQ(fakes.prompter.asked.size(), 2u);
    EXPECT_EQ(fakes.prompter.asked[1].message, "The folder ~/Notes and everything in it stay on disk.");
    ASSERT_EQ(storedConfig().individualFolders.size(), 1u);
    EXPECT_EQ(storedConfig().individualFolders[0].id, "gone");
    EXPECT_TRUE(std::filesystem::is_directory(path("Notes")));
    EXPECT_EQ(section<RootsSettingsSection>().folderMenu("notes"), nullptr);
}

// A command changes the configuration while a dialog asked from a row's menu is open: the tab
// is drawn again meanwhile, and the answer still reaches the right folder or application.
TEST_F(SettingsWindowTest, RemovingAFolderWhileTheConfigurationChangesRemovesIt) {
    folder("Notes");
    config.individualFolders = {IndividualFolderConfig{.id = "notes", .path = "~/Notes"}};
    open(SettingsTab::roots);
    QPointer<QMenu> menu = section<RootsSettingsSection>().folderMenu("notes");
    fakes.prompter.answers = {true};
    fakes.prompter.answerLater = true;
    fakes.prompter.whileShown = [&] { runNestedLoop(menu, [&] { addLocationElsewhere("extra"); }); };
    chooseFromMenu(menu, QString::fromUtf8("Remove from Stackyard…"));
    ASSERT_EQ(fakes.prompter.asked.size(), 1u);
    EXPECT_EQ(fakes.prompter.asked[0].hostWindow, window.get());
    fakes.prompter.close();
    settle();
    EXPECT_TRUE(storedConfig().individualFolders.empty());
    EXPECT_EQ(storedConfig().roots.size(), 1u);
    EXPECT_EQ(section<RootsSettingsSection>().folderMenu("notes"), nullptr);
    EXPECT_NE(section<RootsSettingsSection>().editButton("extra"), nullptr);
}

TEST_F(SettingsWindowTest, AReconnectCancelledWhileTheConfigurationChangesKeepsTheFolder) {
    folder("Notes");
    config.individualFolders = {IndividualFolderConfig{.id = "notes", .path = "~/Notes"}};
    open(SettingsTab::roots);
    QPointer<QMenu> menu = section<RootsSettingsSection>().folderMenu("notes");
    fakes.folderChooser.answerLater = true;
    fakes.folderChooser.whileShown = [&] { runNestedLoop(menu, [&] { addLocationElsewhere("extra"); }); };
    chooseFromMenu(menu, QString::fromUtf8("Reconnect…"));
    fakes.folderChooser.close();
    settle();
    ASSERT_EQ(fakes.folderChooser.shown.size(), 1u);
    EXPECT_EQ(storedConfig().individualFolders.at(0).path, "~/Notes");
    EXPECT_NE(section<RootsSettingsSection>().editButton("extra"), nullptr);
    // The next menu opens and acts as before.
    fakes.folderChooser.whileShown = nullptr;
    chooseFromMenu(section<RootsSettingsSection>().folderMenu("notes"), QString::fromUtf8("Reconnect…"));
    EXPECT_EQ(fakes.folderChooser.openDialogs(), 1u);
}

TEST_F(SettingsWindowTest, ALaunchTemplateDialogDismissedWhileTheConfigurationChangesSavesNothing) {
    ConnectiveApp linked = opener("linked");
    linked.launch = LaunchKind::deepLink("linked://open?path={path}");
    config.apps = {linked};
    open(SettingsTab::applications);
    QPointer<QMenu> menu = section<ConnectiveAppsSection>().rowMenu("linked");
    // Once the dialog shows, a location is added elsewhere; then the person presses Escape.
    QPointer<QDialog> shown;
    bool dialogShown = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        watch.stop();
        shown = dialog;
        dialogShown = true;
        addLocationElsewhere("extra");
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                if (menuClicked_) {
                    EXPECT_TRUE(menu) << "the menu was deleted inside the loop of the dialog it opened";
                }
                if (shown) QTest::keyClick(shown, Qt::Key_Escape);
            });
        });
    });
    watch.start();
    chooseFromMenu(menu, QString::fromUtf8("Edit launch template…"));
    settle();
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(storedConfig().apps.at(0).launch, LaunchKind::deepLink("linked://open?path={path}"));
    EXPECT_EQ(storedConfig().roots.size(), 1u);
    EXPECT_NE(section<ConnectiveAppsSection>().rowMenu("linked"), nullptr);
}

TEST_F(SettingsWindowTest, AnApplicationChosenFromTheDesktopsEntriesIsAddedOnce) {
    config.apps = {opener("code")};
    fakes.applicationChooser.answer = "org.example.Editor.desktop";
    fakes.workspace.entries["org.example.Editor.desktop"] =
        DesktopEntry{.id = "org.example.Editor", .name = "Example Editor"};
    open(SettingsTab::applications);
    QMenu* add = section<ConnectiveAppsSection>().addMenu();
    ASSERT_FALSE(titles(add).isEmpty());
    EXPECT_EQ(titles(add).back(), QString::fromUtf8("Choose an application…"));
    entry(add, QString::fromUtf8("Choose an application…"))->trigger();
    settle();
    entry(section<ConnectiveAppsSection>().addMenu(), QString::fromUtf8("Choose an application…"))->trigger();
    settle();
    const auto apps = storedConfig().apps;
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[1].id, "example_editor");
    EXPECT_EQ(apps[1].title, "Example Editor");
    EXPECT_NE(section<ConnectiveAppsSection>().openKeyButton("example_editor"), nullptr);
}

// The chooser belongs to the window: the tab may be drawn anew, or left, while it is open, and
// the choice still counts.
TEST_F(SettingsWindowTest, AnApplicationChosenAfterTheTabWasLeftIsStillAdded) {
    config.apps = {opener("code")};
    fakes.applicationChooser.answer = "org.example.Editor.desktop";
    fakes.applicationChooser.answerLater = true;
    fakes.workspace.entries["org.example.Editor.desktop"] =
        DesktopEntry{.id = "org.example.Editor", .name = "Example Editor"};
    open(SettingsTab::applications);
    chooseFromMenu(section<ConnectiveAppsSection>().addMenu(), QString::fromUtf8("Choose an application…"));
    ASSERT_EQ(fakes.applicationChooser.shown.size(), 1u);
    EXPECT_EQ(fakes.applicationChooser.shown[0].hostWindow, window.get());
    addLocationElsewhere("extra");
    settle();
    window->selectTab(SettingsTab::general);
    fakes.applicationChooser.close();
    settle();
    EXPECT_TRUE(state->appEntry("example_editor"));
}

TEST_F(SettingsWindowTest, ANewTemplateIsMadeAndEachLocationsChoiceIsReadBackFromTheConfiguration) {
    config.roots = {location("code", "Code Projects", "~/Code")};
    open(SettingsTab::templates);
    auto* name = section<TemplatesSettingsSection>().nameField();
    name->setFocus();
    QTest::keyClicks(name, "!!!");
    settle();
    EXPECT_FALSE(section<TemplatesSettingsSection>().createButton()->isEnabled());
    name->clear();
    QTest::keyClicks(name, "My Notes!");
    settle();
    click(section<TemplatesSettingsSection>().createButton());
    EXPECT_TRUE(std::filesystem::is_directory(home.dataFolder() + "/Templates/my_notes"));
    ASSERT_NE(section<TemplatesSettingsSection>().feedbackLine(), nullptr);
    EXPECT_EQ(section<TemplatesSettingsSection>().feedbackLine()->objectName(), "feedbackSuccess");
    EXPECT_EQ(section<TemplatesSettingsSection>().nameField()->text(), "");

    QComboBox* picker = section<TemplatesSettingsSection>().templatePicker("code");
    ASSERT_NE(picker, nullptr);
    const int index = picker->findData("my_notes");
    ASSERT_GE(index, 0);
    choose(picker, index);
    EXPECT_EQ(storedConfig().roots[0].templateID, "my_notes");
    // The new template is offered by the Edit Location sheet too.
    bool offered = false;
    EditRootSheet sheet(*state, {.rootID = "code"});
    for (const auto& choice : sheet.templateCardChoices()) offered |= choice.id == "my_notes";
    EXPECT_TRUE(offered);

    // A choice the state refuses (its folder went meanwhile) never stays shown.
    picker = section<TemplatesSettingsSection>().templatePicker("code");
    choose(picker, 0);  // "No template"
    picker = section<TemplatesSettingsSection>().templatePicker("code");
    state->setTemplates({});
    const int vanished = picker->findData("my_notes");
    picker->setCurrentIndex(vanished);
    emit picker->activated(vanished);
    EXPECT_EQ(picker->currentData().toString(), "");
    settle();
    EXPECT_FALSE(storedConfig().roots[0].templateID.has_value() && !storedConfig().roots[0].templateID->empty());
}

TEST_F(SettingsWindowTest, TheAutoStartSwitchWritesAndRemovesTheAutostartFile) {
    open();
    SegmentedPicker* picker = section<GeneralSection>().autoStartPicker();
    ASSERT_EQ(picker->segmentTitle(1), "Off");
    EXPECT_EQ(picker->selected(), std::optional<std::size_t>(1));
    click(picker, picker->segmentRect(0).center());
    EXPECT_TRUE(std::filesystem::exists(LinuxAutoStartService::entryPath()));
    EXPECT_EQ(section<GeneralSection>().autoStartPicker()->selected(), std::optional<std::size_t>(0));
    picker = section<GeneralSection>().autoStartPicker();
    click(picker, picker->segmentRect(1).center());
    EXPECT_FALSE(std::filesystem::exists(LinuxAutoStartService::entryPath()));
}

// The segmented pickers take the keyboard: Tab reaches them, the arrows choose, and screen
// readers hear each picker's name and its segments.
TEST_F(SettingsWindowTest, TheSegmentedPickersTakeTheKeyboardAndNameTheirSegments) {
    open();
    auto& general = section<GeneralSection>();
    for (SegmentedPicker* picker : {general.dockPicker(), general.autoStartPicker(), general.restorePicker()})
        EXPECT_TRUE(picker->focusPolicy() & Qt::TabFocus);
    QAccessibleInterface* dock = QAccessible::queryAccessibleInterface(general.dockPicker());
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->text(QAccessible::Name), "Taskbar entry");

    SegmentedPicker* restore = general.restorePicker();
    const auto& segments = GeneralSettings::restoreSegments();
    const std::size_t before = restore->selected().value_or(0);
    ASSERT_LT(before + 1, segments.size());
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(restore);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->text(QAccessible::Name), "Restore on reopen");
    EXPECT_EQ(reader->role(), QAccessible::PageTabList);
    ASSERT_EQ(reader->childCount(), int(segments.size()));
    EXPECT_EQ(reader->child(1)->text(QAccessible::Name), "30s");
    EXPECT_TRUE(reader->child(int(before))->state().checked);

    restore->setFocus();
    QTest::keyClick(restore, Qt::Key_Right);
    settle();
    EXPECT_EQ(storedConfig().restoreGraceSeconds, segments[before + 1].value);
    restore = section<GeneralSection>().restorePicker();
    EXPECT_EQ(restore->selected(), std::optional<std::size_t>(before + 1));
    reader = QAccessible::queryAccessibleInterface(restore);
    EXPECT_TRUE(reader->child(int(before + 1))->state().checked);
    EXPECT_FALSE(reader->child(int(before))->state().checked);
}

// A click on a tab makes it the focused one, so Space chooses it and not the tab the keyboard
// was on; the ring shows for the keyboard only.
TEST_F(SettingsWindowTest, AClickedTabTakesTheFocusWithoutARingAndSpaceKeepsIt) {
    open();
    window->tabButton(SettingsTab::general)->setFocus(Qt::TabFocusReason);  // the keyboard is on the bar
    SettingsTabButton* roots = window->tabButton(SettingsTab::roots);
    click(roots);
    EXPECT_TRUE(roots->hasFocus());
    key(Qt::Key_Space);
    EXPECT_EQ(window->tab(), SettingsTab::roots);

    const QImage clicked = roots->grab().toImage();
    roots->clearFocus();
    EXPECT_EQ(roots->grab().toImage(), clicked) << "a focus ring after a click";
    roots->setFocus(Qt::TabFocusReason);
    EXPECT_NE(roots->grab().toImage(), clicked) << "no focus ring for the keyboard";
}

// A choice in a segmented picker draws the tab anew: the picker keeps the keyboard, so a second
// arrow steps again, and the page stays where it was under the pointer.
TEST_F(SettingsWindowTest, ASegmentedPickerKeepsTheKeyboardAndThePageItsPlaceAcrossAChoice) {
    open();
    // Restore on reopen "Off", the taskbar entry hidden, no auto start.
    state->editConfig([](ConfigStore::ConfigFile& file) {
        file.uiScale = largestUIScale;
        file.restoreGraceSeconds = 0;
        file.showDockIcon = false;
    });
    settle();
    auto* scroll = window->findChild<QScrollArea*>("settingsScroll");
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 40) << "the tab scrolls at this scale";
    using Picker = SegmentedPicker* (GeneralSection::*)() const;
    const struct {
        const char* name;
        Picker picker;
        Qt::Key first, second;
        std::size_t after;  // the segment chosen after both keys
    } rounds[] = {
        {"Restore on reopen", &GeneralSection::restorePicker, Qt::Key_Right, Qt::Key_Right, 2},
        {"Taskbar entry", &GeneralSection::dockPicker, Qt::Key_Left, Qt::Key_Right, 1},
        {"Auto start", &GeneralSection::autoStartPicker, Qt::Key_Left, Qt::Key_Right, 1},
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.name);
        const auto picker = [&] { return (section<GeneralSection>().*round.picker)(); };
        bar->setValue(bar->maximum() / 2);
        picker()->setFocus(Qt::TabFocusReason);
        settle();
        const int place = bar->value();
        const std::size_t before = picker()->selected().value_or(0);
        key(round.first);
        EXPECT_TRUE(picker()->hasFocus()) << "the picker drawn anew keeps the keyboard";
        EXPECT_NE(picker()->selected(), std::optional<std::size_t>(before));
        key(round.second);
        EXPECT_EQ(picker()->selected(), std::optional<std::size_t>(round.after)) << "the second arrow";
        EXPECT_EQ(bar->value(), place) << "the page moved";
    }

    // A location's template drop-down likewise.
    addLocationElsewhere("code");
    click(window->tabButton(SettingsTab::templates));
    QComboBox* picker = section<TemplatesSettingsSection>().templatePicker("code");
    ASSERT_NE(picker, nullptr);
    ASSERT_GT(picker->count(), 1);
    picker->setFocus(Qt::TabFocusReason);
    choose(picker, picker->count() - 1);
    picker = section<TemplatesSettingsSection>().templatePicker("code");
    EXPECT_TRUE(picker->hasFocus()) << "the drop-down drawn anew keeps the keyboard";
}

// At the largest UI scale each tab grows to show its whole title, and the five still fit the bar.
TEST_F(SettingsWindowTest, EveryTabShowsItsWholeTitleAtEveryScale) {
    open();
    const auto chooseScale = [&](double scale) {
        state->editConfig([&](ConfigStore::ConfigFile& file) { file.uiScale = scale; });
        settle();
    };
    for (const double scale : {defaultUIScale, largestUIScale}) {
        chooseScale(scale);
        int right = 0;
        for (const SettingsTab tab : allSettingsTabs) {
            SettingsTabButton* button = window->tabButton(tab);
            const QFont font = appQFont(false, FontWeight::medium, 10.5 * scale, button->logicalDpiY());
            EXPECT_GE(button->width(), measureText(font, button->text()).width + 4)
                << scale << " " << button->text().toStdString();
            EXPECT_GE(button->width(), 84);
            EXPECT_EQ(button->height(), 48);
            right = std::max(right, button->mapTo(window.get(), QPoint(button->width(), 0)).x());
        }
        EXPECT_LE(right, 720 - 12) << scale;
    }
    chooseScale(defaultUIScale);
    EXPECT_EQ(window->tabButton(SettingsTab::general)->width(), 84);
}

// At the largest UI scale a long application name stays whole and apart from its key, and the
// widest key chip stays clear of the launch column.
TEST_F(SettingsWindowTest, ApplicationRowsKeepTheirColumnsApartAtTheLargestScale) {
    config.apps = {opener("code"), opener("zed")};
    config.apps[0].title = "Visual Studio Code";
    config.keymap = {{"return", "code"}, {"cmd+opt+ctrl+shift+return", "zed"}};
    open(SettingsTab::applications);
    state->editConfig([](ConfigStore::ConfigFile& file) { file.uiScale = largestUIScale; });
    settle();
    for (const std::string id : {"code", "zed"}) {
        QWidget* key = section<ConnectiveAppsSection>().openKeyButton(id);
        ASSERT_TRUE(key);
        QWidget* row = key;
        while (row && row->objectName() != "applicationRow") row = row->parentWidget();
        ASSERT_TRUE(row) << id;
        const QString title = QString::fromStdString(id == "code" ? "Visual Studio Code" : "zed app");
        QLabel *name = nullptr, *launch = nullptr;
        for (auto* label : row->findChildren<QLabel*>()) {
            if (label->text() == title) name = label;
            if (label->text() == "app") launch = label;
        }
        ASSERT_TRUE(name && launch) << id;
        const auto left = [row](QWidget* w) { return w->mapTo(row, QPoint(0, 0)).x(); };
        EXPECT_GE(name->width(), name->sizeHint().width()) << id;
        EXPECT_LT(left(name) + name->width(), left(key)) << id;
        EXPECT_LT(left(key) + key->width(), left(launch)) << id;
    }
    state->editConfig([](ConfigStore::ConfigFile& file) { file.uiScale = defaultUIScale; });
    settle();
}

// Every tab, its texts, tooltips and spoken names included, says the Linux words: the taskbar,
// the file manager (also an older configuration's "Finder"), Ctrl. The theme cards speak too.
TEST_F(SettingsWindowTest, EveryTabSpeaksLinux) {
    config.apps = {opener("zed"),
                   {.id = "finder", .title = "Finder", .compactTitle = "Finder", .launch = LaunchKind::reveal()}};
    config.keymap = {{"cmd+return", "zed"}, {"return", "finder"}};
    open();
    for (const SettingsTab tab : allSettingsTabs) {
        click(window->tabButton(tab));
        settle();
        EXPECT_EQ(macTextsIn(*window), std::vector<std::string>{}) << static_cast<int>(tab);
    }
    for (const ThemePreference preference : allThemePreferences())
        EXPECT_FALSE(speaksMac(ThemeStrand::accessibleText(preference))) << ThemeStrand::accessibleText(preference);
}

// Screen readers hear the support links as links that open in the browser.
TEST_F(SettingsWindowTest, HelpsSupportLinksAreLinksForScreenReaders) {
    open(SettingsTab::help);
    QStringList links;
    for (QAbstractButton* button : window->section()->findChildren<QAbstractButton*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        if (accessible->role() != QAccessible::Link) continue;
        links << accessible->text(QAccessible::Name);
        EXPECT_EQ(accessible->text(QAccessible::Description), "Opens in your browser");
        ASSERT_NE(accessible->actionInterface(), nullptr);
        EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    EXPECT_EQ(links, (QStringList{"Privacy Policy", "Support", "Website"}));
}

TEST_F(SettingsWindowTest, HelpsCopyPutsAnMcpSnippetThatNamesTheRunningProgram) {
    open(SettingsTab::help);
    EXPECT_EQ(section<HelpSection>().copyButton("mcp"), nullptr);
    click(section<HelpSection>().setupHeader());
    ASSERT_NE(section<HelpSection>().copyButton("mcp"), nullptr);
    click(section<HelpSection>().copyButton("mcp"));
    const Json snippet = parseJson(fakes.clipboard.text);
    EXPECT_EQ(snippet["mcpServers"]["stackyard"]["command"].get<std::string>(), HelpSnippets::executablePath());
    EXPECT_EQ(section<HelpSection>().copyButton("mcp")->text(), "Copied");
    EXPECT_EQ(section<HelpSection>().copyButton("alias")->text(), "Copy");
}

// Where the shell finds a `stackyard` already, an alias would only shadow it: the command-line
// block offers a command to try instead.
TEST_F(SettingsWindowTest, HelpsSetUpOffersTheAliasOnlyWhenStackyardIsNotOnThePath) {
    const std::string bin = home.dir().makeFolder("bin");
    const ScopedEnv path("PATH", bin);
    for (const bool onPath : {false, true}) {
        SCOPED_TRACE(onPath);
        if (onPath) {
            home.dir().writeFile("bin/stackyard", "#!/bin/sh\n");
            ASSERT_EQ(::chmod((bin + "/stackyard").c_str(), 0755), 0);
        }
        open(SettingsTab::help);
        click(section<HelpSection>().setupHeader());
        EXPECT_EQ(section<HelpSection>().copyButton(HelpPage::aliasBlock) != nullptr, !onPath);
        ASSERT_EQ(section<HelpSection>().copyButton(HelpPage::commandBlock) != nullptr, onPath);
        if (!onPath) continue;
        click(section<HelpSection>().copyButton(HelpPage::commandBlock));
        EXPECT_EQ(fakes.clipboard.text, "stackyard help");
    }
}

// Every open key's modifier is listed, Shift among them, in the PC order.
TEST_F(SettingsWindowTest, HelpsShortcutsListEveryOpenKeyModifier) {
    open(SettingsTab::help);
    QStringList glyphs;
    for (const KeyCap* cap : window->section()->findChildren<KeyCap*>()) glyphs << cap->options().glyph;
    const QStringList openKeys{"Ctrl", "Alt", "Shift", "Super", QString::fromUtf8("\u21B5")};
    const qsizetype first = glyphs.indexOf("Ctrl");
    ASSERT_GE(first, 0) << glyphs.join(' ').toStdString();
    EXPECT_EQ(glyphs.mid(first, openKeys.size()), openKeys);
    for (const KeyCap* cap : window->section()->findChildren<KeyCap*>()) {
        if (cap->options().glyph != QString::fromUtf8("\u21B5")) continue;
        EXPECT_EQ(cap->options().label, "Enter");
    }
}

// What a stop of the Tab key is called: its spoken name, its text, or its object's name.
QString stopName(QWidget* widget) {
    if (!widget) return QStringLiteral("(none)");
    if (!widget->accessibleName().isEmpty()) return widget->accessibleName();
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->text().isEmpty())
        return button->text();
    return widget->objectName();
}

// From the window's start, Tab reaches the chosen tab and then every control of its section in
// reading order, top to bottom and left to right, each showing the focus; then it goes round.
TEST_F(SettingsWindowTest, TabReachesEachSectionsControlsInReadingOrder) {
    folder("Code");
    folder("Notes");
    config.roots = {location("code", "Code Projects", "~/Code")};
    config.individualFolders = {IndividualFolderConfig{.id = "notes", .path = "~/Notes"}};
    config.apps = {opener("code"), opener("zed")};
    config.keymap = {{"cmd+return", "zed"}};
    home.dir().makeFolder(".local/share/Stackyard/Templates/notes");
    struct Case {
        SettingsTab tab;
        QStringList stops;
    } const cases[] = {
        {SettingsTab::general,
         {"General", "themeReel", "Alt+Space, Change", "Taskbar entry", "Auto start", "Restore on reopen"}},
        {SettingsTab::applications,
         {"Applications", "Add application", QString::fromUtf8("＋ key"), "More", QString::fromUtf8("Ctrl+↵"), "More"}},
        {SettingsTab::roots, {"Locations", "Add location", "Edit", "Add folder", "More"}},
        // "Create & open" waits for a name.
        {SettingsTab::templates,
         {"Templates", "Open folder", "newTemplateName", "Refresh", "Open", "Default template"}},
        {SettingsTab::help,
         {"Help", "Privacy Policy", "Support", "Website", "Take the tour again", QString::fromUtf8("What's New…"),
          "Set up the command line and MCP server"}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(title(c.tab).data());
        window->selectTab(c.tab);
        settle();
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        QStringList stops;
        for (int i = 0; i < 40; ++i) {
            key(Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            if (!stops.isEmpty() && stopName(focus) == stops.front()) break;
            stops << stopName(focus);
        }
        EXPECT_EQ(stops, c.stops) << stops.join(" | ").toStdString();
    }
}

// Space on the focused "Change" starts the capture; when it ends the focus is back on "Change".
TEST_F(SettingsWindowTest, SpaceOnChangeStartsTheSummonCaptureAndTheFocusComesBack) {
    open();
    section<GeneralSection>().shortcutButton()->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    ASSERT_NE(section<GeneralSection>().capture(), nullptr);
    EXPECT_TRUE(section<GeneralSection>().capture()->capturing());
    key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(storedConfig().hotkeyKeyCode, 40u);
    ASSERT_NE(section<GeneralSection>().shortcutButton(), nullptr);
    EXPECT_TRUE(section<GeneralSection>().shortcutButton()->hasFocus());
    key(Qt::Key_Return);  // Return presses it too
    EXPECT_NE(section<GeneralSection>().capture(), nullptr);
    key(Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(section<GeneralSection>().shortcutButton()->hasFocus());
}

// Ctrl+Tab and Ctrl+PgDown go round the tabs from anywhere in the window, a text field
// included; the arrows do on the bar. The focus of a section that goes moves to the new tab.
TEST_F(SettingsWindowTest, CtrlTabAndTheArrowsOnTheBarGoRoundTheTabs) {
    open(SettingsTab::templates);
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        SettingsTab expected;
    } const steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, SettingsTab::help},
        {Qt::Key_Tab, Qt::ControlModifier, SettingsTab::general},  // round the bar
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, SettingsTab::help},
        {Qt::Key_PageUp, Qt::ControlModifier, SettingsTab::templates},
        {Qt::Key_PageDown, Qt::ControlModifier, SettingsTab::help},
        {Qt::Key_Left, {}, SettingsTab::templates},  // the focus is on the bar by now
        {Qt::Key_Right, {}, SettingsTab::help},
    };
    section<TemplatesSettingsSection>().nameField()->setFocus();
    for (const Case& step : steps) {
        key(step.key, step.modifiers);
        EXPECT_EQ(window->tab(), step.expected) << step.key;
        EXPECT_TRUE(window->tabButton(step.expected)->hasFocus()) << step.key;
        EXPECT_EQ(window->tabButton(step.expected)->focusPolicy(), Qt::TabFocus);
    }
    // Another tab's button is no stop of Tab; Space on a focused tab chooses it.
    EXPECT_EQ(window->tabButton(SettingsTab::general)->focusPolicy(), Qt::NoFocus);
    window->tabButton(SettingsTab::general)->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(window->tab(), SettingsTab::general);
}

// A sheet over the window has the window's keys: the tabs stay, and Escape closes the sheet
// rather than the window.
TEST_F(SettingsWindowTest, ASheetOverTheWindowKeepsItsTabsAndTakesEscape) {
    config.roots = {location("code", "Code", "~/Code")};
    open(SettingsTab::roots);
    click(section<RootsSettingsSection>().editButton("code"));
    ASSERT_TRUE(window->sheetHost()->hasAttachedSheet());
    for (const auto& [k, modifiers] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                       std::pair{Qt::Key_PageDown, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                       std::pair{Qt::Key_Right, Qt::KeyboardModifiers()}}) {
        key(k, modifiers);
        EXPECT_EQ(window->tab(), SettingsTab::roots) << k;
        EXPECT_TRUE(window->sheetHost()->hasAttachedSheet()) << k;
    }
    key(Qt::Key_Escape);
    EXPECT_FALSE(window->sheetHost()->hasAttachedSheet());
    EXPECT_TRUE(window->isVisible());
}

// A "…" or add button pressed with Space opens its menu with the keyboard in it, its first entry
// lit: Return takes the entry, Escape closes the menu and leaves the focus on the button.
TEST_F(SettingsWindowTest, AMenuButtonPressedWithSpaceOpensItsMenuForTheKeyboard) {
    folder("Notes");
    config.individualFolders = {IndividualFolderConfig{.id = "notes", .path = "~/Notes"}};
    config.apps = {opener("code"), opener("zed")};
    struct Case {
        SettingsTab tab;
        const char* button;
        std::function<QMenu*()> menu;
        int key;
    } const cases[] = {
        {SettingsTab::roots, "folderMore-notes", [&] { return section<RootsSettingsSection>().folderMenu("notes"); },
         Qt::Key_Escape},
        {SettingsTab::applications, "addApplication", [&] { return section<ConnectiveAppsSection>().addMenu(); },
         Qt::Key_Escape},
        {SettingsTab::applications, "applicationMore-zed",
         [&] { return section<ConnectiveAppsSection>().rowMenu("zed"); }, Qt::Key_Return},  // "Remove"
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        window->selectTab(c.tab);
        settle();
        auto* button = window->section()->findChild<QAbstractButton*>(c.button);
        ASSERT_NE(button, nullptr);
        button->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        QMenu* menu = c.menu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        EXPECT_EQ(QApplication::activePopupWidget(), menu);
        ASSERT_NE(menu->activeAction(), nullptr);
        EXPECT_EQ(menu->activeAction(), menu->actions().front());
        QTest::keyClick(menu, static_cast<Qt::Key>(c.key));
        settle();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        if (c.key == Qt::Key_Escape) {
            EXPECT_TRUE(button->hasFocus());
        }
    }
    ASSERT_EQ(storedConfig().apps.size(), 1u);
    EXPECT_EQ(storedConfig().apps[0].id, "code");
}

}  // namespace
}  // namespace stackyard::test
